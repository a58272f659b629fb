#include "start_window.h"

#include "admin_password.h"
#include "app_windows.h"
#include "autostart.h"
#include "bank.h"
#include "bank_selection.h"
#include "dialogs.h"
#include "display_mode.h"
#include "exam_window.h"
#include "fonts.h"
#include "login_help_window.h"
#include "main_window.h"
#include "practice_window.h"
#include "program_context.h"
#include "settings_window.h"
#include "start_up.h"
#include "tip_set_btn_window.h"
#include "tip_window.h"
#include "version_notice.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace {

const char *const BankButtonNames[] = {"ButtonC1C2C3C4", "ButtonA1A3B1", "ButtonA2B2", "ButtonDEF", "ButtonHF", "ButtonWM"};
const char *const BankCaptions[] = {"C1 C2 C3 C4", "A1 A3 B1", "A2 B2", "D E F", "恢复驾照", "科目四"};

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1X%2").arg(size.width()).arg(size.height());
}

} // namespace

TFormLogin::TFormLogin(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormLogin"));
    setWindowTitle(QStringLiteral("欢迎使用Dravenko"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(pixelFont("宋体", 12));
    setFixedSize(744, 334);
    buildControls();
    FormCreate();
}

void TFormLogin::buildControls()
{
    lblSoftTitle = new QLabel(this);
    lblSoftTitle->setObjectName(QStringLiteral("lblSoftTitle"));
    lblSoftTitle->setGeometry(259, 24, 225, 24);
    lblSoftTitle->setFont(pixelFont("宋体", 24, true));
    setTextColor(lblSoftTitle, QColor(0, 0, 128));

    lblSoftVol = new QLabel(this);
    lblSoftVol->setObjectName(QStringLiteral("lblSoftVol"));
    lblSoftVol->move(368, 55);

    GroupBox1 = new QGroupBox(QStringLiteral("选择-题库类型"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(24, 72, 697, 161);
    const int pictureX[] = {8, 128, 240, 352, 464, 576};
    const int buttonX[] = {16, 128, 240, 352, 464, 576};
    for (int i = 0; i < start_up::BankCount; ++i) {
        img[i] = new QLabel(GroupBox1);
        img[i]->setObjectName(QStringLiteral("img%1").arg(i + 1));
        img[i]->setGeometry(pictureX[i], 32, 105, 65);
        img[i]->setCursor(Qt::PointingHandCursor);
        img[i]->setScaledContents(true);
        img[i]->setPixmap(QPixmap(QStringLiteral(":/ui/bank_%1.png").arg(QLatin1String(allBanks().at(i).code))));
        img[i]->installEventFilter(this);

        bankButton[i] = new QPushButton(QString::fromUtf8(BankCaptions[i]), GroupBox1);
        bankButton[i]->setObjectName(QLatin1String(BankButtonNames[i]));
        bankButton[i]->setGeometry(buttonX[i], 104, 105, 33);
        bankButton[i]->setFont(i < 4 ? pixelFont("Arial", 14) : pixelFont("宋体", 14));
        bankButton[i]->setFocusPolicy(Qt::NoFocus);
        QPushButton *button = bankButton[i];
        connect(button, &QPushButton::clicked, this, [this, button] { ButtonC1C2C3C4Click(button); });
    }
    lblKM4Tip = new QLabel(QStringLiteral("科目四也称为：安全文明驾驶、科目三过后的考试"), GroupBox1);
    lblKM4Tip->setObjectName(QStringLiteral("lblKM4Tip"));
    lblKM4Tip->adjustSize();
    lblKM4Tip->move(416, 144);
    setTextColor(lblKM4Tip, Qt::red);
    lblKM4Tip->hide();

    grpSet = new QGroupBox(this);
    grpSet->setObjectName(QStringLiteral("grpSet"));
    grpSet->setGeometry(24, 248, 697, 57);
    pnlButtonText = new QFrame(grpSet);
    pnlButtonText->setObjectName(QStringLiteral("pnlButtonText"));
    pnlButtonText->setGeometry(16, 12, 585, 33);
    pnlButtonText->setFrameShape(QFrame::NoFrame);
    pnlButtonText->setAutoFillBackground(true);
    pnlButtonText->setPalette(pal());
    pnlButtonText->hide();
    lblButtonText = new QLabel(pnlButtonText);
    lblButtonText->setObjectName(QStringLiteral("lblButtonText"));
    lblButtonText->setFont(pixelFont("宋体", 16));
    setTextColor(lblButtonText, Qt::red);
    lblButtonText->setText(w.ctx.settings.read(keys::ScrollText));
    lblButtonText->adjustSize();
    lblButtonText->move(0, (33 - lblButtonText->height()) / 2);

    btnLoginHelp = new QPushButton(QStringLiteral("学车须知"), grpSet);
    btnLoginHelp->setObjectName(QStringLiteral("btnLoginHelp"));
    btnLoginHelp->setGeometry(16, 16, 73, 25);
    btnSet = new QPushButton(QStringLiteral("设置"), grpSet);
    btnSet->setObjectName(QStringLiteral("btnSet"));
    btnSet->setGeometry(104, 16, 73, 25);

    btnSetFenBianLv = new QPushButton(QStringLiteral("设置分辨率"), this);
    btnSetFenBianLv->setObjectName(QStringLiteral("btnSetFenBianLv"));
    btnSetFenBianLv->setGeometry(216, 264, 75, 25);
    ButtonExit = new QPushButton(QStringLiteral("退出"), this);
    ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
    ButtonExit->setGeometry(632, 264, 75, 25);
    ButtonEnter = new QPushButton(QStringLiteral("进入"), this);
    ButtonEnter->setObjectName(QStringLiteral("ButtonEnter"));
    ButtonEnter->setGeometry(632, 32, 75, 25);
    ButtonEnter->hide();
    for (QPushButton *b : {btnLoginHelp, btnSet, ButtonExit, ButtonEnter})
        b->setFocusPolicy(Qt::NoFocus);

    pnlHideSet = new QFrame(this);
    pnlHideSet->setObjectName(QStringLiteral("pnlHideSet"));
    pnlHideSet->setGeometry(712, 312, 25, 20);
    pnlHideSet->setAutoFillBackground(true);
    pnlHideSet->setPalette(pal());
    pnlHideSet->setFrameShape(QFrame::NoFrame);
    pnlHideSet->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("根据公安部第123、124号令，从2014年1月1日起,采用最新版科目一试题。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(192, 317, 390, 12);
    setTextColor(Label1, QColor(0, 128, 0));

    connect(btnLoginHelp, &QPushButton::clicked, this, &TFormLogin::btnLoginHelpClick);
    connect(btnSet, &QPushButton::clicked, this, &TFormLogin::btnSetClick);
    connect(btnSetFenBianLv, &QPushButton::clicked, this, &TFormLogin::btnSetFenBianLvClick);
    connect(ButtonExit, &QPushButton::clicked, this, &TFormLogin::ButtonExitClick);
    connect(ButtonEnter, &QPushButton::clicked, this, &TFormLogin::ButtonEnterClick);
    grpSet->installEventFilter(this);

    // The pointer is followed over the window and the controls it passes on its way to the
    // hidden spot and the subject-4 picture.
    setMouseTracking(true);
    for (QWidget *tracked : std::initializer_list<QWidget *>{GroupBox1, img[4], img[5], bankButton[4], bankButton[5], grpSet,
                                                              pnlButtonText, ButtonExit, pnlHideSet}) {
        tracked->setMouseTracking(true);
        tracked->installEventFilter(this);
    }

    auto timer = [this](const char *name, int interval, void (TFormLogin::*slot)()) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, slot);
        return t;
    };
    tmrScrollButtonText = timer("tmrScrollButtonText", 25, &TFormLogin::tmrScrollButtonTextTimer);
    tmrShowTip = timer("tmrShowTip", 10, &TFormLogin::tmrShowTipTimer);
    tmrShowSetBtnTip = timer("tmrShowSetBtnTip", 10, &TFormLogin::tmrShowSetBtnTipTimer);
    tmrShowCarTypeHelp = timer("tmrShowCarTypeHelp", 500, &TFormLogin::tmrShowCarTypeHelpTimer);
    tmrLoadingSet = timer("tmrLoadingSet", 80000, &TFormLogin::tmrLoadingSetTimer);

    m_notice = new VersionNoticeFetcher(this);
    connect(m_notice, &VersionNoticeFetcher::versionFound, this, [this](const QString &version) { w.ctx.latestVersion = version; });
}

QPalette TFormLogin::pal() const
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    return p;
}

void TFormLogin::FormCreate()
{
    tmrLoadingSet->start();
    if (!start_up::openDatabase(w.ctx, &m_startupError))
        return;
    try {
        start_up::prepareLocalChapter(w.ctx);
    } catch (const DatabaseError &e) {
        showError(e.message());
    }
    applyLayout();
    lblSoftVol->setText(start_up::versionLine(w.ctx.edition));
    lblSoftVol->adjustSize();
    lblSoftVol->move((width() - lblSoftVol->width()) / 2, lblSoftVol->y());
    setTextColor(lblSoftVol, QColor(0, 169, 218));
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

void TFormLogin::applyLayout()
{
    const start_up::StartLayout l = start_up::startLayout(w.ctx.settings.read(keys::MoKuai));
    // Client width: the layout speaks of the outer window width.
    setFixedSize(l.windowWidth - start_up::FrameWidth, height());
    for (int i = 0; i < start_up::BankCount; ++i) {
        img[i]->setVisible(l.bankVisible[i]);
        bankButton[i]->setVisible(l.bankVisible[i]);
        img[i]->move(l.bankX[i], img[i]->y());
        bankButton[i]->move(l.buttonX[i], bankButton[i]->y());
    }
    GroupBox1->setGeometry(l.groupBoxLeft, GroupBox1->y(), l.groupBoxWidth, GroupBox1->height());
    pnlButtonText->resize(l.buttonTextWidth, pnlButtonText->height());
    grpSet->setGeometry(l.grpSetLeft, grpSet->y(), l.grpSetWidth, grpSet->height());
    ButtonExit->move(l.buttonExitX, ButtonExit->y());
    Label1->move(l.label1Left, Label1->y());
    btnSetFenBianLv->raise();
    ButtonExit->raise();
}

void TFormLogin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        // Without a window manager the window may never be activated; the refresh is harmless twice.
        FormActivate();
    }
}

void TFormLogin::FormShow()
{
    checkScreenResolution();
    lblButtonText->move(pnlButtonText->x() + pnlButtonText->width(), lblButtonText->y());
    if (w.main)
        setTextColor(w.main->edtSoftVol, Qt::blue);
    if (w.ctx.settings.read(keys::TipSetBtn) == QLatin1String("0"))
        tmrShowTip->start();
    if (w.ctx.settings.read(keys::Help) == QLatin1String("0"))
        tmrShowCarTypeHelp->start();
    // A refused entry (no rights, read-only home) is not worth a message.
    autostart::set(w.set && w.set->chkAutoStart->isChecked(), QCoreApplication::applicationFilePath());
    if (w.ctx.settings.read(keys::QingKongQiangHuaLianXi) == QLatin1String("1")) {
        try {
            w.ctx.db.exec(QStringLiteral("DELETE FROM NoteBook"));
        } catch (const DatabaseError &e) {
            showError(e.message());
        }
    }
}

void TFormLogin::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormLogin::FormActivate()
{
    if (w.set)
        lblSoftTitle->setText(w.set->edtSoftTitle->text());
    lblSoftTitle->adjustSize();
    lblSoftTitle->resize(qMax(lblSoftTitle->width(), 225), 24);

    const Settings &s = w.ctx.settings;
    const bool personal = s.read(keys::Mode) == QLatin1String("GeRen");
    const bool textBar = s.read(keys::SetBarShowText) == QLatin1String("1");
    if (!personal && textBar) {
        pnlButtonText->raise();
    } else {
        pnlButtonText->lower();
        btnLoginHelp->setVisible(s.read(keys::HideHelpBtn) != QLatin1String("1"));
        btnSet->setVisible(s.read(keys::HideSetBtn) != QLatin1String("1"));
    }
    const QString km4 = s.read(keys::KM4Title);
    bankButton[5]->setText(km4.isEmpty() || km4 == Settings::Failed ? QStringLiteral("科目四") : km4);
}

// ---- bank selection ----

void TFormLogin::ButtonC1C2C3C4Click(QPushButton *button)
{
    lblKM4Tip->hide();
    const int index = static_cast<int>(std::find(bankButton.begin(), bankButton.end(), button) - bankButton.begin());
    if (index < 0 || index >= start_up::BankCount)
        return;
    if (w.ctx.bankChosenOnce) {
        if (w.main && w.main->isVisible())
            w.main->close();
        if (w.test && w.test->isVisible())
            w.test->close();
        if (w.review && w.review->isVisible())
            w.review->close();
        // Closing the main window clears the flag; clear it here as well so a main window that
        // was already hidden cannot make this press repeat itself for ever.
        w.ctx.bankChosenOnce = false;
        ButtonC1C2C3C4Click(button);
        if (TFormMain *main = w.main)
            QMetaObject::invokeMethod(main, [main] { main->setWindowState(main->windowState() & ~Qt::WindowMinimized); },
                                      Qt::QueuedConnection);
        return;
    }
    const QString code = QLatin1String(allBanks().at(index).code);
    try {
        w.ctx.currentBankCode = code;
        const bank_selection::MainWindowTabs tabs = bank_selection::tabsFor(w.ctx, code);
        w.main->setTabWidth(tabs.tabWidth);
        w.main->pgc1->setTabText(0, tabs.firstTabCaption);
        for (int page = 0; page < 3; ++page)
            w.main->setPageVisible(page, tabs.pagesVisible[page]);
        w.main->lblKaoShiShuoMing->setText(bank_selection::describe(w.ctx, code));
        if (!bank_selection::loadParts(w.ctx, code)) {
            w.dialogs.message(this, QStringLiteral("提示"),
                              QStringLiteral("题库“%1”中没有启用任何章节，无法进入。\n请用 qbank 检查题库文件 %2。")
                                  .arg(button->text(), w.ctx.databasePath),
                              Dialogs::Icon::Warning);
            return;
        }
        bank_selection::ensureExerciseRows(w.ctx, code);
    } catch (const DatabaseError &e) {
        showError(e.message());
        return;
    }
    ButtonEnter->click();
    w.ctx.bankChosenOnce = true;
}

void TFormLogin::ButtonEnterClick()
{
    w.main->show();
    w.main->raise();
    try {
        w.main->edtStudyTimes->setText(bank_selection::countVisit(w.ctx, w.ctx.currentBankCode));
    } catch (const DatabaseError &e) {
        showError(e.message());
    }
}

// ---- password gates ----

void TFormLogin::settingsGate(const QString &prompt, bool masked)
{
    switch (admin_password::state(w.ctx.settings)) {
    case admin_password::State::Set: {
        const QString typed = w.dialogs.inputBox(this, QStringLiteral("您是管理员吗？"), prompt, masked);
        if (admin_password::verify(w.ctx.settings, typed))
            OpenSettings();
        break;
    }
    case admin_password::State::NoPassword:
        OpenSettings();
        break;
    case admin_password::State::Absent:
        break;
    }
}

void TFormLogin::btnSetClick()
{
    settingsGate(QStringLiteral("请输入管理员密码：    "), true);
    if (w.ctx.settings.read(keys::TipYinCangBtn) == QLatin1String("0"))
        tmrShowSetBtnTip->start();
}

void TFormLogin::pnlHideSetDblClick()
{
    settingsGate(QStringLiteral("请输入口令：    "), false);
}

bool TFormLogin::exitAllowed(bool absentAllows)
{
    if (!w.set || !w.set->chkSetAutoStart->isChecked())
        return true;
    switch (admin_password::state(w.ctx.settings)) {
    case admin_password::State::Set: {
        const QString typed = w.dialogs.inputBox(this, QStringLiteral("您是管理员吗？"), QStringLiteral("请输入退出口令：：    "), false);
        return admin_password::verify(w.ctx.settings, typed);
    }
    case admin_password::State::NoPassword:
        return true;
    case admin_password::State::Absent:
        return absentAllows;
    }
    return false;
}

void TFormLogin::ButtonExitClick()
{
    if (exitAllowed(false))
        endProgram();
}

void TFormLogin::closeEvent(QCloseEvent *event)
{
    if (!exitAllowed(true)) {
        event->ignore();
        return;
    }
    w.ctx.db.close();
    event->accept();
    emit programEndRequested();
}

void TFormLogin::endProgram()
{
    w.ctx.db.close();
    emit programEndRequested();
}

void TFormLogin::OpenSettings()
{
    tmrShowTip->stop();
    if (w.tip)
        w.tip->close();
    move(0, y());
    if (!w.set)
        return;
    const int screenHeight = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height() : 768;
    w.set->move(frameGeometry().width(), (screenHeight - w.set->frameGeometry().height()) / 2);
    w.set->show();
    w.set->raise();
}

// ---- presentation ----

QSize TFormLogin::screenSize() const
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

void TFormLogin::checkScreenResolution()
{
    const Settings &s = w.ctx.settings;
    const QSize size = screenSize();
    if (size.height() < 768) {
        btnSetFenBianLv->setEnabled(true);
        if (s.read(keys::SWB).isEmpty()) {
            const QString text =
                QStringLiteral("您当前系统的分辨率为:") + sizeText(size)
                + QStringLiteral(" 小于1024X768，分辨率太小，用户体验不好。") + QLatin1Char('\n')
                + QStringLiteral("强烈建议您把分辨率设置为至少：1024X768") + QLatin1Char('\n')
                + QStringLiteral("如需把分辨率设置到:1024X768 点【确定】 否则点【取消】") + QStringLiteral("\n\n")
                + QStringLiteral("提示：您可以点软件界面【设置分辨率】按钮切分辨率到1024X768或1026X600。") + QLatin1Char('\n')
                + QStringLiteral("如需帮助请联系客服。") + QLatin1Char('\n')
                + QStringLiteral("（提示：一般上网本的默认分辨率是1024X600）") + QStringLiteral("\n\n")
                + QStringLiteral("本提示只显示1次，下次打开软件时将不再显示！");
            if (w.dialogs.okCancel(this, QStringLiteral("提示：设置分辨率"), text, Dialogs::Icon::Warning))
                display_mode::ChangeScreenResolution(1024, 768);
            s.write(keys::SWB, QStringLiteral("1"));
        }
    }
    btnSetFenBianLv->setVisible(s.read(keys::SWB) == QLatin1String("1"));
}

void TFormLogin::btnSetFenBianLvClick()
{
    const QSize size = screenSize();
    const QString hint = QStringLiteral("（提示：一般上网本的默认分辨率是1024X600）");
    if (size.height() < 768) {
        const QString text = QStringLiteral("您当前系统的分辨率为：") + sizeText(size) + QStringLiteral("   （分辨率太小，用户体验不好）")
            + QLatin1Char('\n') + QStringLiteral("需要切换到：1024X768（使用本软件时推荐使用此分辨率）吗？") + QLatin1Char('\n')
            + QStringLiteral("切换到:1024X768 点【确定】 否则点【取消】") + QStringLiteral("\n\n") + hint;
        if (w.dialogs.okCancel(this, QStringLiteral("提示：设置分辨率"), text, Dialogs::Icon::Warning))
            display_mode::ChangeScreenResolution(1024, 768);
    } else {
        const QString text = QStringLiteral("您当前系统的分辨率为：") + sizeText(size)
            + QStringLiteral("  （使用本软件时推荐分辨率至少：1024X768）") + QLatin1Char('\n') + QStringLiteral("需要切换到：1024X600吗？")
            + QLatin1Char('\n') + QStringLiteral("切换到:1024X600 点【确定】 否则点【取消】") + QStringLiteral("\n\n") + hint;
        if (w.dialogs.okCancel(this, QStringLiteral("提示：设置分辨率"), text, Dialogs::Icon::Warning))
            display_mode::ChangeScreenResolution(1024, 600);
    }
}

void TFormLogin::btnLoginHelpClick()
{
    if (w.loginHelp) {
        w.loginHelp->show();
        w.loginHelp->raise();
    }
}

void TFormLogin::grpSetDblClick()
{
    grpSet->resize(585, 57);
}

void TFormLogin::tmrShowTipTimer()
{
    if (!w.tip)
        return;
    const QRect frame = frameGeometry();
    w.tip->move(frame.left() + btnSet->x() + btnSet->width() + 15, frame.top() + grpSet->y() + 8);
    if (!w.tip->isVisible())
        w.tip->show();
}

void TFormLogin::tmrShowSetBtnTipTimer()
{
    if (!w.tipSetBtn)
        return;
    const QRect frame = frameGeometry();
    w.tipSetBtn->move(frame.left() + pnlHideSet->x() - w.tipSetBtn->width() + 7, frame.top() + pnlHideSet->y() - 18);
    if (!w.tipSetBtn->isVisible())
        w.tipSetBtn->show();
    pnlHideSet->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TFormLogin::tmrShowCarTypeHelpTimer()
{
    tmrShowCarTypeHelp->stop();
    if (w.loginHelp && !w.loginHelp->isVisible())
        w.loginHelp->show();
}

void TFormLogin::tmrScrollButtonTextTimer()
{
    lblButtonText->move(lblButtonText->x() - 1, lblButtonText->y());
    if (lblButtonText->x() + lblButtonText->width() <= 0)
        lblButtonText->move(pnlButtonText->width(), lblButtonText->y());
}

void TFormLogin::tmrLoadingSetTimer()
{
    tmrLoadingSet->stop();
    m_notice->fetch(QUrl(w.ctx.settings.readOr(keys::SoftInfoUrl)));
}

void TFormLogin::FormMouseMove(const QPoint &globalPos)
{
    // Strictly inside: the formulas of the original compare with open intervals.
    auto strictlyInside = [&](QWidget *area, const QRect &rect) {
        const QPoint p = area->mapFromGlobal(globalPos);
        return p.x() > rect.left() && p.x() < rect.left() + rect.width() && p.y() > rect.top()
            && p.y() < rect.top() + rect.height();
    };
    const bool hot = strictlyInside(this, pnlHideSet->geometry());
    pnlHideSet->setFrameStyle(hot ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    if (bankButton[5]->isHidden())
        return;
    const int left = bankButton[0]->isVisible() ? GroupBox1->width() - lblKM4Tip->width() - 10
                                                : (GroupBox1->width() - lblKM4Tip->width()) / 2;
    lblKM4Tip->move(left, lblKM4Tip->y());
    const QRect hover(img[5]->x(), img[5]->y(), img[5]->width(),
                      bankButton[5]->y() + bankButton[5]->height() - img[5]->y());
    if (strictlyInside(GroupBox1, hover)) {
        if (w.ctx.settings.read(keys::KM4Title).isEmpty())
            lblKM4Tip->show();
        return;
    }
    lblKM4Tip->hide();
}

bool TFormLogin::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        FormMouseMove(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            for (int i = 0; i < start_up::BankCount; ++i)
                if (watched == img[i]) {
                    bankButton[i]->click();
                    return true;
                }
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == pnlHideSet) {
            pnlHideSetDblClick();
            return true;
        }
        if (watched == grpSet) {
            grpSetDblClick();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormLogin::mouseMoveEvent(QMouseEvent *event)
{
    FormMouseMove(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TFormLogin::showError(const QString &text)
{
    w.dialogs.message(this, QStringLiteral("错误"), text, Dialogs::Icon::Critical);
}
