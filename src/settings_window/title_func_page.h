#pragma once

#include "settings_forms.h"
#include "window_env.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// "功能-标题设置": title, start-window buttons or a scrolling text, study modules, what the main
// window shows, the pass line, the exam mode and the question-bank options.
class TitleFuncPage : public QWidget
{
    Q_OBJECT
public:
    explicit TitleFuncPage(WindowEnv &env, QWidget *parent = nullptr);

    QLineEdit *edtSoftTitle = nullptr;
    QGroupBox *grpBtnSet = nullptr;   // "选择驾照类型-设置"
    QCheckBox *chkSetJZSM = nullptr;
    QCheckBox *chkSetSet = nullptr;
    QCheckBox *chkSetText = nullptr;
    QLineEdit *edtButtonText = nullptr;
    QLabel *lblScrollSpeed = nullptr;
    QSlider *trckbrScrollText = nullptr;
    QGroupBox *grpModules = nullptr;  // "功能模块(仅驾校模式下有效)"
    std::array<QCheckBox *, 6> moduleBoxes{};
    QGroupBox *grpDisplay = nullptr;  // "学习统计-驾校信息设置(仅驾校模式下有效)"
    QCheckBox *chkXianShiXueXiTongJiXinXi = nullptr;
    QCheckBox *chkXianShiJiaXiaoPic = nullptr;
    QLineEdit *edtJiGeXian = nullptr;
    QRadioButton *rbYuKao = nullptr;
    QRadioButton *rbZhengShiKaoShi = nullptr;
    QRadioButton *rbTestModeNew = nullptr;
    QRadioButton *rbTestModeOld = nullptr;
    // "【智能复习】": the review-queue module, beside the six.
    QCheckBox *chkHideZhiNengFuXi = nullptr;
    // "错题移出规则": "答对一次即移出" or "记牢后移出"; stored at once.
    QRadioButton *rbDaDuiYiCi = nullptr;
    QRadioButton *rbJiLaoHou = nullptr;
    QLabel *lblTestModeNote = nullptr;
    QCheckBox *chkKM2 = nullptr;
    QCheckBox *chkKM3 = nullptr;
    QCheckBox *chkXGZS = nullptr;
    QCheckBox *chkChongKao = nullptr;
    QCheckBox *chkXuanXiangLuanXu = nullptr;
    QCheckBox *chkSuoDingSheZhi = nullptr;
    QCheckBox *chkDiFangTi = nullptr;
    QCheckBox *chkQingKongXueXiJiLu = nullptr;
    QCheckBox *chkQingKongQiangHuaLianXi = nullptr;
    QLineEdit *edtKM4MingCheng = nullptr;
    QPushButton *btnSaveTitleFunc = nullptr;

    // The title, module, text-bar, display and pass-line controls for a mode.
    void load(bool school);
    // Puts a text into the scrolling-text box, showing its start.
    void setScrollText(const QString &text);
    // The options loaded once at creation (shuffle, local questions, clearing, exam mode, tabs …).
    void loadOptions();
    settings_forms::TitleFuncValues values() const;
    std::array<bool, 6> modules() const;

public slots:
    void edtSoftTitleChange();
    void chkSetJZSMClick();
    void chkSetSetClick();
    void chkSetTextClick();
    void trckbrScrollTextChange(int position);
    void moduleClick(int index);
    void chkXianShiXueXiTongJiXinXiClick();
    void chkXianShiJiaXiaoPicClick();
    void edtJiGeXianChange();
    void rbYuKaoClick();
    void rbTestModeClick();
    void btnSaveTitleFuncClick();
    void chkHideZhiNengFuXiClick();
    void rbCuoTiYiChuClick();

signals:
    void softTitleChanged(const QString &title);
    void startButtonsChanged(bool hideHelp, bool hideSet);
    void textBarChanged(bool shown, bool inFront, const QString &text);
    void scrollTextChanged(const QString &text);
    void scrollSpeedChanged(int position);
    void modulesChanged(const std::array<bool, 6> &shown);
    void reviewModuleChanged(bool shown);
    void examModeChanged(bool newMode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDisplayChoice(bool statistics);
    void setPassLineEnabled(bool enabled);
    void showTestModeNote(bool newMode);

    WindowEnv &m_env;
    bool m_school = false;
    bool m_loading = false;
};
