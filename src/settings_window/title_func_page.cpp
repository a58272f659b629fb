/*
 * Builds the "功能-标题设置" page and reacts to each of its controls. Loading happens in two steps: load
 * sets the mode-dependent title, start-window, module, display and pass-line controls, and
 * loadOptions sets the rest. Some slots write their setting to the settings model at once
 * (start-window buttons, notebook rule, display choice, pass line and its mode). Others only emit
 * a signal that TfrmSet passes on to the other windows. The remaining options reach the settings
 * only through values() when "保存设置" is pressed. m_school, set by load, decides whether the
 * text-bar and pass-line controls may be enabled afterwards, and m_loading silences the module
 * warning while load sets the boxes.
 */
#include "title_func_page.h"

#include "dialogs.h"
#include "program_context.h"
#include "settings_forms.h"
#include "fonts.h"
#include "text_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The object name goes through QLatin1String, so the names passed here must be Latin-1; all of
// them on this page are ASCII.
QCheckBox *box(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QRadioButton *radio(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// The values set while building (title, scroll text, slider at 25, every module checked, first
// radio choices) are only starting states; load and loadOptions replace them from the settings.
TitleFuncPage::TitleFuncPage(WindowEnv &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("tsTitleFunc"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(6, 4, 6, 4);

    auto *titleRow = new QHBoxLayout;
    auto *titleLabel = new QLabel(QStringLiteral("软件标题："), this);
    edtSoftTitle = new QLineEdit(QStringLiteral("Dravenko"), this);
    edtSoftTitle->setObjectName(QStringLiteral("edtSoftTitle"));
    titleLabel->setBuddy(edtSoftTitle);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(edtSoftTitle);
    layout->addLayout(titleRow);
    // textChanged also fires for setText, so load's title reaches the other windows through
    // softTitleChanged without a keystroke.
    connect(edtSoftTitle, &QLineEdit::textChanged, this, &TitleFuncPage::edtSoftTitleChange);

    grpBtnSet = new QGroupBox(QStringLiteral("选择驾照类型-设置"), this);
    auto *bar = new QGridLayout(grpBtnSet);
    chkSetJZSM = box(QStringLiteral("隐藏【驾照说明】按钮"), "chkSetJZSM", grpBtnSet);
    chkSetSet = box(QStringLiteral("隐藏【设置】按钮"), "chkSetSet", grpBtnSet);
    chkSetText = box(QStringLiteral("原【驾照说明】【设置】按钮位置【显示为文字】"), "chkSetText", grpBtnSet);
    // DefaultScrollText stays in the box when the stored ScrollText is empty, because load then
    // puts the box's own text back.
    edtButtonText = new QLineEdit(settings_forms::DefaultScrollText, grpBtnSet);
    edtButtonText->setObjectName(QStringLiteral("edtButtonText"));
    edtButtonText->setAccessibleName(QStringLiteral("滚动文字"));
    edtButtonText->setMinimumHeight(22);
    lblScrollSpeed = new QLabel(QStringLiteral("字幕滚动速度："), grpBtnSet);
    trckbrScrollText = new QSlider(Qt::Horizontal, grpBtnSet);
    trckbrScrollText->setObjectName(QStringLiteral("trckbrScrollText"));
    // The middle of 0 … 50 is 25, the design place that TfrmSet::applyToWindows treats as "not
    // moved".
    trckbrScrollText->setRange(0, 50);
    trckbrScrollText->setValue(25);
    lblScrollSpeed->setBuddy(trckbrScrollText);
    bar->addWidget(chkSetJZSM, 0, 0);
    bar->addWidget(chkSetSet, 0, 1);
    bar->addWidget(chkSetText, 1, 0, 1, 2);
    bar->addWidget(edtButtonText, 2, 0, 1, 2);
    bar->addWidget(lblScrollSpeed, 3, 0);
    bar->addWidget(trckbrScrollText, 3, 1);
    layout->addWidget(grpBtnSet);
    // toggled fires for programmatic setChecked as well, so changes made by load and by
    // chkSetTextClick also write HideHelpBtn and HideSetBtn, but only when a box's state really
    // changes.
    connect(chkSetJZSM, &QCheckBox::toggled, this, &TitleFuncPage::chkSetJZSMClick);
    connect(chkSetSet, &QCheckBox::toggled, this, &TitleFuncPage::chkSetSetClick);
    connect(chkSetText, &QCheckBox::toggled, this, &TitleFuncPage::chkSetTextClick);
    connect(edtButtonText, &QLineEdit::textChanged, this, &TitleFuncPage::scrollTextChanged);
    connect(trckbrScrollText, &QSlider::valueChanged, this, &TitleFuncPage::trckbrScrollTextChange);

    grpModules = new QGroupBox(QStringLiteral("功能模块(仅驾校模式下有效)"), this);
    auto *modules = new QGridLayout(grpModules);
    const char *names[] = {"chkHideZhangJieLianXi", "chkHideShunXuLianXi", "chkHideSuiJiLianXi",
                           "chkHideZhuanXiangLianXi", "chkHideMoNiKaoShi", "chkHideCuoTiQiangHua"};
    const char *captions[] = {"【章节练习】", "【顺序练习】", "【随机练习】", "【专项练习】", "【模拟考试】", "【错题强化】"};
    // i / 4 and i % 4 place boxes 0–3 in row 0 and boxes 4 and 5 in row 1, columns 0 and 1;
    // "【智能复习】" takes row 1, column 3 below.
    for (int i = 0; i < 6; ++i) {
        moduleBoxes[i] = box(QString::fromUtf8(captions[i]), names[i], grpModules);
        moduleBoxes[i]->setChecked(true);
        modules->addWidget(moduleBoxes[i], i / 4, i % 4);
        // The index is captured so moduleClick knows which box to turn back on when the choice is
        // refused.
        connect(moduleBoxes[i], &QCheckBox::toggled, this, [this, i] { moduleClick(i); });
    }
    chkHideZhiNengFuXi = box(QStringLiteral("【智能复习】"), "chkHideZhiNengFuXi", grpModules);
    chkHideZhiNengFuXi->setChecked(true);
    modules->addWidget(chkHideZhiNengFuXi, 1, 3);
    connect(chkHideZhiNengFuXi, &QCheckBox::toggled, this, &TitleFuncPage::chkHideZhiNengFuXiClick);
    layout->addWidget(grpModules);

    // Beside "题库包含地方题" below (the page has no room for a row of its own); the two
    // choices exclude each other inside it.
    auto *notebookRule = new QWidget(this);
    notebookRule->setObjectName(QStringLiteral("pnlCuoTiYiChu"));
    auto *ruleRow = new QHBoxLayout(notebookRule);
    ruleRow->setContentsMargins(0, 0, 0, 0);
    ruleRow->addWidget(new QLabel(QStringLiteral("错题移出规则："), notebookRule));
    rbDaDuiYiCi = radio(QStringLiteral("答对一次即移出"), keys::CuoTiYiChuDaDui, notebookRule);
    rbJiLaoHou = radio(QStringLiteral("记牢后移出"), keys::CuoTiYiChuJiLao, notebookRule);
    rbDaDuiYiCi->setChecked(true);
    // clicked, not toggled: only a user's click stores the rule, while loadOptions' setChecked
    // writes nothing back.
    for (QRadioButton *b : {rbDaDuiYiCi, rbJiLaoHou}) {
        ruleRow->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TitleFuncPage::rbCuoTiYiChuClick);
    }
    ruleRow->addStretch();

    grpDisplay = new QGroupBox(QStringLiteral("学习统计-驾校信息设置(仅驾校模式下有效)"), this);
    auto *display = new QGridLayout(grpDisplay);
    chkXianShiXueXiTongJiXinXi = box(QStringLiteral("显示学习统计信息和显示最近十次成绩柱状图"), "chkXianShiXueXiTongJiXinXi", grpDisplay);
    chkXianShiJiaXiaoPic = box(QStringLiteral("显示驾校图片和驾校简介文字"), "chkXianShiJiaXiaoPic", grpDisplay);
    chkXianShiXueXiTongJiXinXi->setChecked(true);
    // clicked keeps setDisplayChoice's own setChecked calls from re-entering these slots and
    // rewriting ShowJiaXiaoInfo.
    connect(chkXianShiXueXiTongJiXinXi, &QCheckBox::clicked, this, &TitleFuncPage::chkXianShiXueXiTongJiXinXiClick);
    connect(chkXianShiJiaXiaoPic, &QCheckBox::clicked, this, &TitleFuncPage::chkXianShiJiaXiaoPicClick);
    auto *passLabel = new QLabel(QStringLiteral("及格分数线："), grpDisplay);
    rbYuKao = radio(QStringLiteral("预考："), "rbYuKao", grpDisplay);
    edtJiGeXian = new QLineEdit(grpDisplay);
    edtJiGeXian->setObjectName(QStringLiteral("edtJiGeXian"));
    edtJiGeXian->setAccessibleName(QStringLiteral("及格分数线"));
    // The filter refuses every key but digits and editing keys before the box sees it.
    edtJiGeXian->installEventFilter(this);
    rbZhengShiKaoShi = radio(QStringLiteral("正式考试：90 分"), "rbZhengShiKaoShi", grpDisplay);
    rbYuKao->setChecked(true);
    // textChanged also runs for load's setText, so a loaded value passes through readPassLine like
    // typed input.
    connect(edtJiGeXian, &QLineEdit::textChanged, this, &TitleFuncPage::edtJiGeXianChange);
    // clicked, so load's setChecked on these buttons never writes JiGeXianMode.
    for (QRadioButton *b : {rbYuKao, rbZhengShiKaoShi})
        connect(b, &QRadioButton::clicked, this, &TitleFuncPage::rbYuKaoClick);
    display->addWidget(chkXianShiXueXiTongJiXinXi, 0, 0, 1, 4);
    display->addWidget(chkXianShiJiaXiaoPic, 1, 0, 1, 4);
    display->addWidget(passLabel, 2, 0);
    display->addWidget(rbYuKao, 2, 1);
    display->addWidget(edtJiGeXian, 2, 2);
    display->addWidget(new QLabel(QStringLiteral("分"), grpDisplay), 2, 3);
    display->addWidget(rbZhengShiKaoShi, 3, 1, 1, 3);
    layout->addWidget(grpDisplay);

    auto *exam = new QGroupBox(QStringLiteral("模拟考试模式"), this);
    auto *examLayout = new QGridLayout(exam);
    rbTestModeNew = radio(QStringLiteral("新模式"), "rbTestModeNew", exam);
    rbTestModeOld = radio(QStringLiteral("旧模式"), "rbTestModeOld", exam);
    rbTestModeNew->setChecked(true);
    lblTestModeNote = new QLabel(exam);
    lblTestModeNote->setObjectName(QStringLiteral("lblTestModeNote"));
    lblTestModeNote->setWordWrap(true);
    lblTestModeNote->setFont(pixelFont("宋体", 11));
    // Four line spacings of the 11-pixel font keep room for a four-line note, whichever mode is
    // shown.
    lblTestModeNote->setMinimumHeight(lblTestModeNote->fontMetrics().lineSpacing() * 4);
    // Matches rbTestModeNew being checked just above; the toggled connections come after, so this
    // first note is set by hand.
    showTestModeNote(true);
    // toggled fires for the button going on and for the one going off, so each switch runs
    // rbTestModeClick twice, and loadOptions' setChecked triggers it too.
    for (QRadioButton *b : {rbTestModeNew, rbTestModeOld})
        connect(b, &QRadioButton::toggled, this, &TitleFuncPage::rbTestModeClick);
    examLayout->addWidget(rbTestModeNew, 0, 0);
    examLayout->addWidget(rbTestModeOld, 0, 1);
    examLayout->addWidget(lblTestModeNote, 1, 0, 1, 2);
    layout->addWidget(exam);
    // The page is as high as the fixed window allows: the groups' rows sit closer than the
    // style's spacing, so that every line of the exam-mode note keeps its room.
    for (QGroupBox *g : {grpBtnSet, grpModules, grpDisplay, exam}) {
        // The cast holds because each of these four groups was given a QGridLayout when it was
        // built above.
        auto *grid = static_cast<QGridLayout *>(g->layout());
        grid->setVerticalSpacing(2);
        grid->setContentsMargins(8, 4, 8, 4);
    }

    auto *options = new QGridLayout;
    auto *tabRow = new QHBoxLayout;
    tabRow->addWidget(new QLabel(QStringLiteral("显示-科目二、三、相关知识-项目 "), this));
    chkKM2 = box(QStringLiteral("科目二"), "chkKM2", this);
    chkKM3 = box(QStringLiteral("科目三"), "chkKM3", this);
    chkXGZS = box(QStringLiteral("相关知识"), "chkXGZS", this);
    for (QCheckBox *b : {chkKM2, chkKM3, chkXGZS}) {
        b->setChecked(true);
        tabRow->addWidget(b);
    }
    layout->addLayout(tabRow);
    chkChongKao = box(QStringLiteral("模拟考试显示【重考】按钮"), "chkChongKao", this);
    chkXuanXiangLuanXu = box(QStringLiteral("模拟考试选择题选项打乱顺序（正式考试时打乱顺序）"), "chkXuanXiangLuanXu", this);
    chkSuoDingSheZhi = box(QStringLiteral("隐藏学习页面设置选项"), "chkSuoDingSheZhi", this);
    chkDiFangTi = box(QStringLiteral("题库包含地方题"), "chkDiFangTi", this);
    chkQingKongXueXiJiLu = box(QStringLiteral("打开软件后自动清空学习记录"), "chkQingKongXueXiJiLu", this);
    chkQingKongQiangHuaLianXi = box(QStringLiteral("打开软件后自动清空强化练习"), "chkQingKongQiangHuaLianXi", this);
    // These two boxes show the "需要重启软件生效" note from eventFilter when clicked.
    chkDiFangTi->installEventFilter(this);
    chkQingKongQiangHuaLianXi->installEventFilter(this);
    options->addWidget(chkChongKao, 0, 0);
    options->addWidget(chkSuoDingSheZhi, 0, 1);
    options->addWidget(chkXuanXiangLuanXu, 1, 0, 1, 2);
    auto *localAndNotebook = new QHBoxLayout;
    localAndNotebook->addWidget(chkDiFangTi);
    localAndNotebook->addSpacing(12);
    localAndNotebook->addWidget(notebookRule);
    localAndNotebook->addStretch();
    options->addLayout(localAndNotebook, 2, 0, 1, 2);
    options->addWidget(chkQingKongXueXiJiLu, 3, 0);
    options->addWidget(chkQingKongQiangHuaLianXi, 3, 1);
    layout->addLayout(options);

    auto *last = new QHBoxLayout;
    auto *km4Label = new QLabel(QStringLiteral("科目四 按钮名称："), this);
    edtKM4MingCheng = new QLineEdit(QStringLiteral("科目四"), this);
    edtKM4MingCheng->setObjectName(QStringLiteral("edtKM4MingCheng"));
    km4Label->setBuddy(edtKM4MingCheng);
    btnSaveTitleFunc = new QPushButton(QStringLiteral("保存设置"), this);
    btnSaveTitleFunc->setObjectName(QStringLiteral("btnSaveTitleFunc"));
    connect(btnSaveTitleFunc, &QPushButton::clicked, this, &TitleFuncPage::btnSaveTitleFuncClick);
    last->addWidget(km4Label);
    last->addWidget(edtKM4MingCheng);
    last->addStretch();
    last->addWidget(btnSaveTitleFunc);
    layout->addLayout(last);
}

// Used by load and by TfrmSet's school-edit handler.
void TitleFuncPage::setScrollText(const QString &text)
{
    edtButtonText->setText(text);
    // A line edit keeps its cursor at the end of a set text and scrolls there.
    edtButtonText->setCursorPosition(0);
}

// m_school is stored first, because setDisplayChoice below and later slots (chkSetTextClick) read
// it.
void TitleFuncPage::load(bool school)
{
    const SettingsModel &s = m_env.ctx.settings;
    m_school = school;
    edtSoftTitle->setText(s.text(keys::SoftTitle));
    // A disabled group disables its children whatever their own flag, so in personal mode none of
    // these three groups can be edited.
    grpBtnSet->setEnabled(school);
    grpModules->setEnabled(school);
    grpDisplay->setEnabled(school);
    if (school) {
        // An empty stored text keeps whatever the box holds, at first DefaultScrollText.
        setScrollText(s.read(keys::ScrollText).isEmpty() ? edtButtonText->text() : s.read(keys::ScrollText));
        trckbrScrollText->setValue(s.number(keys::ScrollV));
        // Only the exact text "1" turns the text bar on; an empty or any other value leaves it
        // off.
        const bool textBar = s.read(keys::SetBarShowText) == QLatin1String("1");
        chkSetText->setChecked(textBar);
        chkSetText->setEnabled(true);
        // The text bar takes the place of both buttons, so with it on both hide boxes are forced
        // off and locked.
        chkSetJZSM->setChecked(!textBar && s.read(keys::HideHelpBtn) == QLatin1String("1"));
        chkSetSet->setChecked(!textBar && s.read(keys::HideSetBtn) == QLatin1String("1"));
        chkSetJZSM->setEnabled(!textBar);
        chkSetSet->setEnabled(!textBar);
        for (QWidget *w : {static_cast<QWidget *>(edtButtonText), static_cast<QWidget *>(lblScrollSpeed),
                           static_cast<QWidget *>(trckbrScrollText)})
            w->setEnabled(textBar);
        // The same rule as the main window's: a module is offered unless its key says "0".
        const SettingKey moduleKeys[] = {keys::ZhangJieBtn, keys::ShunXuBtn, keys::SuiJiBtn, keys::ZhuanXiangBtn, keys::MoNiBtn, keys::CuoTiBtn};
        // Each setChecked below runs moduleClick; m_loading makes a refused all-off set restore a
        // box without a message.
        m_loading = true;
        for (int i = 0; i < 6; ++i)
            moduleBoxes[i]->setChecked(s.flag(moduleKeys[i]));
        m_loading = false;
        for (QCheckBox *b : moduleBoxes)
            b->setEnabled(true);
        chkHideZhiNengFuXi->setChecked(s.flag(keys::ZhiNengFuXiBtn));
        chkHideZhiNengFuXi->setEnabled(true);
        rbYuKao->setChecked(s.read(keys::JiGeXianMode) == QLatin1String("rbYuKao"));
        // Any stored value other than "rbYuKao", empty included, selects "正式考试：90 分".
        rbZhengShiKaoShi->setChecked(s.read(keys::JiGeXianMode) != QLatin1String("rbYuKao"));
        // A stored value the box would refuse is never put to the learner at start.
        edtJiGeXian->setText(settings_forms::passLineToLoad(s.read(keys::JiGeXian)));
        // ShowJiaXiaoInfo "1" means picture and introduction; any other value means statistics. So
        // "1" passes false and shows the picture box.
        setDisplayChoice(s.read(keys::ShowJiaXiaoInfo) != QLatin1String("1"));
    } else {
        // Since these boxes act on toggled, unchecking a box that was on writes false for its hide
        // key and emits the matching signal.
        for (QCheckBox *b : {chkSetText, chkSetJZSM, chkSetSet}) {
            b->setChecked(false);
            b->setEnabled(false);
        }
        for (QCheckBox *b : moduleBoxes) {
            b->setChecked(true);
            b->setEnabled(false);
        }
        chkHideZhiNengFuXi->setChecked(true);
        chkHideZhiNengFuXi->setEnabled(false);
        rbYuKao->setChecked(true);
        // Loading 95 acts like typing it: personal mode stores its pass line.
        edtJiGeXian->setText(QStringLiteral("95"));
        // With m_school false, setDisplayChoice leaves the pass-line controls disabled even though
        // statistics are chosen.
        setDisplayChoice(true);
    }
}

// Each key has its own rule for an empty or unknown value. Shuffle is on only for "1". Local
// questions are on when OldArea is empty or equals Area. Retake is on when empty or "1". The
// setOrNot boxes are on for anything but empty or "0". The old exam mode is chosen only by "0", so
// empty gives the new one.
void TitleFuncPage::loadOptions()
{
    const SettingsModel &s = m_env.ctx.settings;
    chkXuanXiangLuanXu->setEnabled(true);
    chkXuanXiangLuanXu->setChecked(s.read(keys::XuanXiangLuanXu) == QLatin1String("1"));
    const QString oldArea = s.read(keys::OldArea);
    chkDiFangTi->setChecked(oldArea.isEmpty() || oldArea == s.read(keys::Area));
    const QString retake = s.read(keys::XianShiChongKao);
    chkChongKao->setChecked(retake.isEmpty() || retake == QLatin1String("1"));
    auto setOrNot = [&](QCheckBox *b, SettingKey k) {
        const QString v = s.read(k);
        b->setChecked(!v.isEmpty() && v != QLatin1String("0"));
    };
    setOrNot(chkQingKongXueXiJiLu, keys::QingKongXueXiJiLu);
    setOrNot(chkQingKongQiangHuaLianXi, keys::QingKongQiangHuaLianXi);
    setOrNot(chkSuoDingSheZhi, keys::SuoDingSheZhi);
    const bool untilLearned = s.read(keys::CuoTiYiChu) == QLatin1String(keys::CuoTiYiChuJiLao);
    rbJiLaoHou->setChecked(untilLearned);
    rbDaDuiYiCi->setChecked(!untilLearned);
    const QString testMode = s.read(keys::TestMode);
    if (testMode == QLatin1String("0"))
        rbTestModeOld->setChecked(true);
    else
        rbTestModeNew->setChecked(true);
    chkKM2->setChecked(s.flag(keys::ChkKM2));
    chkKM3->setChecked(s.flag(keys::ChkKM3));
    chkXGZS->setChecked(s.flag(keys::ChkXGZS));
    edtKM4MingCheng->setText(s.text(keys::KM4Title));
}

// Index order follows moduleBoxes, the same order as the module keys in load.
std::array<bool, 6> TitleFuncPage::modules() const
{
    std::array<bool, 6> shown{};
    for (int i = 0; i < 6; ++i)
        shown[i] = moduleBoxes[i]->isChecked();
    return shown;
}

// The pass line, its mode, the display choice and the notebook rule are not gathered here; their
// slots store them as they change.
settings_forms::TitleFuncValues TitleFuncPage::values() const
{
    settings_forms::TitleFuncValues v;
    v.softTitle = edtSoftTitle->text();
    v.hideHelp = chkSetJZSM->isChecked();
    v.hideSet = chkSetSet->isChecked();
    v.textBar = chkSetText->isChecked();
    v.scrollText = edtButtonText->text();
    v.scrollSpeed = trckbrScrollText->value();
    v.modules = modules();
    v.reviewModule = chkHideZhiNengFuXi->isChecked();
    v.shuffle = chkXuanXiangLuanXu->isChecked();
    v.newTestMode = rbTestModeNew->isChecked();
    v.showStatistics = chkXianShiXueXiTongJiXinXi->isChecked();
    v.localQuestions = chkDiFangTi->isChecked();
    v.retake = chkChongKao->isChecked();
    v.clearRecords = chkQingKongXueXiJiLu->isChecked();
    v.clearNotebook = chkQingKongQiangHuaLianXi->isChecked();
    v.lockPractice = chkSuoDingSheZhi->isChecked();
    v.studyTabs = {chkKM2->isChecked(), chkKM3->isChecked(), chkXGZS->isChecked()};
    v.km4Title = edtKM4MingCheng->text();
    return v;
}

void TitleFuncPage::edtSoftTitleChange()
{
    emit softTitleChanged(edtSoftTitle->text());
}

void TitleFuncPage::chkSetJZSMClick()
{
    m_env.ctx.settings.writeFlag(keys::HideHelpBtn, chkSetJZSM->isChecked());
    emit startButtonsChanged(chkSetJZSM->isChecked(), chkSetSet->isChecked());
}

void TitleFuncPage::chkSetSetClick()
{
    m_env.ctx.settings.writeFlag(keys::HideSetBtn, chkSetSet->isChecked());
    emit startButtonsChanged(chkSetJZSM->isChecked(), chkSetSet->isChecked());
}

// In school mode, turning the text bar on unchecks both hide boxes, whose toggled slots then write
// false flags and emit startButtonsChanged before textBarChanged goes out. In personal mode only
// the signal is sent, with inFront false.
void TitleFuncPage::chkSetTextClick()
{
    const bool text = chkSetText->isChecked();
    if (m_school) {
        for (QWidget *w : {static_cast<QWidget *>(edtButtonText), static_cast<QWidget *>(lblScrollSpeed),
                           static_cast<QWidget *>(trckbrScrollText)})
            w->setEnabled(text);
        chkSetJZSM->setEnabled(!text);
        chkSetSet->setEnabled(!text);
        if (text) {
            chkSetJZSM->setChecked(false);
            chkSetSet->setChecked(false);
        }
    }
    emit textBarChanged(text, m_school && text, edtButtonText->text());
}

void TitleFuncPage::trckbrScrollTextChange(int position)
{
    emit scrollSpeedChanged(position);
}

// If a user unchecks the only checked module, ArrangeModeButtons returns false and the box is
// checked again with its signals blocked, so this slot does not run a second time. The message
// follows, and modulesChanged then carries the restored set.
void TitleFuncPage::moduleClick(int index)
{
    if (!ArrangeModeButtons(modules())) {
        // The blocker lasts to the end of this block, so only the re-check is silenced.
        QSignalBlocker block(moduleBoxes[index]);
        moduleBoxes[index]->setChecked(true);
        // Loading a file that switches every module off keeps the last one without a word.
        if (!m_loading)
            m_env.dialogs.message(this, QStringLiteral("提示"), QStringLiteral("至少要选择一个模块！"), Dialogs::Icon::Information);
    }
    emit modulesChanged(modules());
}

void TitleFuncPage::chkHideZhiNengFuXiClick()
{
    emit reviewModuleChanged(chkHideZhiNengFuXi->isChecked());
}

void TitleFuncPage::rbCuoTiYiChuClick()
{
    m_env.ctx.settings.write(keys::CuoTiYiChu, QLatin1String(rbJiLaoHou->isChecked() ? keys::CuoTiYiChuJiLao : keys::CuoTiYiChuDaDui));
}

// The two display boxes always end up opposite. The pass line is editable only with statistics
// shown in school mode.
void TitleFuncPage::setDisplayChoice(bool statistics)
{
    chkXianShiXueXiTongJiXinXi->setChecked(statistics);
    chkXianShiJiaXiaoPic->setChecked(!statistics);
    setPassLineEnabled(statistics && m_school);
}

void TitleFuncPage::setPassLineEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(edtJiGeXian), static_cast<QWidget *>(rbYuKao),
                       static_cast<QWidget *>(rbZhengShiKaoShi)})
        w->setEnabled(enabled);
}

// "0" for statistics, the same encoding load reads at ShowJiaXiaoInfo.
void TitleFuncPage::chkXianShiXueXiTongJiXinXiClick()
{
    setDisplayChoice(chkXianShiXueXiTongJiXinXi->isChecked());
    m_env.ctx.settings.write(keys::ShowJiaXiaoInfo, chkXianShiXueXiTongJiXinXi->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
}

// Unchecking the picture box shows statistics, so it stores "0", just as checking the statistics
// box does.
void TitleFuncPage::chkXianShiJiaXiaoPicClick()
{
    setDisplayChoice(!chkXianShiJiaXiaoPic->isChecked());
    m_env.ctx.settings.write(keys::ShowJiaXiaoInfo, chkXianShiJiaXiaoPic->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Store writes the number and OutOfRange shows PassLineRangeMessage without writing; any other
// kind of input changes nothing.
void TitleFuncPage::edtJiGeXianChange()
{
    const settings_forms::PassLineInput input = settings_forms::readPassLine(edtJiGeXian->text());
    if (input.kind == settings_forms::PassLineInput::Store)
        m_env.ctx.settings.writeNumber(keys::JiGeXian, input.value);
    else if (input.kind == settings_forms::PassLineInput::OutOfRange)
        m_env.dialogs.message(this, QStringLiteral("错误"), settings_forms::PassLineRangeMessage, Dialogs::Icon::Critical);
}

void TitleFuncPage::rbYuKaoClick()
{
    m_env.ctx.settings.write(keys::JiGeXianMode, rbYuKao->isChecked() ? QStringLiteral("rbYuKao") : QStringLiteral("rbZhengShiKaoShi"));
}

void TitleFuncPage::rbTestModeClick()
{
    const bool newMode = rbTestModeNew->isChecked();
    showTestModeNote(newMode);
    emit examModeChanged(newMode);
}

void TitleFuncPage::showTestModeNote(bool newMode)
{
    // The note's lines are kept with carriage returns; a label breaks lines at line feeds.
    QString note = settings_forms::testModeNote(newMode);
    lblTestModeNote->setText(note.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// Only the values() options are saved here; the setting stays as it was on screen when saving
// fails, and the page does not reload.
void TitleFuncPage::btnSaveTitleFuncClick()
{
    if (!settings_forms::saveTitleFunc(m_env.ctx.settings, values())) {
        m_env.dialogs.message(this, QStringLiteral("错误"), QStringLiteral("保存失败！请关闭软件重试！"), Dialogs::Icon::Critical);
        return;
    }
    m_env.dialogs.message(this, QStringLiteral("提示"), QStringLiteral("标题-功能 设置保存成功!"), Dialogs::Icon::Information);
}

// Keys allowed in the pass-line box are Backspace, keys that carry no text, and a single character
// 0–9. Typing "7" passes, while "a" or a multi-character input is refused with a message and
// swallowed by returning true.
bool TitleFuncPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtJiGeXian && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool allowed = key->key() == Qt::Key_Backspace || text.isEmpty()
            || (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
        if (!allowed) {
            m_env.dialogs.message(this, QStringLiteral("错误"), QStringLiteral("只能输入数字！"), Dialogs::Icon::Critical);
            return true;
        }
    }
    // The note appears on any mouse release over the two boxes, but the event is still passed on,
    // so the box toggles as usual.
    if (event->type() == QEvent::MouseButtonRelease && (watched == chkDiFangTi || watched == chkQingKongQiangHuaLianXi))
        m_env.dialogs.message(this, QStringLiteral("需要重启软件生效"), QStringLiteral("此设置需要重新打开软件生效！"),
                              Dialogs::Icon::Information);
    return QWidget::eventFilter(watched, event);
}
