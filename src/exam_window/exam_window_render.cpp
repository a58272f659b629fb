// The exam window drawing its flow's state: which page and overlays show, the count-downs,
// the buttons; the next tick of the flow's count-downs.
#include "exam_window.h"

#include "answer_grid.h"
#include "exam_panels.h"
#include "exam_screen.h"
#include "program_context.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Shows a panel on top when it opens; one already open keeps its place in the stack.
void showOnTop(QWidget *panel, bool shown)
{
    // Only a panel that is hidden gets raised, so an open panel is not lifted above one opened
    // after it on every render. When shown is false the panel is hidden, whatever its state.
    if (shown && panel->isHidden()) {
        panel->show();
        panel->raise();
    } else if (!shown) {
        panel->hide();
    }
}

} // namespace

// Copies the flow's state onto the exam screen, the notice page and the overlays, then sets m_tick
// for the flow's next timed change.
void TFormTest::render()
{
    const ExamFlow &f = *m_flow;
    const ExamSession &session = f.session();
    ExamScreen *s = pnlTestMain;
    const bool notice = f.noticeShown();
    pnlTestNotice->setVisible(notice);
    s->setVisible(!notice);
    s->setEnabled(f.screenEnabled());
    s->lblTestTime->setText(f.clockText());
    s->lblYourKey->setText(f.answerText());
    s->btnShangTi->setEnabled(f.previousEnabled());
    s->btnXiaTi->setEnabled(f.nextEnabled());
    s->btnJiaoJuan->setEnabled(f.handInEnabled());
    // The re-test button appears after hand-in unless the XianShiChongKao setting reads exactly
    // "0"; any other text shows it.
    s->btnReTest->setVisible(f.handedIn() && m_env.ctx.settings.read(keys::XianShiChongKao) != QLatin1String("0"));
    s->btnTuiChu->setVisible(f.handedIn());
    const int n = f.shownQuestion();
    const bool open = session.answerButtonsEnabled(n);
    for (QPushButton *b : s->answerButtons)
        b->setEnabled(open);
    // The check boxes mirror the pending choice only when n is in the session and is a
    // multi-answer item; other items leave the boxes as they are.
    if (session.contains(n) && session.item(n).testType == MultiQuestion)
        for (int i = 0; i < 4; ++i)
            s->checkBoxes[i]->setChecked(session.pendingChoice()[i]);
    s->pnlDaTiJieGuoTip->setVisible(f.legendShown());
    s->pnlDaTiJieGuoTip->lblScore->setText(f.scoreText());
    // The tip is centred only as it opens, so a tip already showing keeps its position through
    // later renders.
    if (f.fiveMinuteWarningShown() && s->pnl5MinTip->isHidden()) {
        QWidget *tip = s->pnl5MinTip;
        tip->move(ui::centred(s->width(), tip->width()), ui::centred(s->height(), tip->height()));
    }
    showOnTop(s->pnl5MinTip, f.fiveMinuteWarningShown());
    renderOverlays();
    s->advstrngrd1->update();
    pnlan->raise();
    // A negative wait means no event is pending, so the tick stops. Otherwise the wait is capped
    // at 60000 ms, which also keeps it within int. For example, 90000 ms gives a tick after 60000
    // ms.
    const qint64 ms = f.msToNextEvent();
    if (ms < 0)
        m_tick.stop();
    else
        m_tick.start(static_cast<int>(qMin<qint64>(ms, 60000)));
}

void TFormTest::renderOverlays()
{
    const ExamFlow &f = *m_flow;
    // As with the five-minute tip, it is centred only when it is about to open.
    if (f.errorTipShown() && pnlShowRightKey->isHidden())
        centre(pnlShowRightKey);
    pnlShowRightKey->lblErrorCloseTimer->setText(f.errorTipTimerText());
    pnlShowRightKey->btnErrorJiXuKaoShi->setEnabled(f.errorTipContinueEnabled());
    showOnTop(pnlShowRightKey, f.errorTipShown());

    // m_confirmPlacedAs records the layout the panel was placed for: 1 for the fail prompt, 0
    // otherwise. The panel is placed again when it opens or when the kind changes while it is
    // open.
    if (f.confirmationShown()) {
        const int kind = f.failPromptShown() ? 1 : 0;
        if (pnlKaoShiQueRen->isHidden() || kind != m_confirmPlacedAs) {
            placeConfirmation(kind == 1);
            // Hiding it makes showOnTop below treat it as newly opened, so it is raised over the
            // other overlays.
            pnlKaoShiQueRen->hide(); // shown again on top
        }
    }
    pnlKaoShiQueRen->lblCaoZuoTiShi->setText(f.confirmationText());
    pnlKaoShiQueRen->btnContinue->setEnabled(f.continueExamEnabled());
    showOnTop(pnlKaoShiQueRen, f.confirmationShown());

    pnlXinXiTiShi->lblCloseTip->setText(f.resultCloseText());
    showOnTop(pnlXinXiTiShi, f.resultShown());
}

void TFormTest::placeConfirmation(bool failPrompt)
{
    m_confirmPlacedAs = failPrompt ? 1 : 0;
    pnlKaoShiQueRen->setCompact(failPrompt);
    if (!failPrompt) {
        centre(pnlKaoShiQueRen);
        return;
    }
    // Below the question, so that it stays readable; the exam screen stays usable.
    const QRect question(pnlTestMain->mapTo(this, pnlTestMain->grp5->geometry().topLeft()), pnlTestMain->grp5->size());
    const int x = question.center().x() - pnlKaoShiQueRen->width() / 2;
    // The panel goes just under the question but is pulled up so its bottom stays inside the
    // window. With a height of 768, a panel 200 high and the question's bottom at 600, this gives
    // min(601, 568) = 568.
    const int y = qMin(question.bottom() + 1, height() - pnlKaoShiQueRen->height());
    // x is held within 0 and width minus panel width, and y is at least 0. In a window narrower or
    // lower than the panel, it therefore sits at the left or top edge.
    pnlKaoShiQueRen->move(qBound(0, x, qMax(0, width() - pnlKaoShiQueRen->width())), qMax(0, y));
}
