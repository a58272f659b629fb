#include "settings_model.h"

SettingsModel::SettingsModel(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_file(filePath)
{
}

QString SettingsModel::readSetting(const QString &section, const QString &key) const
{
    const QString v = m_file.readSetting(section, key);
    return v == Settings::Failed ? QString() : v;
}

QString SettingsModel::read(SettingKey k) const
{
    return readSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.key));
}

QString SettingsModel::text(SettingKey k) const
{
    const QString v = read(k);
    return v.isEmpty() ? QString::fromUtf8(k.fallback) : v;
}

bool SettingsModel::flag(SettingKey k) const
{
    const QString v = read(k).trimmed();
    return qstrcmp(k.fallback, "1") == 0 ? v != QLatin1String("0") : v == QLatin1String("1");
}

int SettingsModel::number(SettingKey k) const
{
    bool ok = false;
    const int n = read(k).trimmed().toInt(&ok, 10);
    return ok ? n : QByteArray(k.fallback).toInt();
}

SettingsModel::Mode SettingsModel::mode() const
{
    return read(keys::Mode) == QLatin1String("GeRen") ? Mode::Personal : Mode::School;
}

bool SettingsModel::isSchoolModeStored() const
{
    return read(keys::Mode) == QLatin1String("JiaXiao");
}

bool SettingsModel::writeMode(Mode m)
{
    return write(keys::Mode, m == Mode::Personal ? QStringLiteral("GeRen") : QStringLiteral("JiaXiao"));
}

QString SettingsModel::text(const NamedKey &k) const
{
    return k.isValid() ? readSetting(k.section, k.key) : QString();
}

bool SettingsModel::write(const NamedKey &k, const QString &value)
{
    return k.isValid() && writeSetting(k.section, k.key, value);
}

bool SettingsModel::writeSetting(const QString &section, const QString &key, const QString &value)
{
    if (!m_file.writeSetting(section, key, value))
        return false;
    emit changed(section, key);
    return true;
}

bool SettingsModel::write(SettingKey k, const QString &value)
{
    return writeSetting(QString::fromLatin1(k.section), QString::fromLatin1(k.key), value);
}

bool SettingsModel::isUnreadable() const
{
    return m_file.readSetting(QStringLiteral("BaseSet"), QStringLiteral("Mode")) == Settings::Failed;
}
