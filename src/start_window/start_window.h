#pragma once

#include <QWidget>

#include <array>

class AppWindows;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class VersionNoticeFetcher;

// The start window "欢迎使用Dravenko": the learner picks a question bank here. It owns the
// database connection (in the shared context) and the run's selection.
class TFormLogin : public QWidget
{
    Q_OBJECT
public:
    explicit TFormLogin(AppWindows &windows);

    // Empty when start-up succeeded; otherwise why the program cannot run.
    QString startupError() const { return m_startupError; }

    // Controls other windows read or change.
    QLabel *lblSoftTitle = nullptr;
    QLabel *lblSoftVol = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    std::array<QLabel *, 6> img{};          // img1 … img6
    std::array<QPushButton *, 6> bankButton{}; // ButtonC1C2C3C4 … ButtonWM
    QLabel *lblKM4Tip = nullptr;
    QGroupBox *grpSet = nullptr;
    QFrame *pnlButtonText = nullptr;
    QLabel *lblButtonText = nullptr;
    QPushButton *btnLoginHelp = nullptr;
    QPushButton *btnSet = nullptr;
    QPushButton *btnSetFenBianLv = nullptr;
    QPushButton *ButtonExit = nullptr;
    QPushButton *ButtonEnter = nullptr;
    QFrame *pnlHideSet = nullptr;
    QLabel *Label1 = nullptr;

    QTimer *tmrScrollButtonText = nullptr;
    QTimer *tmrShowTip = nullptr;
    QTimer *tmrShowSetBtnTip = nullptr;
    QTimer *tmrShowCarTypeHelp = nullptr;
    QTimer *tmrLoadingSet = nullptr;

public slots:
    // Bank selection.
    void ButtonC1C2C3C4Click(QPushButton *button);
    void ButtonEnterClick();
    // Password gates.
    void btnSetClick();
    void pnlHideSetDblClick();
    void ButtonExitClick();
    // Presentation.
    void btnLoginHelpClick();
    void btnSetFenBianLvClick();
    void grpSetDblClick();
    void tmrShowTipTimer();
    void tmrShowSetBtnTipTimer();
    void tmrShowCarTypeHelpTimer();
    void tmrScrollButtonTextTimer();
    // Remote version notice.
    void tmrLoadingSetTimer();
    // Pointer movement at a screen position (hot spot and subject-4 tip).
    void FormMouseMove(const QPoint &globalPos);
    // Opens the settings window beside the start window.
    void OpenSettings();
    // Window events, callable on their own.
    void FormShow();
    void FormActivate();

signals:
    // The program should end (exit button or an allowed close).
    void programEndRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void FormCreate();
    void buildControls();
    void applyLayout();
    void checkScreenResolution();
    void showError(const QString &text);
    void endProgram();
    // The password gate shared by the two ways into the settings.
    void settingsGate(const QString &prompt, bool masked);
    // True when the program may end: no exit password, or the right one typed.
    bool exitAllowed(bool absentAllows);
    QSize screenSize() const;
    QPalette pal() const;

    AppWindows &w;
    QString m_startupError;
    VersionNoticeFetcher *m_notice = nullptr;
};
