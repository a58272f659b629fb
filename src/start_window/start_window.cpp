#include "start_window.h"

#include "admin_password.h"
#include "bank.h"
#include "dialogs.h"
#include "fonts.h"
#include "notebook.h"
#include "program_context.h"
#include "services.h"
#include "start_up.h"
#include "ui_helpers.h"
#include "version_notice.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

using ui::setTextColor;

} // namespace

TFormLogin::TFormLogin(WindowEnv &env)
    : m_env(env)
{
    setObjectName(QStringLiteral("TFormLogin"));
    setWindowTitle(QStringLiteral("欢迎使用Dravenko"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ui::setWhiteBackground(this);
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
    for (int i = 0; i < start_up::BankCount; ++i) {
        const BankInfo &bank = allBanks().at(i);
        const QString caption = QString::fromUtf8(bank.buttonCaption);
        img[i] = new QLabel(GroupBox1);
        img[i]->setObjectName(QStringLiteral("img%1").arg(i + 1));
        img[i]->setGeometry(bank.pictureX, 32, 105, 65);
        // The picture presses its bank's button.
        ui::setAccessibleName(img[i], caption);
        img[i]->setCursor(Qt::PointingHandCursor);
        img[i]->setScaledContents(true);
        img[i]->setPixmap(ui::designPicture(QStringLiteral(":/ui/bank_%1.png").arg(QLatin1String(allBanks().at(i).code))));
        img[i]->installEventFilter(this);

        bankButton[i] = new QPushButton(caption, GroupBox1);
        bankButton[i]->setObjectName(QLatin1String(bank.buttonName));
        bankButton[i]->setGeometry(bank.buttonX, 104, 105, 33);
        bankButton[i]->setFont(i < 4 ? pixelFont("Arial", 14) : pixelFont("宋体", 14));
        // Reached by Tab, so the keyboard alone chooses a bank; a click leaves the focus where
        // it was, as before.
        bankButton[i]->setFocusPolicy(Qt::TabFocus);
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
    ui::setWhiteBackground(pnlButtonText);
    pnlButtonText->hide();
    lblButtonText = new QLabel(pnlButtonText);
    lblButtonText->setObjectName(QStringLiteral("lblButtonText"));
    lblButtonText->setFont(pixelFont("宋体", 16));
    setTextColor(lblButtonText, Qt::red);
    lblButtonText->setText(m_env.ctx.settings.text(keys::ScrollText));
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
        b->setFocusPolicy(Qt::TabFocus);

    pnlHideSet = new QFrame(this);
    pnlHideSet->setObjectName(QStringLiteral("pnlHideSet"));
    pnlHideSet->setGeometry(712, 312, 25, 20);
    ui::setWhiteBackground(pnlHideSet);
    ui::setAccessibleName(pnlHideSet, QStringLiteral("辅助设置"));
    pnlHideSet->setFrameShape(QFrame::NoFrame);
    pnlHideSet->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("题库依据公安部令第162号、第163号（2022年4月1日起施行）。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // 18 high about the same middle line as the design's 12: the glyphs of 12-pixel text need it.
    Label1->setGeometry(192, 314, 390, 18);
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
    connect(m_notice, &VersionNoticeFetcher::versionFound, this,
            [this](const QString &version) { m_env.ctx.latestVersion = version; });
}

void TFormLogin::FormCreate()
{
    tmrLoadingSet->start();
    if (!start_up::openDatabase(m_env.ctx, &m_startupError))
        return;
    ui::runAction(this, m_env.dialogs, [this] { start_up::prepareLocalChapter(m_env.ctx); });
    applyLayout();
    lblSoftVol->setText(start_up::versionLine(m_env.ctx.edition));
    lblSoftVol->adjustSize();
    // Centred in the outer width, as every centring of this window.
    lblSoftVol->move(ui::centred(width() + start_up::FrameWidth, lblSoftVol->width()), lblSoftVol->y());
    setTextColor(lblSoftVol, QColor(0, 169, 218));
    const QRect r = m_env.services.screen->availableGeometry();
    move(r.x() + ui::centred(r.width(), width() + start_up::FrameWidth), r.y() + ui::centred(r.height(), height()));
}

void TFormLogin::applyLayout()
{
    const start_up::StartLayout l = start_up::startLayout(m_env.ctx.settings.text(keys::MoKuai));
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
    const SettingsModel &s = m_env.ctx.settings;
    if (!s.flag(keys::TipSetBtn))
        tmrShowTip->start();
    if (!s.flag(keys::Help))
        tmrShowCarTypeHelp->start();
    // A refused entry (no rights, read-only home) is not worth a message.
    m_env.services.autostart->set(s.flag(keys::AutoStart), QCoreApplication::applicationFilePath());
    if (s.flag(keys::QingKongQiangHuaLianXi))
        ui::runAction(this, m_env.dialogs, [this] { Notebook::clearAll(m_env.ctx.db); });
}

void TFormLogin::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormLogin::FormActivate()
{
    const SettingsModel &s = m_env.ctx.settings;
    lblSoftTitle->setText(s.text(keys::SoftTitle));
    lblSoftTitle->adjustSize();
    lblSoftTitle->resize(qMax(lblSoftTitle->width(), 225), 24);

    const bool personal = s.isPersonalMode();
    if (!personal && s.flag(keys::SetBarShowText)) {
        pnlButtonText->raise();
    } else {
        pnlButtonText->lower();
        btnLoginHelp->setVisible(!s.flag(keys::HideHelpBtn));
        btnSet->setVisible(!s.flag(keys::HideSetBtn));
    }
    bankButton[5]->setText(s.text(keys::KM4Title));
}

// ---- bank selection ----

void TFormLogin::ButtonC1C2C3C4Click(QPushButton *button)
{
    lblKM4Tip->hide();
    const int index = static_cast<int>(std::find(bankButton.begin(), bankButton.end(), button) - bankButton.begin());
    if (index < 0 || index >= start_up::BankCount)
        return;
    if (m_bankOpen) {
        emit studyWindowsCloseRequested();
        // Closing the main window clears the flag; clear it here as well so a main window that
        // was already hidden cannot make this press repeat itself for ever.
        m_bankOpen = false;
        ButtonC1C2C3C4Click(button);
        return;
    }
    // Everything is checked and prepared first; a refusal or a failure changes nothing.
    bank_selection::BankChoice choice;
    const bool done = ui::runAction(this, m_env.dialogs, [&] {
        choice = bank_selection::choose(m_env.ctx, QLatin1String(allBanks().at(index).code));
    });
    if (!done)
        return;
    if (!choice.refusal.isEmpty()) {
        m_env.dialogs.message(this, QStringLiteral("提示"), choice.refusal, Dialogs::Icon::Warning);
        return;
    }
    m_choice = choice;
    ButtonEnter->click();
    m_bankOpen = true;
}

void TFormLogin::ButtonEnterClick()
{
    if (!m_choice.bankCode.isEmpty())
        emit bankEntered(m_choice);
}

// ---- password gates ----

void TFormLogin::settingsGate(const QString &prompt, bool masked)
{
    switch (admin_password::state(m_env.ctx.settings.file())) {
    case admin_password::State::Set: {
        const QString typed = m_env.dialogs.inputBox(this, QStringLiteral("您是管理员吗？"), prompt, masked);
        if (admin_password::verify(m_env.ctx.settings.file(), typed))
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

void TFormLogin::openSettingsGated()
{
    settingsGate(QStringLiteral("请输入管理员密码：    "), true);
}

void TFormLogin::btnSetClick()
{
    openSettingsGated();
    if (!m_env.ctx.settings.flag(keys::TipYinCangBtn))
        tmrShowSetBtnTip->start();
}

void TFormLogin::pnlHideSetDblClick()
{
    settingsGate(QStringLiteral("请输入口令：    "), false);
}

bool TFormLogin::exitAllowed(bool absentAllows)
{
    if (m_exitConfirmed)
        return true;
    // Exit protection exists only in school mode (any stored mode but "GeRen").
    const SettingsModel &s = m_env.ctx.settings;
    if (s.isPersonalMode() || !s.flag(keys::ExitNeedPS))
        return true;
    switch (admin_password::state(m_env.ctx.settings.file())) {
    case admin_password::State::Set: {
        const QString typed = m_env.dialogs.inputBox(this, QStringLiteral("您是管理员吗？"), QStringLiteral("请输入退出口令：：    "), false);
        return admin_password::verify(m_env.ctx.settings.file(), typed);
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
    if (!exitAllowed(false))
        return;
    // Ending the program closes this window again; the answer given stands.
    m_exitConfirmed = true;
    endProgram();
}

void TFormLogin::closeEvent(QCloseEvent *event)
{
    if (!exitAllowed(true)) {
        event->ignore();
        return;
    }
    m_exitConfirmed = true;
    m_env.ctx.db.close();
    event->accept();
    emit programEndRequested();
}

void TFormLogin::endProgram()
{
    m_env.ctx.db.close();
    emit programEndRequested();
}

void TFormLogin::OpenSettings()
{
    tmrShowTip->stop();
    move(0, y());
    emit settingsRequested(frameGeometry().width());
}

// ---- presentation ----

QSize TFormLogin::screenSize() const
{
    // The display's resolution in device pixels: where every window is drawn larger (the
    // desktop's factor or "界面缩放"), the smaller size in window pixels is no small screen,
    // and a switch to a lower resolution would only leave less room.
    const ScreenInfo &screen = *m_env.services.screen;
    return (QSizeF(screen.size()) * screen.devicePixelRatio()).toSize();
}

void TFormLogin::checkScreenResolution()
{
    SettingsModel &s = m_env.ctx.settings;
    const QSize size = screenSize();
    if (size.height() < 768) {
        btnSetFenBianLv->setEnabled(true);
        if (!s.holds(keys::SWB)) {
            const start_up::ResolutionOffer offer = start_up::firstStartResolutionOffer(size);
            if (m_env.dialogs.okCancel(this, QStringLiteral("提示：设置分辨率"), offer.text, Dialogs::Icon::Warning))
                m_env.services.displayMode->change(offer.target.width(), offer.target.height());
        }
        // Whatever it held: the prompt is shown once, the button from now on.
        s.write(keys::SWB, QStringLiteral("1"));
    }
    btnSetFenBianLv->setVisible(s.text(keys::SWB) == QLatin1String("1"));
}

void TFormLogin::btnSetFenBianLvClick()
{
    const start_up::ResolutionOffer offer = start_up::resolutionOffer(screenSize());
    if (m_env.dialogs.okCancel(this, QStringLiteral("提示：设置分辨率"), offer.text, Dialogs::Icon::Warning))
        m_env.services.displayMode->change(offer.target.width(), offer.target.height());
}

void TFormLogin::btnLoginHelpClick()
{
    emit helpRequested(false);
}

void TFormLogin::grpSetDblClick()
{
    grpSet->resize(585, 57);
}

void TFormLogin::tmrShowTipTimer()
{
    const QRect frame = frameGeometry();
    emit settingsTipWanted(QPoint(frame.left() + btnSet->x() + btnSet->width() + 15, frame.top() + grpSet->y() + 8));
}

void TFormLogin::tmrShowSetBtnTipTimer()
{
    // The tip's right edge: its width is taken off where it is placed.
    const QRect frame = frameGeometry();
    emit hiddenSpotTipWanted(QPoint(frame.left() + pnlHideSet->x() + 7, frame.top() + pnlHideSet->y() - 18));
    pnlHideSet->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TFormLogin::tmrShowCarTypeHelpTimer()
{
    tmrShowCarTypeHelp->stop();
    emit helpRequested(true);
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
    m_notice->fetch(QUrl(m_env.ctx.settings.text(keys::SoftInfoUrl)));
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
        if (!m_env.ctx.settings.holds(keys::KM4Title))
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

bool TFormLogin::previewTitle(const QString &title)
{
    lblSoftTitle->setText(title);
    lblSoftTitle->adjustSize();
    lblSoftTitle->resize(lblSoftTitle->width(), 24);
    if (width() - lblSoftTitle->width() <= 10)
        return false;
    lblSoftTitle->move(ui::centred(width(), lblSoftTitle->width()), lblSoftTitle->y());
    return true;
}

void TFormLogin::previewButtons(bool hideHelp, bool hideSet)
{
    btnLoginHelp->setVisible(!hideHelp);
    btnSet->setVisible(!hideSet);
}

void TFormLogin::previewTextBar(bool shown, bool inFront, const QString &text)
{
    previewScrollText(text);
    if (shown && inFront)
        tmrScrollButtonText->start();
    if (inFront)
        pnlButtonText->raise();
    else
        pnlButtonText->lower();
    pnlButtonText->setVisible(shown);
}

void TFormLogin::previewScrollText(const QString &text)
{
    lblButtonText->setText(text);
    lblButtonText->adjustSize();
}

void TFormLogin::setScrollSpeed(int position)
{
    if (position > 0) {
        tmrScrollButtonText->start(51 - position);
    } else {
        tmrScrollButtonText->stop();
        lblButtonText->move(0, lblButtonText->y());
    }
}

void TFormLogin::stopSettingsTip()
{
    tmrShowTip->stop();
}

void TFormLogin::stopHiddenSpotTip()
{
    tmrShowSetBtnTip->stop();
}
