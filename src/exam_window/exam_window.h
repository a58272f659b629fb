#pragma once

#include "exam_flow.h"
#include "window_env.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <memory>

class ConfirmPanel;
class ErrorTipPanel;
class ExamScreen;
class NoticePage;
class QFrame;
class QLabel;
class QMovie;
class QPushButton;
class ReadAloudSwitch;
namespace exam_keys {
struct Plan;
}
class ResultPanel;

// The simulated exam screen: a borderless full-screen window with the notice page, the exam
// screen and its overlays. The exam's flow runs in an ExamFlow; the window draws its state,
// forwards the learner's input and its one timer's tick; the keypad comes through the
// platform's global keys.
class TFormTest : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTest(WindowEnv &env);
    ~TFormTest() override;

    // Borderless and full screen, geometry set to the screen first.
    void showExam();
    // The exam's flow and its session (null before the window is shown with a bank).
    ExamFlow *flow() const { return m_flow.get(); }
    ExamSession *session() const { return m_flow ? &m_flow->session() : nullptr; }
    bool newTestMode() const { return m_flow ? m_flow->newTestMode() : false; }
    // The hand-in confirmation shows as the fail prompt.
    bool failPromptShown() const { return m_flow && m_flow->failPromptShown(); }

    NoticePage *pnlTestNotice = nullptr;
    ExamScreen *pnlTestMain = nullptr;
    ErrorTipPanel *pnlShowRightKey = nullptr;
    ConfirmPanel *pnlKaoShiQueRen = nullptr;
    ResultPanel *pnlXinXiTiShi = nullptr;
    QFrame *pnlan = nullptr;
    QPushButton *btnMin = nullptr;
    QPushButton *btnMax = nullptr;
    QPushButton *btnClose = nullptr;
    // "朗读": reads the shown question aloud; its keys taken beside the exam's own.
    ReadAloudSwitch *reading = nullptr;

    int GridAnswerTop = 19;

public slots:
    // The exam mode chosen in the settings window, before it is saved.
    void setTestMode(bool newMode);
    void FormShow();
    void btnEnterClick();
    void btnErrorJiXuKaoShiClick();
    void btnSubmitClick();
    void btnCloseTestClick();
    void btnMaxClick();
    void imgPictureClick();
    void btnReClick();
    void btnErrorRePlayClick();
    // A keypad press: the ids of the commands on that key.
    void WMHotKey(const QList<int> &ids);
    // ShowQuestion: the question on the exam screen and in the error tip.
    void ShowQuestion(int n);

signals:
    // The window was closed: the main window may open a new exam.
    void closed();
    // An exam was handed in: the records changed.
    void handedIn();
    // "点这里：切换考试模式": the settings at "功能-标题设置".
    void examModeSettingsRequested();
    // The enlarged picture.
    void pictureDetailRequested(const QString &imagePath);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void wire();
    void wireFlow();
    // Draws the flow's state: pages, overlays, count-downs, buttons; schedules the next tick.
    void render();
    void renderOverlays();
    void showResult(int score);
    void applyMode();
    void fillCandidate();
    void centre(QWidget *panel);
    void releaseKeys(bool keepConfirmStart);
    void placeConfirmation(bool failPrompt);
    void ShowPic(const QString &picture, bool onErrorTip);
    void placeCheckBoxes(int lines, bool multi);
    void restoreSize();
    QRect screenRect() const;
    // Reading aloud (exam_window_reading.cpp).
    void setUpReading();
    void readQuestion(int n);
    void takeReadingKeys(const exam_keys::Plan &plan);
    void releaseReadingKeys();
    bool readingKeyPressed(const QList<int> &ids);

    WindowEnv &m_env;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
    std::unique_ptr<ExamFlow> m_flow;
    class QLabel *m_offline = nullptr;   // "离线" while the school's server is away
    // The flow's count-downs: fires when the next one is due.
    QTimer m_tick;
    std::array<int, 15> m_keyIds{};
    QMovie *m_movie = nullptr;
    QMovie *m_errorMovie = nullptr;
    bool m_shownOnce = false;
    int m_confirmPlacedAs = -1; // how the confirmation was last placed: 1 fail prompt, 0 hand-in
    QList<int> m_readingKeyIds; // the reading keys taken for this exam
};
