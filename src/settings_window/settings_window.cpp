// The settings window "设置": base settings, titles and functions, keyboard schemes.
#include "settings_window.h"
#include "accessibility.h"

#include "base_settings_page.h"
#include "display_page.h"
#include "key_scheme_page.h"
#include "program_context.h"
#include "title_func_page.h"

#include "dialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QSlider>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

// The pages are created without a parent, and addTab makes the tab widget their parent. FormCreate
// runs last, after every connection, so the page signals raised by the first load already pass
// through this window's own signals.
TfrmSet::TfrmSet(WindowEnv &env)
    : m_env(env)
{
    setObjectName(QStringLiteral("TfrmSet"));
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Closing this window does not count toward quitting the application when it is the last one
    // left.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The title page's tight spacing is set for this fixed height.
    setFixedSize(487, 611);
    ui::closeOnEscape(this);

    pgcSet = new QTabWidget(this);
    pgcSet->setObjectName(QStringLiteral("pgcSet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pgcSet);
    tsSystemSet = new BaseSettingsPage(env);
    tsTitleFunc = new TitleFuncPage(env);
    tsShortKeySet = new KeySchemePage(env);
    pgcSet->addTab(tsSystemSet, QStringLiteral("基本设置"));
    pgcSet->addTab(tsTitleFunc, QStringLiteral("功能-标题设置"));
    pgcSet->addTab(tsShortKeySet, QStringLiteral("键盘设置"));
    tsDisplay = new DisplayPage(env);
    pgcSet->addTab(tsDisplay, QStringLiteral("显示"));
    // Each time the base tab comes to the front it is reloaded from the stored settings,
    // discarding unsaved edits; the keyboard tab refreshes itself through tsShortKeySetShow.
    connect(pgcSet, &QTabWidget::currentChanged, this, [this](int index) {
        if (pgcSet->widget(index) == tsSystemSet)
            LoadSettingsForMode(QStringLiteral("ChuShiHua"));
        else if (pgcSet->widget(index) == tsShortKeySet)
            tsShortKeySet->tsShortKeySetShow();
    });

    // What the pages show the other windows.
    connect(tsTitleFunc, &TitleFuncPage::softTitleChanged, this, &TfrmSet::softTitleChanged);
    connect(tsTitleFunc, &TitleFuncPage::startButtonsChanged, this, &TfrmSet::startButtonsChanged);
    connect(tsTitleFunc, &TitleFuncPage::textBarChanged, this, &TfrmSet::textBarChanged);
    connect(tsTitleFunc, &TitleFuncPage::scrollTextChanged, this, &TfrmSet::scrollTextChanged);
    connect(tsTitleFunc, &TitleFuncPage::scrollSpeedChanged, this, &TfrmSet::scrollSpeedChanged);
    connect(tsTitleFunc, &TitleFuncPage::modulesChanged, this, &TfrmSet::modulesChanged);
    connect(tsTitleFunc, &TitleFuncPage::reviewModuleChanged, this, &TfrmSet::reviewModuleChanged);
    connect(tsTitleFunc, &TitleFuncPage::examModeChanged, this, &TfrmSet::examModeChanged);
    connect(tsSystemSet, &BaseSettingsPage::mainBesideRequested, this, &TfrmSet::mainBesideRequested);
    // "Set" makes LoadSettingsForMode decide school or personal from the switched mode string
    // rather than from the stored setting.
    connect(tsSystemSet, &BaseSettingsPage::modeSwitched, this,
            [this](const QString &mode) { LoadSettingsForMode(QStringLiteral("Set"), mode); });
    // A relative picture name is resolved through picturePath, while an empty or absolute one
    // passes unchanged. So "a.jpg" becomes picturePath("a.jpg") and "C:/x.jpg" stays as it is. The
    // preview's introduction joins the intro, an empty line, the contact and the address.
    connect(tsSystemSet, &BaseSettingsPage::schoolEdited, this, [this] {
        const BaseSettingsPage *p = tsSystemSet;
        const QString intro = p->mmoJiaXiaoJianJie->toPlainText();
        tsTitleFunc->setScrollText(settings_forms::schoolWelcomeText(
            p->edtJiaXiaoQuanCheng->text(), p->edtJiaXiaoLianXiFangShi->text(), p->edtJiaXiaoDiZhi->text(), intro));
        tsTitleFunc->edtSoftTitle->setText(p->edtJiaXiaoJianCheng->text() + QStringLiteral("·Dravenko"));
        const QString picture = p->edtJiaXiaoPic->text();
        emit schoolPreviewChanged({p->edtJiaXiaoQuanCheng->text(), p->edtJiaXiaoWangZhi->text(),
                                   picture.isEmpty() || QFileInfo(picture).isAbsolute() ? picture : m_env.ctx.picturePath(picture),
                                   intro + QStringLiteral("\n\n") + p->edtJiaXiaoLianXiFangShi->text() + QLatin1Char('\n')
                                       + p->edtJiaXiaoDiZhi->text()});
    });
    // The personal short name becomes the title prefix as the school short name does, and the
    // preview takes the web address and the learner's school.
    connect(tsSystemSet, &BaseSettingsPage::personalEdited, this, [this] {
        const BaseSettingsPage *p = tsSystemSet;
        tsTitleFunc->edtSoftTitle->setText(p->edtGeRenJiaXiaoJianCheng->text() + QStringLiteral("·Dravenko"));
        emit personalPreviewChanged(p->edtGeRenJiaXiaoWangZhi->text(), p->edtGeRenSuoZaiJiaXiao->text());
    });
    FormCreate();
}

void TfrmSet::FormCreate()
{
    LoadSettingsForMode(QStringLiteral("ChuShiHua"));
    tsTitleFunc->loadOptions();
}

// Only how == "Set" reads mode; any other how, such as "ChuShiHua", takes school from the stored
// personal-mode flag. Both pages then load with the same flag, the base page first.
void TfrmSet::LoadSettingsForMode(const QString &how, const QString &mode)
{
    const bool school = how == QLatin1String("Set") ? settings_forms::isSchoolMode(mode) : !m_env.ctx.settings.isPersonalMode();
    tsSystemSet->load(school);
    tsTitleFunc->load(school);
}

void TfrmSet::applyToWindows()
{
    TitleFuncPage *t = tsTitleFunc;
    emit softTitleChanged(t->edtSoftTitle->text());
    emit startButtonsChanged(t->chkSetJZSM->isChecked(), t->chkSetSet->isChecked());
    // inFront is true only when the text bar is on and the base page is in school mode.
    emit textBarChanged(t->chkSetText->isChecked(), tsSystemSet->schoolMode() && t->chkSetText->isChecked(), t->edtButtonText->text());
    // The slider acts only when loading moved it from its design place.
    if (t->trckbrScrollText->value() != 25)
        emit scrollSpeedChanged(t->trckbrScrollText->value());
    emit modulesChanged(t->modules());
    emit reviewModuleChanged(t->chkHideZhiNengFuXi->isChecked());
    emit examModeChanged(t->rbTestModeNew->isChecked());
}

void TfrmSet::showTitleFuncTab()
{
    pgcSet->setCurrentWidget(tsTitleFunc);
}

void TfrmSet::titleTooWide()
{
    m_env.dialogs.message(this, QStringLiteral("错误"), settings_forms::TitleTooWideMessage, Dialogs::Icon::Critical);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Only a show called by the program reloads the base tab, and only when that tab is
// current.
void TfrmSet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && pgcSet->currentWidget() == tsSystemSet)
        LoadSettingsForMode(QStringLiteral("ChuShiHua"));
}
