#include "pic_detail_window.h"

#include "app_windows.h"

TFormShowPicDetail::TFormShowPicDetail(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormShowPicDetail"));
    setWindowTitle(QStringLiteral(""));
    setAttribute(Qt::WA_QuitOnClose, false);
}
