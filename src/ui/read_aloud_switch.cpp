#include "read_aloud_switch.h"

#include "keyboard_schemes.h"
#include "settings_keys.h"
#include "settings_model.h"
#include "speech.h"
#include "ui_helpers.h"

#include <QPushButton>

ReadAloudSwitch::ReadAloudSwitch(QWidget *parent, Speaker &speaker, SettingsModel &settings)
    : QObject(parent)
    , m_speaker(speaker)
    , m_settings(settings)
{
    button = new QPushButton(QStringLiteral("朗读"), parent);
    button->setObjectName(QStringLiteral("btnLangDu"));
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);   // the keys stay with the answers
    ui::setAccessibleName(button, QStringLiteral("朗读"));
    button->setEnabled(false);
    connect(button, &QPushButton::toggled, this, [this](bool on) {
        button->setText(on ? QStringLiteral("朗读：开") : QStringLiteral("朗读：关"));
        reader.setOn(on);
        if (button->isEnabled())
            m_settings.writeFlag(keys::LangDuKaiQi, on);
    });
    button->setText(QStringLiteral("朗读：关"));
    connect(&reader, &ReadAloud::sayRequested, this, &ReadAloudSwitch::say);
    connect(&reader, &ReadAloud::stopRequested, this, [this] { m_speaker.stop(); });
    connect(&m_speaker, &Speaker::availabilityChanged, this, &ReadAloudSwitch::showAvailability);
}

void ReadAloudSwitch::prepare()
{
    m_speaker.prepare();
    showAvailability();
}

void ReadAloudSwitch::showAvailability()
{
    const bool available = m_speaker.availability() == Speaker::Availability::Available;
    button->setEnabled(available);
    if (available) {
        const QString scheme = QString::number(m_settings.number(keys::FangAn));
        using R = keyboard_schemes::ReadingCommand;
        QStringList keysText;
        for (auto [command, what] : {std::pair{R::Toggle, "开关"}, {R::Repeat, "重读题目"}, {R::Explanation, "读题解"}}) {
            const QString name = keyboard_schemes::readingKeyName(scheme, command, m_settings);
            if (!name.isEmpty())
                keysText << QString::fromUtf8(what) + u'：' + name;
        }
        button->setToolTip(QStringLiteral("显示题目时读出题目和选项，答题后读出结果")
                           + (keysText.isEmpty() ? QString() : u'（' + keysText.join(u'，') + u'）'));
        button->setChecked(m_settings.flag(keys::LangDuKaiQi));
    } else {
        button->setChecked(false);
        button->setToolTip(m_speaker.availability() == Speaker::Availability::Unavailable
                               ? m_speaker.unavailableReason()
                               : QStringLiteral("正在连接语音朗读服务……"));
    }
    button->setAccessibleDescription(button->toolTip());
}

bool ReadAloudSwitch::handleKey(int virtualKey)
{
    using R = keyboard_schemes::ReadingCommand;
    switch (keyboard_schemes::readingCommandOf(QString::number(m_settings.number(keys::FangAn)), virtualKey, m_settings)) {
    case R::Toggle:
        if (button->isEnabled())
            button->toggle();
        return true;
    case R::Repeat:
        reader.repeat();
        return true;
    case R::Explanation:
        reader.readExplanation();
        return true;
    case R::None:
        break;
    }
    return false;
}

void ReadAloudSwitch::stop()
{
    reader.clear();
}

void ReadAloudSwitch::say(const QString &text)
{
    m_speaker.setRateAndVolume(m_settings.number(keys::LangDuSuDu), m_settings.number(keys::LangDuYinLiang));
    m_speaker.say(text);
}
