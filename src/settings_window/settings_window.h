#pragma once

#include <QWidget>

class AppWindows;
class QCheckBox;
class QLineEdit;

// The settings window "设置": created at start, loads the settings into its controls and
// stays alive hidden; other windows read several of its controls.
class TfrmSet : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSet(AppWindows &windows);

    QLineEdit *edtSoftTitle = nullptr;
    QCheckBox *chkAutoStart = nullptr;     // "软件随系统启动"
    QCheckBox *chkSetAutoStart = nullptr;  // "关闭软件时需要密码 "

    // Loads the controls from Config.ini.
    void loadSettings();

private:
    AppWindows &w;
};
