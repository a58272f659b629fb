#include "tip_window.h"

#include "app_windows.h"

TFormTip::TFormTip(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormTip"));
    setWindowTitle(QStringLiteral("设置按钮提示"));
    setAttribute(Qt::WA_QuitOnClose, false);
}
