#include "read_aloud.h"

#include "spoken_text.h"

void ReadAloud::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (!on)
        emit stopRequested();
    else if (hasQuestion())
        emit sayRequested(spoken_text::question(m_question));
}

void ReadAloud::show(const Question &q)
{
    if (q.testId == m_question.testId && q.content == m_shownContent && hasQuestion())
        return;
    m_question = q;
    m_shownContent = q.content;
    if (!hasQuestion()) {
        emit stopRequested();
        return;
    }
    // Moving on always silences the question before; the new one is read when the switch is on.
    if (m_on)
        emit sayRequested(spoken_text::question(q));
    else
        emit stopRequested();
}

void ReadAloud::clear()
{
    m_question = Question();
    m_shownContent.clear();
    emit stopRequested();
}

void ReadAloud::answered(bool right)
{
    if (m_on && hasQuestion())
        emit sayRequested(spoken_text::result(m_question, right));
}

void ReadAloud::repeat()
{
    if (hasQuestion())
        emit sayRequested(spoken_text::question(m_question));
}

void ReadAloud::readExplanation()
{
    if (hasQuestion())
        emit sayRequested(spoken_text::explanation(m_question));
}
