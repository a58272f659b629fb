#include "tip_window.h"

#include "app_windows.h"
#include "fitted_lines_label.h"
#include "program_context.h"
#include "start_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

TFormTip::TFormTip(AppWindows &windows)
    : BalloonWindow(Pointer::BottomLeft, QSize(188, 86), Qt::Tool)
    , w(windows)
{
    setObjectName(QStringLiteral("TFormTip"));
    setWindowTitle(QStringLiteral("设置按钮提示"));

    lbl1 = new FittedLinesLabel(QStringLiteral("为了让您学习起来更方便，\n您先点这里【设置】一下吧。"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(24, 8, 145, 25);
    lbl1->setAutoFillBackground(true);

    chkNoShow = new QCheckBox(QStringLiteral("不再提示"), this);
    chkNoShow->setObjectName(QStringLiteral("chkNoShow"));
    chkNoShow->setGeometry(92, 38, 73, 18);
    chkNoShow->setBackgroundRole(QPalette::Window); // buttons fill with the Button colour otherwise
    chkNoShow->setAutoFillBackground(true);
    connect(chkNoShow, &QCheckBox::clicked, this, &TFormTip::chkNoShowClick);
}

// The start window's timer shows this tip again every few milliseconds while it runs, so it
// is stopped before the tip goes.
void TFormTip::lbl1Click()
{
    w.login->tmrShowTip->stop();
    close();
}

void TFormTip::chkNoShowClick()
{
    if (chkNoShow->isChecked())
        w.ctx.settings.write(keys::TipSetBtn, QStringLiteral("1"));
    w.login->tmrShowTip->stop();
    close();
}
