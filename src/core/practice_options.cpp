#include "practice_options.h"

#include "settings_keys.h"
#include "settings_model.h"
#include "text_helpers.h"

namespace {

struct OptionRow
{
    const char *key;
    bool designed;
};

// In the order the window restores them.
constexpr OptionRow optionRows[PracticeOptionCount] = {
    {keys::practice::NoteBook, false},     {keys::practice::AutoAdd, true},       {keys::practice::AutoRemove, true},
    {keys::practice::Tip, false},          {keys::practice::TiShi, false},        {keys::practice::ShowKey, false},
    {keys::practice::ShowRW, false},       {keys::practice::Voice, false},        {keys::practice::VoiceRW, true},
    {keys::practice::VoiceKey, true},      {keys::practice::VoiceOnlyCuo, false}, {keys::practice::VoiceEveryKey, false},
    {keys::practice::AutoNext, false},     {keys::practice::HuanYuanJieGuo, true},
};

constexpr const char *markingKeys[] = {keys::practice::AllMiaoHong, keys::practice::OnlyErrMiaoHong,
                                       keys::practice::BuMiaoHong};

} // namespace

PracticeOptions::PracticeOptions(SettingsModel *settings, QString section)
    : m_settings(settings)
    , m_section(std::move(section))
{
    for (int i = 0; i < PracticeOptionCount; ++i)
        m_on[i] = optionRows[i].designed;
}

const char *PracticeOptions::keyOf(PracticeOption o)
{
    return optionRows[static_cast<int>(o)].key;
}

QString PracticeOptions::nameOf(ExplainMode m)
{
    return ExplainModeNames.at(static_cast<int>(m));
}

QString PracticeOptions::nameOf(AutoNextMode m)
{
    return AutoNextModeNames.at(static_cast<int>(m));
}

QString PracticeOptions::read(const char *key) const
{
    return m_settings ? m_settings->text(keys::named(m_section, QLatin1String(key))) : QString();
}

void PracticeOptions::write(const char *key, const QString &value)
{
    if (m_settings)
        m_settings->write(keys::named(m_section, QLatin1String(key)), value);
}

void PracticeOptions::restore()
{
    using O = PracticeOption;
    auto restoreBox = [&](O o) {
        const bool checked = read(keyOf(o)) != QLatin1String("0");
        if (checked != on(o))
            set(o, checked);
    };
    for (O o : {O::NoteBook, O::AutoAdd, O::AutoRemove, O::Tip})
        restoreBox(o);
    if (const auto m = SelectExplainMode(read(keys::practice::TipMode)); m && static_cast<ExplainMode>(*m) != m_explain)
        setExplainMode(static_cast<ExplainMode>(*m));
    for (O o : {O::TiShi, O::ShowKey, O::ShowRW})
        restoreBox(o);
    // Each marking box is read after the one before it may have written the others.
    for (MarkingMode m : {MarkingMode::Always, MarkingMode::OnlyWrong, MarkingMode::Never})
        if (read(markingKeys[static_cast<int>(m)]) == QLatin1String("1") && m != m_marking)
            setMarkingBox(m, true);
    for (O o : {O::Voice, O::VoiceRW, O::VoiceKey, O::VoiceOnlyCuo, O::VoiceEveryKey, O::AutoNext, O::HuanYuanJieGuo})
        restoreBox(o);
    if (const auto m = SelectAutoNextMode(read(keys::practice::AutoNextMode)); m && static_cast<AutoNextMode>(*m) != m_autoNext)
        setAutoNextMode(static_cast<AutoNextMode>(*m));
}

void PracticeOptions::set(PracticeOption o, bool checked)
{
    m_on[static_cast<int>(o)] = checked;
    write(keyOf(o), checked ? QStringLiteral("1") : QStringLiteral("0"));
    if (o == PracticeOption::VoiceEveryKey && checked && !on(PracticeOption::VoiceKey))
        set(PracticeOption::VoiceKey, true);
}

void PracticeOptions::setExplainMode(ExplainMode m)
{
    m_explain = m;
    write(keys::practice::TipMode, nameOf(m));
}

void PracticeOptions::setAutoNextMode(AutoNextMode m)
{
    m_autoNext = m;
    write(keys::practice::AutoNextMode, nameOf(m));
}

AutoNextMode PracticeOptions::storedAutoNextMode() const
{
    if (!m_settings)
        return m_autoNext;
    const auto m = SelectAutoNextMode(read(keys::practice::AutoNextMode));
    return m ? static_cast<AutoNextMode>(*m) : AutoNextMode::Manual;
}

bool PracticeOptions::setMarkingBox(MarkingMode m, bool checked)
{
    if (!checked)
        return m != m_marking;   // unchecking the chosen one is refused
    if (m != m_marking) {
        m_marking = m;
        writeMarking();
    }
    return true;
}

void PracticeOptions::writeMarking()
{
    for (int i = 0; i < 3; ++i)
        write(markingKeys[i], i == static_cast<int>(m_marking) ? QStringLiteral("1") : QStringLiteral("0"));
}

int PracticeOptions::fontSize(const char *key, int fallback) const
{
    bool ok = false;
    const int n = read(key).trimmed().toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

int PracticeOptions::questionFontSize() const
{
    return fontSize(keys::practice::TiMuFont, 14);
}

int PracticeOptions::explanationFontSize() const
{
    return fontSize(keys::practice::ZhuJieFont, 12);
}

void PracticeOptions::setQuestionFontSize(int size)
{
    write(keys::practice::TiMuFont, QString::number(size));
}

void PracticeOptions::setExplanationFontSize(int size)
{
    write(keys::practice::ZhuJieFont, QString::number(size));
}
