#include "read_aloud_settings.h"

#include "program_context.h"
#include "settings_keys.h"
#include "settings_model.h"
#include "ui_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

ReadAloudSettings::ReadAloudSettings(WindowEnv &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("ReadAloudSettings"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    auto slider = [this](const char *name, int min, int max, const QString &caption) {
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        s->setRange(min, max);
        s->setPageStep(max > 10 ? 10 : 2);
        s->setMinimumWidth(120);
        ui::setAccessibleName(s, caption);
        return s;
    };
    trckbrLangDuSuDu = slider("trckbrLangDuSuDu", -10, 10, QStringLiteral("朗读语速"));
    trckbrLangDuYinLiang = slider("trckbrLangDuYinLiang", 0, 100, QStringLiteral("朗读音量"));
    lblLangDuSuDu = new QLabel(this);
    lblLangDuSuDu->setObjectName(QStringLiteral("lblLangDuSuDu"));
    lblLangDuYinLiang = new QLabel(this);
    lblLangDuYinLiang->setObjectName(QStringLiteral("lblLangDuYinLiang"));
    auto *speedCaption = new QLabel(QStringLiteral("朗读语速："), this);
    auto *volumeCaption = new QLabel(QStringLiteral("朗读音量："), this);
    speedCaption->setBuddy(trckbrLangDuSuDu);
    volumeCaption->setBuddy(trckbrLangDuYinLiang);
    grid->addWidget(speedCaption, 0, 0);
    grid->addWidget(trckbrLangDuSuDu, 0, 1);
    grid->addWidget(lblLangDuSuDu, 0, 2);
    grid->addWidget(volumeCaption, 1, 0);
    grid->addWidget(trckbrLangDuYinLiang, 1, 1);
    grid->addWidget(lblLangDuYinLiang, 1, 2);
    grid->setColumnStretch(1, 1);
    auto store = [this](SettingKey key) {
        return [this, key](int value) {
            showValues();
            if (!m_loading)
                m_env.ctx.settings.writeNumber(key, value);
        };
    };
    connect(trckbrLangDuSuDu, &QSlider::valueChanged, this, store(keys::LangDuSuDu));
    connect(trckbrLangDuYinLiang, &QSlider::valueChanged, this, store(keys::LangDuYinLiang));
    load();
}

void ReadAloudSettings::load()
{
    m_loading = true;
    const SettingsModel &s = m_env.ctx.settings;
    trckbrLangDuSuDu->setValue(qBound(-10, s.number(keys::LangDuSuDu), 10));
    trckbrLangDuYinLiang->setValue(qBound(0, s.number(keys::LangDuYinLiang), 100));
    m_loading = false;
    showValues();
}

void ReadAloudSettings::showValues()
{
    const int speed = trckbrLangDuSuDu->value();
    lblLangDuSuDu->setText(speed == 0 ? QStringLiteral("正常") : (speed < 0 ? QStringLiteral("慢%1").arg(-speed) : QStringLiteral("快%1").arg(speed)));
    lblLangDuYinLiang->setText(QStringLiteral("%1%").arg(trckbrLangDuYinLiang->value()));
    trckbrLangDuSuDu->setAccessibleDescription(lblLangDuSuDu->text());
    trckbrLangDuYinLiang->setAccessibleDescription(lblLangDuYinLiang->text());
}
