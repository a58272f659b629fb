#pragma once

#include "exam_session.h"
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
// screen and its overlays. The exam itself runs in an ExamSession; the keypad comes through
// the platform's global keys.
class TFormTest : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTest(WindowEnv &env);
    ~TFormTest() override;

    // Borderless and full screen, geometry set to the screen first.
    void showExam();
    // The exam in progress (null before the window is shown with a bank).
    ExamSession *session() const { return m_session.get(); }
    bool newTestMode() const { return m_session ? m_session->newTestMode() : false; }
    // The hand-in confirmation shows as the fail prompt.
    bool failPromptShown() const;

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

    QTimer tmrTestTime;
    QTimer tmrShow5Mins;
    QTimer tmrXinXiTiShiDaoJiShi;
    QTimer tmrErrorTiShiDaoJiShi;
    QTimer tmrAutoNextOne;
    int ErrorTipCountdown = 9;
    int ResultCloseCountdown = 9;
    int GridAnswerTop = 19;

public slots:
    // The exam mode chosen in the settings window, before it is saved.
    void setTestMode(bool newMode);
    void FormShow();
    void btnEnterClick();
    void btnAClick(int letter);
    void btnXiaTiClick(NavTarget target);
    void advstrngrd1CellChanging(GridCell oldCell, GridCell newCell);
    void btnShowErrorTipClick();
    void tmrErrorTiShiDaoJiShiTimer();
    void btnErrorJiXuKaoShiClick();
    void tmrAutoNextOneTimer();
    void showFailPrompt();
    void tmrTestTimeTimer();
    void tmrShow5MinsTimer();
    void btnJiaoJuanClick();
    void btnContinueClick();
    void btnSubmitClick();
    void tmrXinXiTiShiDaoJiShiTimer();
    void btnChaKanKaoTiClick();
    void btnCloseTestClick();
    void btnReTestClick();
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
    void applyMode();
    void fillCandidate();
    void centre(QWidget *panel);
    void releaseKeys(bool keepConfirmStart);
    void hideConfirm();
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
    std::unique_ptr<ExamSession> m_session;
    std::array<int, 15> m_keyIds{};
    QMovie *m_movie = nullptr;
    QMovie *m_errorMovie = nullptr;
    bool m_shownOnce = false;
    bool m_failPromptShown = false; // the confirmation panel shows as the fail prompt
    QList<int> m_readingKeyIds;     // the reading keys taken for this exam
};
