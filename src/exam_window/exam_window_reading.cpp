// Reading aloud in the exam window: the "朗读" switch beside the paging buttons, the shown
// question read with its number, and the reading keys taken beside the exam's own.
#include "exam_window.h"

#include "exam_keys.h"
#include "exam_screen.h"
#include "fonts.h"
#include "program_context.h"
#include "read_aloud_switch.h"
#include "services.h"
#include "spoken_text.h"

#include <QPushButton>

void TFormTest::setUpReading()
{
    reading = new ReadAloudSwitch(pnlTestMain, *m_env.services.speech, m_env.ctx.settings);
    reading->button->setFont(pixelFont("宋体", 16, true));
}

void TFormTest::readQuestion(int n)
{
    // Left of the paging buttons, under the question, in either layout.
    const QPushButton *previous = pnlTestMain->btnShangTi;
    reading->button->setGeometry(220, previous->y(), 110, previous->height());
    reading->button->show();
    if (!session() || !session()->contains(n)) {
        reading->reader.clear();
        return;
    }
    reading->reader.show(spoken_text::fromExamItem(session()->item(n)), n);
}

void TFormTest::takeReadingKeys(const exam_keys::Plan &plan)
{
    releaseReadingKeys();
    for (const exam_keys::Registration &r : exam_keys::readingKeys(m_env.ctx.settings, plan))
        if (m_env.services.globalKeys->registerKey(r.id, r.virtualKey))
            m_readingKeyIds << r.id;
}

void TFormTest::releaseReadingKeys()
{
    for (int id : std::as_const(m_readingKeyIds))
        m_env.services.globalKeys->unregisterKey(id);
    m_readingKeyIds.clear();
}

bool TFormTest::readingKeyPressed(const QList<int> &ids)
{
    bool handled = false;
    if (ids.contains(exam_keys::ReadingToggleId) && m_readingKeyIds.contains(exam_keys::ReadingToggleId)) {
        if (reading->button->isEnabled())
            reading->button->toggle();
        handled = true;
    }
    if (ids.contains(exam_keys::ReadingRepeatId) && m_readingKeyIds.contains(exam_keys::ReadingRepeatId)) {
        reading->reader.repeat();
        handled = true;
    }
    return handled;
}
