#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The exam window's overlays: each a framed panel with its controls under their names.

// The 2013 mode's error tip: the question, its correct answer, its picture, a count-down.
class ErrorTipPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ErrorTipPanel(QWidget *parent);
    QTextEdit *redtErrorTestContent = nullptr;
    QLabel *lblErrorShowRightKey = nullptr;
    QFrame *pnlErrorTestPicture = nullptr;
    QLabel *imgErrorPic = nullptr;
    QPushButton *btnErrorRePlay = nullptr;
    QLabel *lblErrorCloseTimer = nullptr;
    QPushButton *btnErrorJiXuKaoShi = nullptr;
    QPushButton *imgCloseErrorTip = nullptr;

    // Tells a reader what the panel says now (its description).
    void tell();

protected:
    void showEvent(QShowEvent *event) override;
};

// "考试确认窗口": hand in or go on; also the fail prompt.
class ConfirmPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ConfirmPanel(QWidget *parent);
    // The fail prompt's smaller form, which fits below the question on every screen.
    void setCompact(bool compact);
    QLabel *lblCaoZuoTiShi = nullptr;
    QPlainTextEdit *mmoQueRen = nullptr;
    QPushButton *btnSubmit = nullptr;
    QPushButton *btnContinue = nullptr;

    // Tells a reader what the panel says now (its description).
    void tell();

protected:
    void showEvent(QShowEvent *event) override;
};

// "信息提示": the result with its count-down.
class ResultPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ResultPanel(QWidget *parent);
    QLabel *lblXueYuanMing = nullptr;
    QPlainTextEdit *mmoKaoShiJieGuoTiShi = nullptr;
    QLabel *lblCloseTip = nullptr;
    QPushButton *imgCloseResult = nullptr;
    QPushButton *btnChaKanKaoTi = nullptr;
    QPushButton *btnCloseTest = nullptr;

    // Tells a reader what the panel says now (its description).
    void tell();

protected:
    void showEvent(QShowEvent *event) override;
};

// The yellow five-minute warning.
class FiveMinutePanel : public QFrame
{
    Q_OBJECT
public:
    explicit FiveMinutePanel(QWidget *parent);
    QPushButton *btn5MinContinue = nullptr;
};

// The legend under the paper while reviewing: what black, red and empty cells mean.
class ResultLegend : public QFrame
{
    Q_OBJECT
public:
    explicit ResultLegend(QWidget *parent);
    QLabel *lblScore = nullptr;
};
