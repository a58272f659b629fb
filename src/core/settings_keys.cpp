#include "settings_keys.h"

#include "bank.h"

#include <QStringList>

namespace keys {

namespace {

template <std::size_t N>
bool oneOf(const QString &name, const char *const (&names)[N])
{
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool practiceName(const QString &tag, const QString &key)
{
    if (oneOf(key, practice::AllOptions))
        return true;
    if (key == QLatin1String(practice::ZhangJie))
        return tag == QLatin1String(practice::ZhangJiePage);
    // "<bank code>Process" for a bank of the bank table.
    const QString suffix = practice::processKey(QString());
    return key.endsWith(suffix) && findBank(key.chopped(suffix.size())) != nullptr;
}

bool shortKeyName(const QString &key)
{
    for (const SettingKey &k : {KeyA, KeyB, KeyC, KeyD, KeyDui, KeyCuo, KeyShangTi, KeyXiaTi, KeyJiaoJuan, KeyDiYiTi, KeyDi41Ti,
                                KeyZuiHouTi, KeyWeiDa, KeyQueRenJiaoJuan, KeyQueRenKaiShi, KeyLangDu, KeyChongDu, KeyDuTiJie})
        if (key == QLatin1String(k.key))
            return true;
    return false;
}

} // namespace

NamedKey named(const QString &section, const QString &key)
{
    const bool known = oneOf(section, practice::AllTags) ? practiceName(section, key)
                                                         : section == QLatin1String(ShortKeySection) && shortKeyName(key);
    return known ? NamedKey{section, key} : NamedKey{};
}

} // namespace keys
