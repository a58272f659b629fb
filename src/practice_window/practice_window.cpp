#include "practice_window.h"

#include "app_windows.h"

TFormReView::TFormReView(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormReView"));
    setWindowTitle(QStringLiteral("考题学习"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1000, 700);
}
