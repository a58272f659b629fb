#include "start_window.h"

#include "app_windows.h"
#include "version_notice.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TFormLogin::TFormLogin(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormLogin"));
    tmrScrollButtonText = new QTimer(this);
    tmrShowTip = new QTimer(this);
    tmrShowSetBtnTip = new QTimer(this);
    tmrShowCarTypeHelp = new QTimer(this);
    tmrLoadingSet = new QTimer(this);
}

void TFormLogin::ButtonC1C2C3C4Click(QPushButton *button) {}
void TFormLogin::ButtonEnterClick() {}
void TFormLogin::btnSetClick() {}
void TFormLogin::pnlHideSetDblClick() {}
void TFormLogin::ButtonExitClick() {}
void TFormLogin::btnLoginHelpClick() {}
void TFormLogin::btnSetFenBianLvClick() {}
void TFormLogin::grpSetDblClick() {}
void TFormLogin::tmrShowTipTimer() {}
void TFormLogin::tmrShowSetBtnTipTimer() {}
void TFormLogin::tmrShowCarTypeHelpTimer() {}
void TFormLogin::tmrScrollButtonTextTimer() {}
void TFormLogin::tmrLoadingSetTimer() {}
void TFormLogin::FormMouseMove(const QPoint &globalPos) {}
void TFormLogin::OpenSettings() {}
void TFormLogin::FormCreate() {}
void TFormLogin::FormShow() {}
void TFormLogin::FormActivate() {}
void TFormLogin::buildControls() {}
void TFormLogin::applyLayout() {}
void TFormLogin::checkScreenResolution() {}
void TFormLogin::showError(const QString &text) {}
QSize TFormLogin::screenSize() const { return {}; }
void TFormLogin::showEvent(QShowEvent *e) { QWidget::showEvent(e); }
void TFormLogin::changeEvent(QEvent *e) { QWidget::changeEvent(e); }
void TFormLogin::closeEvent(QCloseEvent *e) { e->accept(); }
bool TFormLogin::eventFilter(QObject *o, QEvent *e) { return QWidget::eventFilter(o, e); }
