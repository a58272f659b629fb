#include "login_help_window.h"

#include "app_windows.h"

TFormLoginHelp::TFormLoginHelp(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormLoginHelp"));
    setWindowTitle(QStringLiteral("学车须知"));
    setAttribute(Qt::WA_QuitOnClose, false);
}
