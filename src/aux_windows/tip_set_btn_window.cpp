#include "tip_set_btn_window.h"

#include "app_windows.h"
#include "program_context.h"
#include "start_window.h"

#include <QTimer>

TFormTipSetBtn::TFormTipSetBtn(AppWindows &windows)
    : BalloonWindow(Pointer::BottomRight, QSize(190, 89), QStringLiteral("在这里双击鼠标左键，也可以\n进入【设置】页面，试试吧！"), QRect(8, 8, 169, 33), QRect(20, 43, 73, 18))
    , w(windows)
{
    setObjectName(QStringLiteral("TFormTipSetBtn"));
    setWindowTitle(QStringLiteral("辅助设置按钮提示"));
}

void TFormTipSetBtn::stopStartWindowTimer()
{
    w.login->tmrShowSetBtnTip->stop();
}

void TFormTipSetBtn::rememberNoShow()
{
    w.ctx.settings.write(keys::TipYinCangBtn, QStringLiteral("1"));
}
