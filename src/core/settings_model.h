#pragma once

#include "settings.h"

#include <QObject>
#include <QString>

// The program's settings, read and written by declared key (settings_keys.h). A value that
// is absent, empty or unreadable reads as the key's declared value: the text "Faile" of an
// unreadable file never reaches a window. Every change is announced, so a window that shows
// a setting can follow it. Readers get typed values only, so that every reader of a key
// follows the one rule declared for it.
class SettingsModel : public QObject
{
    Q_OBJECT
public:
    // BaseSet.Mode: "GeRen" is personal mode, anything else (absent included) school mode.
    enum class Mode { Personal, School };

    explicit SettingsModel(const QString &filePath, QObject *parent = nullptr);

    // The stored text, or the key's declared value when there is none.
    QString text(SettingKey k) const;
    bool flag(SettingKey k) const;
    int number(SettingKey k) const;
    // True when the file holds a non-empty value for the key.
    bool holds(SettingKey k) const { return !read(k).isEmpty(); }

    Mode mode() const;
    bool isPersonalMode() const { return mode() == Mode::Personal; }
    // True only for a stored "JiaXiao": the chart takes the school's own pass line only then.
    bool isSchoolModeStored() const;
    bool writeMode(Mode m);

    bool write(SettingKey k, const QString &value);
    bool writeFlag(SettingKey k, bool on) { return write(k, on ? QStringLiteral("1") : QStringLiteral("0")); }
    bool writeNumber(SettingKey k, int n) { return write(k, QString::number(n)); }

    // Keys named at run time (keys::named): the stored text, empty when none; a flag that is
    // on only when the value is "1"; an invalid key is never written.
    QString text(const NamedKey &k) const;
    bool flagOn(const NamedKey &k) const { return text(k).trimmed() == QLatin1String("1"); }
    bool write(const NamedKey &k, const QString &value);

    // True when Config.ini exists but cannot be read.
    bool isUnreadable() const;
    // The file itself, for the few rules that must tell an unreadable file from an absent key.
    const Settings &file() const { return m_file; }
    const QString &filePath() const { return m_file.filePath(); }

signals:
    void changed(const QString &section, const QString &key);

private:
    // Tests look at the stored text and write keys by name as another program would.
    friend struct SettingsModelTestAccess;
    // The stored text; empty when absent or unreadable.
    QString read(SettingKey k) const;
    QString readSetting(const QString &section, const QString &key) const;
    bool writeSetting(const QString &section, const QString &key, const QString &value);

    Settings m_file;
};
