/*
 * Builds the basic settings tab: a choice between personal and school mode, a school panel and a
 * personal panel of which only one is shown, the administrator password group, and the autostart
 * and notice options. load fills every field from SettingsModel and shows the panel for the given
 * mode; values gathers the fields for btnSaveConfigBasicClick, which saves them through
 * settings_forms. The mode radios, the autostart box and the password button act at once, while
 * the text fields only emit schoolEdited or personalEdited. Mouse releases on three widgets emit
 * mainBesideRequested.
 */
#include "base_settings_page.h"

#include "admin_password.h"
#include "dialogs.h"
#include "media_files.h"
#include "program_context.h"
#include "services.h"
#include "text_helpers.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The edit is made without a parent; adding it as a form row gives it the form's widget as its
// parent.
QLineEdit *field(QFormLayout *form, const QString &label, const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    form->addRow(label, edit);
    return edit;
}

} // namespace

BaseSettingsPage::BaseSettingsPage(WindowEnv &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("tsSystemSet"));
    auto *layout = new QVBoxLayout(this);

    auto *modes = new QGroupBox(QStringLiteral("模式选择"), this);
    auto *modeRow = new QHBoxLayout(modes);
    rbGeRen = new QRadioButton(QStringLiteral("个人模式"), modes);
    rbGeRen->setObjectName(QStringLiteral("rbGeRen"));
    rbJiaXiao = new QRadioButton(QStringLiteral("驾校模式"), modes);
    rbJiaXiao->setObjectName(QStringLiteral("rbJiaXiao"));
    // eventFilter watches releases on this radio and emits mainBesideRequested; the contact field
    // and the learner's school field are watched the same way.
    rbJiaXiao->installEventFilter(this);
    lblMoShi = new QLabel(modes);
    lblMoShi->setObjectName(QStringLiteral("lblMoShi"));
    lblMoShi->setWordWrap(true);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(rbGeRen);
    buttons->addWidget(rbJiaXiao);
    modeRow->addLayout(buttons);
    modeRow->addWidget(lblMoShi, 1);
    layout->addWidget(modes);
    // Both radios lead to rbGeRenClick, which reads which one is checked; clicked fires only on
    // the user's click, not on setChecked in load.
    for (QRadioButton *b : {rbGeRen, rbJiaXiao})
        connect(b, &QRadioButton::clicked, this, &BaseSettingsPage::rbGeRenClick);

    // Both panels stay in the layout; load hides the one that does not match the mode.
    buildSchoolPanel();
    buildPersonalPanel();
    layout->addWidget(pnlJiaXiaoMoShi);
    layout->addWidget(pnlGeRenMoShi);

    chkAutoStart = new QCheckBox(QStringLiteral("软件随系统启动"), this);
    chkAutoStart->setObjectName(QStringLiteral("chkAutoStart"));
    connect(chkAutoStart, &QCheckBox::clicked, this, &BaseSettingsPage::chkAutoStartClick);
    chkSetAutoStart = new QCheckBox(QStringLiteral("关闭软件时需要密码 "), this);
    chkSetAutoStart->setObjectName(QStringLiteral("chkSetAutoStart"));
    chkZuiXinTongZhi = new QCheckBox(QStringLiteral("显示最新通知（科目一页面，学习状态统计下面）"), this);
    chkZuiXinTongZhi->setObjectName(QStringLiteral("chkZuiXinTongZhi"));
    connect(chkZuiXinTongZhi, &QCheckBox::clicked, this, &BaseSettingsPage::chkZuiXinTongZhiClick);

    auto *password = new QGroupBox(QStringLiteral("管理员密码"), this);
    auto *pwForm = new QFormLayout(password);
    edtPassWord1 = field(pwForm, QStringLiteral("密码："), "edtPassWord1");
    edtPassWord2 = field(pwForm, QStringLiteral("再次输入密码："), "edtPassWord2");
    for (QLineEdit *e : {edtPassWord1, edtPassWord2}) {
        e->setMaxLength(20);
        e->setEchoMode(QLineEdit::Password);
    }
    btnSaveBaseSet = new QPushButton(QStringLiteral("保存密码"), password);
    btnSaveBaseSet->setObjectName(QStringLiteral("btnSaveBaseSet"));
    connect(btnSaveBaseSet, &QPushButton::clicked, this, &BaseSettingsPage::btnSaveBaseSetClick);
    auto *note = new QLabel(QStringLiteral("注意：设置密码后，进入设置页面 和退出程序（驾校模式）需要输入密码"), password);
    note->setWordWrap(true);
    // The button and the exit-password check share a row; load enables them only in school mode.
    pwForm->addRow(btnSaveBaseSet, chkSetAutoStart);
    pwForm->addRow(note);
    layout->addWidget(password);

    auto *options = new QHBoxLayout;
    options->addWidget(chkAutoStart);
    options->addStretch();
    btnSaveConfigBasic = new QPushButton(QStringLiteral("保存设置"), this);
    btnSaveConfigBasic->setObjectName(QStringLiteral("btnSaveConfigBasic"));
    connect(btnSaveConfigBasic, &QPushButton::clicked, this, &BaseSettingsPage::btnSaveConfigBasicClick);
    options->addWidget(btnSaveConfigBasic);
    layout->addWidget(chkZuiXinTongZhi);
    layout->addLayout(options);
}

void BaseSettingsPage::buildSchoolPanel()
{
    pnlJiaXiaoMoShi = new QGroupBox(QStringLiteral("驾校信息"), this);
    pnlJiaXiaoMoShi->setObjectName(QStringLiteral("pnlJiaXiaoMoShi"));
    auto *form = new QFormLayout(pnlJiaXiaoMoShi);
    edtJiaXiaoQuanCheng = field(form, QStringLiteral("驾校全称："), "edtJiaXiaoQuanCheng");
    edtJiaXiaoJianCheng = field(form, QStringLiteral("简称："), "edtJiaXiaoJianCheng");
    edtJiaXiaoLianXiFangShi = field(form, QStringLiteral("联系方式："), "edtJiaXiaoLianXiFangShi");
    edtJiaXiaoDiZhi = field(form, QStringLiteral("地    址："), "edtJiaXiaoDiZhi");
    edtJiaXiaoWangZhi = field(form, QStringLiteral("网    址："), "edtJiaXiaoWangZhi");
    mmoJiaXiaoJianJie = new QPlainTextEdit;
    mmoJiaXiaoJianJie->setObjectName(QStringLiteral("mmoJiaXiaoJianJie"));
    mmoJiaXiaoJianJie->setFixedHeight(60);
    form->addRow(QStringLiteral("简    介："), mmoJiaXiaoJianJie);
    edtJiaXiaoKaoTaiHao = field(form, QStringLiteral("考 台 号："), "edtJiaXiaoKaoTaiHao");
    edtJiaXiaoPic = new QLineEdit;
    edtJiaXiaoPic->setObjectName(QStringLiteral("edtJiaXiaoPic"));
    btnJiaXiaoPic = new QPushButton(QStringLiteral("浏览图片"));
    btnJiaXiaoPic->setObjectName(QStringLiteral("btnJiaXiaoPic"));
    connect(btnJiaXiaoPic, &QPushButton::clicked, this, &BaseSettingsPage::btnJiaXiaoPicClick);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(edtJiaXiaoPic);
    pictureRow->addWidget(btnJiaXiaoPic);
    pictureRow->addWidget(new QLabel(QStringLiteral("尺寸：200X200")));
    form->addRow(QStringLiteral("驾校图片："), pictureRow);
    // Editing any of these fields emits schoolEdited; the station number and picture fields are
    // not connected, though btnJiaXiaoPicClick emits it for an accepted picture.
    for (QLineEdit *e : {edtJiaXiaoQuanCheng, edtJiaXiaoJianCheng, edtJiaXiaoLianXiFangShi, edtJiaXiaoDiZhi, edtJiaXiaoWangZhi})
        connect(e, &QLineEdit::textChanged, this, &BaseSettingsPage::schoolEdited);
    connect(mmoJiaXiaoJianJie, &QPlainTextEdit::textChanged, this, &BaseSettingsPage::schoolEdited);
    edtJiaXiaoLianXiFangShi->installEventFilter(this);
}

void BaseSettingsPage::buildPersonalPanel()
{
    pnlGeRenMoShi = new QGroupBox(QStringLiteral("学员信息"), this);
    pnlGeRenMoShi->setObjectName(QStringLiteral("pnlGeRenMoShi"));
    auto *form = new QFormLayout(pnlGeRenMoShi);
    edtGeRenName = field(form, QStringLiteral("姓 名："), "edtGeRenName");
    rbGeRenNan = new QRadioButton(QStringLiteral("男"));
    rbGeRenNan->setObjectName(QStringLiteral("rbGeRenNan"));
    rbGeRenNv = new QRadioButton(QStringLiteral("女"));
    rbGeRenNv->setObjectName(QStringLiteral("rbGeRenNv"));
    // Female starts checked, and load keeps it for any stored sex other than the exact text 男.
    rbGeRenNv->setChecked(true);
    auto *sex = new QHBoxLayout;
    sex->addWidget(rbGeRenNan);
    sex->addWidget(rbGeRenNv);
    sex->addStretch();
    form->addRow(QStringLiteral("性 别："), sex);
    cbbGeRenCarType = new QComboBox;
    cbbGeRenCarType->setObjectName(QStringLiteral("cbbGeRenCarType"));
    cbbGeRenCarType->addItems(licenceClasses());
    form->addRow(QStringLiteral("驾照类型："), cbbGeRenCarType);
    edtGeRenSuoZaiJiaXiao = field(form, QStringLiteral("所在驾校："), "edtGeRenSuoZaiJiaXiao");
    edtGeRenJiaXiaoJianCheng = field(form, QStringLiteral("驾校简称："), "edtGeRenJiaXiaoJianCheng");
    edtGeRenJiaXiaoWangZhi = field(form, QStringLiteral("网    址："), "edtGeRenJiaXiaoWangZhi");
    // Only these three school fields emit personalEdited; the name, sex and licence class emit
    // nothing.
    for (QLineEdit *e : {edtGeRenJiaXiaoJianCheng, edtGeRenSuoZaiJiaXiao, edtGeRenJiaXiaoWangZhi})
        connect(e, &QLineEdit::textChanged, this, &BaseSettingsPage::personalEdited);
    edtGeRenSuoZaiJiaXiao->installEventFilter(this);
}

void BaseSettingsPage::load(bool school)
{
    const SettingsModel &s = m_env.ctx.settings;
    m_loading = true;
    edtGeRenName->setText(s.text(keys::GeRenXingMing));
    (s.text(keys::GeRenXingBie) == QStringLiteral("男") ? rbGeRenNan : rbGeRenNv)->setChecked(true);
    // A stored class with no match leaves the combo at its current item.
    if (const std::optional<int> cls = SelectLicenceClass(s.text(keys::GeRenJiaZhaoLeiXing)))
        cbbGeRenCarType->setCurrentIndex(*cls);
    edtGeRenSuoZaiJiaXiao->setText(s.text(keys::GeRenJiaXiaoQuanCheng));
    edtGeRenJiaXiaoJianCheng->setText(s.text(keys::GeRenJiaXiaoJianCheng));
    edtGeRenJiaXiaoWangZhi->setText(s.text(keys::GeRenWangZhi));
    edtJiaXiaoQuanCheng->setText(s.text(keys::JiaXiaoQuanCheng));
    edtJiaXiaoJianCheng->setText(s.text(keys::JiaXiaoJianCheng));
    edtJiaXiaoLianXiFangShi->setText(s.text(keys::JiaXiaoLianXiFangShi));
    edtJiaXiaoDiZhi->setText(s.text(keys::JiaXiaoDiZhi));
    edtJiaXiaoWangZhi->setText(s.text(keys::JiaXiaoWangZhi));
    mmoJiaXiaoJianJie->setPlainText(introductionFromSetting(s.text(keys::JiaXiaoJianJie)));
    edtJiaXiaoKaoTaiHao->setText(s.text(keys::JiaXiaoKaoTaiHao));
    edtJiaXiaoPic->setText(s.text(keys::JiaXiaoPic));
    chkAutoStart->setChecked(s.flag(keys::AutoStart));

    (school ? rbJiaXiao : rbGeRen)->setChecked(true);
    pnlJiaXiaoMoShi->setVisible(school);
    pnlGeRenMoShi->setVisible(!school);
    lblMoShi->setText(settings_forms::modeDescription(school));
    // In personal mode the exit-password check is greyed out, disabled and shown unchecked
    // whatever is stored, and the password entries and button are disabled too.
    ui::setTextColor(chkSetAutoStart, school ? Qt::black : Qt::gray);
    chkSetAutoStart->setEnabled(school);
    chkSetAutoStart->setChecked(school && s.flag(keys::ExitNeedPS));
    for (QWidget *w : {static_cast<QWidget *>(edtPassWord1), static_cast<QWidget *>(edtPassWord2),
                       static_cast<QWidget *>(btnSaveBaseSet)})
        w->setEnabled(school);
    chkZuiXinTongZhi->setChecked(s.flag(keys::ZuiXinTongZhi));
    m_loading = false;
}

// Read from the radio, which rbGeRenClick has already written to the settings when the user
// clicked it.
bool BaseSettingsPage::schoolMode() const
{
    return rbJiaXiao->isChecked();
}

// Only reads the widgets; the picture name goes out as typed, and btnSaveConfigBasicClick makes it
// absolute.
settings_forms::BaseInfoValues BaseSettingsPage::values() const
{
    settings_forms::BaseInfoValues v;
    v.schoolName = edtJiaXiaoQuanCheng->text();
    v.schoolShortName = edtJiaXiaoJianCheng->text();
    v.contact = edtJiaXiaoLianXiFangShi->text();
    v.address = edtJiaXiaoDiZhi->text();
    v.schoolWeb = edtJiaXiaoWangZhi->text();
    v.introduction = mmoJiaXiaoJianJie->toPlainText();
    v.stationNumber = edtJiaXiaoKaoTaiHao->text();
    v.picture = edtJiaXiaoPic->text();
    v.learnerName = edtGeRenName->text();
    v.male = rbGeRenNan->isChecked();
    v.licenceClass = cbbGeRenCarType->currentText();
    v.learnerSchool = edtGeRenSuoZaiJiaXiao->text();
    v.learnerShortName = edtGeRenJiaXiaoJianCheng->text();
    v.learnerWeb = edtGeRenJiaXiaoWangZhi->text();
    v.exitNeedsPassword = chkSetAutoStart->isChecked();
    v.latestNotice = chkZuiXinTongZhi->isChecked();
    return v;
}

void BaseSettingsPage::message(const QString &title, const QString &text, bool error)
{
    m_env.dialogs.message(this, title, text, error ? Dialogs::Icon::Critical : Dialogs::Icon::Information);
}

// Writes the mode at once and tells the owner by the name GeRen or JiaXiao; the panels themselves
// are not switched here.
void BaseSettingsPage::rbGeRenClick()
{
    const bool personal = rbGeRen->isChecked();
    m_env.ctx.settings.writeMode(personal ? SettingsModel::Mode::Personal : SettingsModel::Mode::School);
    emit modeSwitched(personal ? QStringLiteral("GeRen") : QStringLiteral("JiaXiao"));
}

void BaseSettingsPage::chkAutoStartClick()
{
    // The setting is kept even where the desktop refuses the entry.
    m_env.services.autostart->set(chkAutoStart->isChecked(), QCoreApplication::applicationFilePath());
    m_env.ctx.settings.writeFlag(keys::AutoStart, chkAutoStart->isChecked());
}

void BaseSettingsPage::btnSaveBaseSetClick()
{
    const QString title = QStringLiteral("密码设置");
    const QString failed = QStringLiteral("设置密码失败，请关闭软件重新打开再试！");
    const Settings &file = m_env.ctx.settings.file();
    // passwordAction decides from both entries. Clearing needs a confirmation, and that branch
    // returns early, leaving the entries as typed; every other path ends by emptying both entries,
    // a mismatch included.
    switch (settings_forms::passwordAction(edtPassWord1->text(), edtPassWord2->text())) {
    case settings_forms::PasswordSave::AskToClear:
        if (!m_env.dialogs.okCancel(this, title, QStringLiteral("原密码将被清空，您确定吗？"), Dialogs::Icon::Warning))
            return;
        if (admin_password::store(file, QString()))
            message(title, QStringLiteral("密码已被清空！"), false);
        else
            message(title, failed, true);
        return;
    case settings_forms::PasswordSave::Mismatch:
        message(title, QStringLiteral("两次输入密码不一致，请重新设置！"), true);
        break;
    case settings_forms::PasswordSave::Stored:
    case settings_forms::PasswordSave::Failed:
        if (admin_password::store(file, edtPassWord1->text()))
            message(title, QStringLiteral("密码设置成功！请牢记密码（非常重要）\r\n否则无法进入设置页面！"), false);
        else
            message(title, failed, true);
        break;
    }
    edtPassWord1->clear();
    edtPassWord2->clear();
}

void BaseSettingsPage::chkZuiXinTongZhiClick()
{
    // Only unchecking on a visible page asks; checking, or a change while the page is hidden,
    // passes silently. Cancelling restores the check; nothing is written here, and values hands
    // the box's state to the save.
    if (!isVisible() || chkZuiXinTongZhi->isChecked())
        return;
    const bool keep = m_env.dialogs.okCancel(this, QStringLiteral("警告"),
                                             QStringLiteral("强烈建议选中【显示最新通知】，否则您将看不到最新通知！\r\n"
                                                            "仍然要取消显示，请点【确定】按钮，否则点【取消】，放弃修改。"),
                                             Dialogs::Icon::Warning);
    if (!keep)
        chkZuiXinTongZhi->setChecked(true);
}

void BaseSettingsPage::btnJiaXiaoPicClick()
{
    const QString file = m_env.dialogs.openFile(this, QStringLiteral("浏览图片"),
                                                QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp *.gif)"), edtJiaXiaoPic->text());
    // The chosen name goes into the box before the checks, so a refused picture stays visible next
    // to the error.
    edtJiaXiaoPic->setText(file);
    const QString path = QFileInfo(file).isAbsolute() ? file : m_env.ctx.picturePath(file);
    // Read under the same limits as saving: a device or a huge file is refused at once.
    QByteArray bytes;
    // The picture is refused when no file was chosen, when it cannot be read within
    // MaxSchoolPictureBytes, or when ui::pictureSuffix finds no known image format in its bytes;
    // only an accepted picture emits schoolEdited.
    if (file.isEmpty() || media_files::readSmallFile(path, settings_forms::MaxSchoolPictureBytes, &bytes) != media_files::SmallFile::Read
        || ui::pictureSuffix(bytes).isEmpty())
        message(QStringLiteral("错误"), QStringLiteral("设置图片错误，请检查图片格式是否正确。"), true);
    else
        emit schoolEdited();
}

void BaseSettingsPage::btnSaveConfigBasicClick()
{
    settings_forms::BaseInfoValues v = values();
    // A relative picture name is made absolute through picturePath before saving, the same way
    // btnJiaXiaoPicClick resolves it.
    if (!v.picture.isEmpty() && !QFileInfo(v.picture).isAbsolute())
        v.picture = m_env.ctx.picturePath(v.picture);
    const settings_forms::BaseInfoSaved saved =
        settings_forms::saveBaseInfo(m_env.ctx.settings, v, m_env.ctx.dataFolder, &ui::pictureSuffix);
    if (!saved.written) {
        m_env.dialogs.message(this, QStringLiteral("失败"), QStringLiteral("保存失败！请关闭软件重试！"), Dialogs::Icon::Critical);
        return;
    }
    // pictureRefusal compares the save's picture result with the name in the box; a non-empty text
    // means the picture was not taken, though the other settings were written.
    const QString refusal = settings_forms::pictureRefusal(saved.picture, edtJiaXiaoPic->text());
    if (!refusal.isEmpty()) {
        // The box keeps the refused name, so the learner sees what was not taken.
        m_env.dialogs.message(this, QStringLiteral("提示"), refusal, Dialogs::Icon::Warning);
        return;
    }
    // On success the box shows the name under which the picture was stored.
    edtJiaXiaoPic->setText(saved.storedPicture);
    message(QStringLiteral("提示"), QStringLiteral("基本设置保存成功!"), false);
}

bool BaseSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Releases on the school radio, the contact field and the learner's school field emit
    // mainBesideRequested; the event still goes on to the widget.
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == rbJiaXiao || watched == edtJiaXiaoLianXiFangShi || watched == edtGeRenSuoZaiJiaXiao))
        emit mainBesideRequested();
    return QWidget::eventFilter(watched, event);
}
