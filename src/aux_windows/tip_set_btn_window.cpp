#include "tip_set_btn_window.h"

#include "app_windows.h"
#include "fitted_lines_label.h"
#include "program_context.h"
#include "start_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

TFormTipSetBtn::TFormTipSetBtn(AppWindows &windows)
    : BalloonWindow(Pointer::BottomRight, QSize(190, 89), Qt::Tool)
    , w(windows)
{
    setObjectName(QStringLiteral("TFormTipSetBtn"));
    setWindowTitle(QStringLiteral("辅助设置按钮提示"));

    lbl1 = new FittedLinesLabel(QStringLiteral("在这里双击鼠标左键，也可以\n进入【设置】页面，试试吧！"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(8, 8, 169, 33);
    lbl1->setAutoFillBackground(true);

    chkNoShow = new QCheckBox(QStringLiteral("不再提示"), this);
    chkNoShow->setObjectName(QStringLiteral("chkNoShow"));
    chkNoShow->setGeometry(20, 43, 73, 18);
    chkNoShow->setBackgroundRole(QPalette::Window); // buttons fill with the Button colour otherwise
    chkNoShow->setAutoFillBackground(true);
    connect(chkNoShow, &QCheckBox::clicked, this, &TFormTipSetBtn::chkNoShowClick);
}

// As with the settings tip: the start window's timer would bring this back while it runs.
void TFormTipSetBtn::lbl1Click()
{
    w.login->tmrShowSetBtnTip->stop();
    close();
}

void TFormTipSetBtn::chkNoShowClick()
{
    if (chkNoShow->isChecked())
        w.ctx.settings.write(keys::TipYinCangBtn, QStringLiteral("1"));
    w.login->tmrShowSetBtnTip->stop();
    close();
}
