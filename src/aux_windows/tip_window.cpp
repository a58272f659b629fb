#include "tip_window.h"

#include "app_windows.h"
#include "program_context.h"
#include "start_window.h"

#include <QTimer>

TFormTip::TFormTip(AppWindows &windows)
    : BalloonWindow(Pointer::BottomLeft, QSize(188, 86), QStringLiteral("为了让您学习起来更方便，\n您先点这里【设置】一下吧。"), QRect(24, 8, 145, 25), QRect(92, 38, 73, 18))
    , w(windows)
{
    setObjectName(QStringLiteral("TFormTip"));
    setWindowTitle(QStringLiteral("设置按钮提示"));
}

void TFormTip::stopStartWindowTimer()
{
    w.login->tmrShowTip->stop();
}

void TFormTip::rememberNoShow()
{
    w.ctx.settings.write(keys::TipSetBtn, QStringLiteral("1"));
}
