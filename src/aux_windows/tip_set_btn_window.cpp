#include "tip_set_btn_window.h"

#include "app_windows.h"

TFormTipSetBtn::TFormTipSetBtn(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormTipSetBtn"));
    setWindowTitle(QStringLiteral("辅助设置按钮提示"));
    setAttribute(Qt::WA_QuitOnClose, false);
}
