#include "display_page.h"

#include "display_options.h"
#include "program_context.h"
#include "services.h"
#include "settings_keys.h"
#include "ui_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

DisplayPage::DisplayPage(WindowEnv &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("tsDisplay"));
    auto *layout = new QVBoxLayout(this);

    auto *size = new QGroupBox(QStringLiteral("界面缩放"), this);
    auto *sizeForm = new QFormLayout(size);
    cbbJieMianSuoFang = new QComboBox(size);
    cbbJieMianSuoFang->setObjectName(QStringLiteral("cbbJieMianSuoFang"));
    cbbJieMianSuoFang->addItem(QStringLiteral("跟随系统"), 0);
    for (int percent : display_options::PercentSteps)
        cbbJieMianSuoFang->addItem(QStringLiteral("%1%").arg(percent), percent);
    ui::setAccessibleName(cbbJieMianSuoFang, QStringLiteral("界面缩放"));
    sizeForm->addRow(QStringLiteral("所有窗口放大到："), cbbJieMianSuoFang);
    // The factor a screen allows: beyond it the windows would not fit and the program uses less.
    const QSize pixels = m_env.services.screen->size() * m_env.services.screen->devicePixelRatio();
    lblSuoFangTip = note(QStringLiteral("更改后下次启动软件时生效。本屏幕最大可用 %1%，选得更大时按 %1% 显示。")
                             .arg(display_options::largestPercent(pixels)),
                         size);
    lblSuoFangTip->setObjectName(QStringLiteral("lblSuoFangTip"));
    sizeForm->addRow(lblSuoFangTip);
    layout->addWidget(size);

    auto *contrast = new QGroupBox(QStringLiteral("高对比度"), this);
    auto *contrastForm = new QFormLayout(contrast);
    cbbGaoDuiBi = new QComboBox(contrast);
    cbbGaoDuiBi->setObjectName(QStringLiteral("cbbGaoDuiBi"));
    cbbGaoDuiBi->addItem(QStringLiteral("关闭"), int(display_options::Contrast::Normal));
    cbbGaoDuiBi->addItem(QStringLiteral("白底黑字"), int(display_options::Contrast::BlackOnWhite));
    cbbGaoDuiBi->addItem(QStringLiteral("黑底白字"), int(display_options::Contrast::WhiteOnBlack));
    ui::setAccessibleName(cbbGaoDuiBi, QStringLiteral("高对比度"));
    contrastForm->addRow(QStringLiteral("颜色："), cbbGaoDuiBi);
    lblGaoDuiBiTip = note(QStringLiteral("更改后下次启动软件时生效。答对、答错另有 √、× 标记和文字，焦点有粗边框。"), contrast);
    lblGaoDuiBiTip->setObjectName(QStringLiteral("lblGaoDuiBiTip"));
    contrastForm->addRow(lblGaoDuiBiTip);
    layout->addWidget(contrast);
    layout->addStretch(1);

    load();
    connect(cbbJieMianSuoFang, &QComboBox::currentIndexChanged, this, &DisplayPage::store);
    connect(cbbGaoDuiBi, &QComboBox::currentIndexChanged, this, &DisplayPage::store);
}

void DisplayPage::load()
{
    m_loading = true;
    const SettingsModel &s = m_env.ctx.settings;
    const int percent = display_options::parsePercent(s.text(keys::JieMianSuoFang));
    // A stored value between the steps shows as the next step below it.
    int index = 0;
    for (int i = 1; i < cbbJieMianSuoFang->count(); ++i)
        if (percent >= cbbJieMianSuoFang->itemData(i).toInt())
            index = i;
    cbbJieMianSuoFang->setCurrentIndex(index);
    cbbGaoDuiBi->setCurrentIndex(
        cbbGaoDuiBi->findData(int(display_options::parseContrast(s.text(keys::GaoDuiBi)))));
    m_loading = false;
}

void DisplayPage::store()
{
    if (m_loading)
        return;
    SettingsModel &s = m_env.ctx.settings;
    const int percent = cbbJieMianSuoFang->currentData().toInt();
    s.write(keys::JieMianSuoFang, percent ? QString::number(percent) : QString());
    s.writeNumber(keys::GaoDuiBi, cbbGaoDuiBi->currentData().toInt());
}
