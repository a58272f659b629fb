// The exam window's keypad commands and its own title-bar buttons.
#include "exam_window.h"

#include "exam_keys.h"
#include "exam_panels.h"
#include "exam_screen.h"
#include "ui_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindowStateChangeEvent>

void TFormTest::WMHotKey(const QList<int> &ids)
{
    using exam_keys::Action;
    // A message box of ours is open: its nested event loop must not run exam commands. The
    // key itself went to the box (the platform's keys hand it over while a box is open).
    if (QApplication::activeModalWidget())
        return;
    if (readingKeyPressed(ids))
        return;   // a reading key is never an exam key
    ExamScreen *s = pnlTestMain;
    exam_keys::ScreenState st;
    st.started = m_session && m_session->isStarted();
    st.running = st.started && s->btnJiaoJuan->isEnabled();
    const QString tip = s->lblTipInfo->text();
    st.choiceQuestion = tip.startsWith(QStringLiteral("选择")) || tip.startsWith(QStringLiteral("多选"));
    st.judgeQuestion = tip.startsWith(QStringLiteral("判断"));
    for (int i = 0; i < 4; ++i)
        st.answerEnabled[i] = s->answerButtons[i]->isEnabled();
    st.errorTip = pnlShowRightKey->isVisible();
    st.errorTipContinueEnabled = pnlShowRightKey->btnErrorJiXuKaoShi->isEnabled();
    st.confirmShown = pnlKaoShiQueRen->isVisible();
    st.failPrompt = failPromptShown();
    st.resultShown = pnlXinXiTiShi->isVisible();
    st.resultCountdown = ResultCloseCountdown;
    st.noticeShown = pnlTestNotice->isVisible();
    if (m_session) {
        st.questionCount = m_session->questionCount();
        st.firstUnanswered = m_session->firstUnanswered();
    }
    for (const Action &act : exam_keys::actionsFor(ids, m_keyIds, st)) {
        switch (act.kind) {
        case Action::Answer: btnAClick(act.arg); break;
        case Action::HandIn: btnJiaoJuanClick(); break;
        case Action::ErrorTipContinue: btnErrorJiXuKaoShiClick(); break;
        case Action::ViewPaper: btnChaKanKaoTiClick(); break;
        case Action::Previous: btnXiaTiClick(NavTarget::Last); break;
        case Action::Next: btnXiaTiClick(NavTarget::Next); break;
        case Action::JumpTo: m_session->jumpTo(act.arg); break;
        case Action::ConfirmStart: btnEnterClick(); break;
        case Action::ConfirmHandIn: btnSubmitClick(); break;
        case Action::ContinueExam: btnContinueClick(); break;
        }
    }
}

void TFormTest::btnMaxClick()
{
    const QRect screen = screenRect();
    if (width() == 1024) {
        setGeometry(screen);
        showFullScreen();
        centre(pnlTestMain);
        centre(pnlTestNotice);
    } else {
        restoreSize();
        pnlTestNotice->move(0, 0);
    }
    pnlan->move(width() - 75, 0);
    pnlTestMain->edtForFocus->setFocus();
}

void TFormTest::restoreSize()
{
    showNormal();
    const QRect screen = screenRect();
    setGeometry(ui::centred(screen.width(), 1024), ui::centred(screen.height(), 768), 1024, 768);
    pnlTestMain->move(0, 0);
    pnlan->move(width() - 75, 0);
}

void TFormTest::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Back from the task bar: the 1024×768 window, as the restore command gives it.
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized) && x() != 0)
        restoreSize();
}

