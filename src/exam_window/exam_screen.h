#pragma once

#include <QFrame>
#include <QLabel>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class TAnswerGrid;
class ClickableLabel;
class ResultLegend;
class FiveMinutePanel;

// A label that reports clicks (the mode-switch link, the question picture).
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The notice page shown before the exam: the rules, the candidate, "确 定".
class NoticePage : public QFrame
{
    Q_OBJECT
public:
    explicit NoticePage(QWidget *parent);
    static QString rulesText();
    // Centres the room label in the 436 pixels right of the rules.
    void centreRoomLabel();

    QPlainTextEdit *mmoKaoShiXuZhi = nullptr;
    QLabel *lblLoginJiaXiaoKaoTai = nullptr;
    QLabel *lblSFZ = nullptr;
    QLabel *lblLoginName = nullptr;
    QLabel *lblLoginCarType = nullptr;
    QLabel *lblTip = nullptr;
    QPushButton *btnEnter = nullptr;
    QLabel *lblTestModeNow = nullptr;
    ClickableLabel *lbl13 = nullptr;
};

// The exam screen: candidate, time, tip, question with answer buttons, grid, picture, buttons.
class ExamScreen : public QFrame
{
    Q_OBJECT
public:
    explicit ExamScreen(QWidget *parent);
    // The layout for screens below 768 pixels high, or the normal one.
    void applyLayout(bool compact);
    // The clock as a reader hears it: seconds left as its value, in words as its description,
    // changed each minute and in the last five minutes each ten seconds. A clock that went up
    // belongs to a new exam: its length becomes the range.
    void tellClock(int secondsLeft);
    bool isCompact() const { return m_compact; }

    QGroupBox *grpTestJiaXiaoKaoChang = nullptr;
    QLabel *lblTestKaoTaiXuHao = nullptr;
    QGroupBox *grp2 = nullptr;
    QLabel *img1 = nullptr;
    std::array<QLabel *, 4> captions{};
    QLabel *lblTestXingMing = nullptr;
    QLabel *lblTestXingBie = nullptr;
    QLabel *lblTestCarType = nullptr;
    QLabel *lblTestYuanYin = nullptr;
    QGroupBox *grp3 = nullptr;
    QLabel *lblTestTime = nullptr;
    QGroupBox *grp4 = nullptr;
    QLabel *lblTipInfo = nullptr;
    QGroupBox *grp5 = nullptr;
    QTextEdit *redtTestContent = nullptr;
    QLabel *lblYourKeyCaption = nullptr;
    QLabel *lblYourKey = nullptr;
    QLabel *lblTestResult = nullptr;
    QLabel *lblChoose = nullptr;
    std::array<QPushButton *, 4> answerButtons{};   // btnA … btnD
    std::array<QCheckBox *, 4> checkBoxes{};         // chkSelectA … chkSelectD
    QGroupBox *grp6 = nullptr;
    TAnswerGrid *advstrngrd1 = nullptr;
    QGroupBox *grpTestImage = nullptr;
    QFrame *pnlTestPicture = nullptr;
    ClickableLabel *imgPicture = nullptr;
    QPushButton *btnRePlay = nullptr;
    QPushButton *btnTuiChu = nullptr;
    QPushButton *btnReTest = nullptr;
    QPushButton *btnShangTi = nullptr;
    QPushButton *btnXiaTi = nullptr;
    QPushButton *btnJiaoJuan = nullptr;
    ResultLegend *pnlDaTiJieGuoTip = nullptr;
    FiveMinutePanel *pnl5MinTip = nullptr;
    QLineEdit *edtXuHao = nullptr;
    QLineEdit *edtForFocus = nullptr;

private:
    bool m_compact = false;
};
