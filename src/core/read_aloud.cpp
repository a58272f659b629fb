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
        emit sayRequested(questionText());
}

QString ReadAloud::questionText() const
{
    return m_number > 0 ? spoken_text::numbered(m_number, spoken_text::question(m_question)) : spoken_text::question(m_question);
}

void ReadAloud::show(const Question &q, int number)
{
    if (q.testId == m_question.testId && q.content == m_shownContent && number == m_number && hasQuestion())
        return;
    m_question = q;
    m_number = number;
    m_shownContent = q.content;
    if (!hasQuestion()) {
        emit stopRequested();
        return;
    }
    // Moving on always silences the question before; the new one is read when the switch is on.
    emit stopRequested();
    if (m_on)
        emit sayRequested(questionText());
}

void ReadAloud::clear()
{
    m_question = Question();
    m_shownContent.clear();
    m_number = 0;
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
        emit sayRequested(questionText());
}

void ReadAloud::readExplanation()
{
    if (hasQuestion())
        emit sayRequested(spoken_text::explanation(m_question));
}
