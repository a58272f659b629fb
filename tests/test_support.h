#pragma once

#include "practice_set.h"
#include "question_source.h"
#include "settings_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

// What the settings file holds for a key, and writes of a key by section and name (announced
// like every write of the model), for tests that look beneath the typed values.
struct SettingsModelTestAccess
{
    static QString stored(const SettingsModel &m, SettingKey k) { return m.read(k); }
    static QString stored(const SettingsModel &m, const QString &section, const QString &key) { return m.readSetting(section, key); }
    static bool store(SettingsModel &m, const QString &section, const QString &key, const QString &value)
    {
        return m.writeSetting(section, key, value);
    }
};
inline QString storedText(const SettingsModel &m, SettingKey k)
{
    return SettingsModelTestAccess::stored(m, k);
}
inline QString storedText(const SettingsModel &m, const QString &section, const QString &key)
{
    return SettingsModelTestAccess::stored(m, section, key);
}
inline bool storeText(SettingsModel &m, const QString &section, const QString &key, const QString &value)
{
    return SettingsModelTestAccess::store(m, section, key, value);
}

// A temporary program folder: question database, Config.ini and media, as a test needs.
class TempProgramFolder
{
public:
    TempProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    QString databasePath() const;
    QString settingsPath() const;

    // Builds msvbp71.dll from the sources through the question-bank tool's code.
    void buildBank(const ContentSet &content);
    // The small hand-written bank under tests/fixture_bank.
    void buildFixtureBank();
    // Writes Config.ini (UTF-8 text given, GBK on disk).
    void writeSettings(const QString &text);
    // Copies content/<sub> (or the fixture's) into the folder.
    void copyFolder(const QString &from, const QString &sub);

private:
    QTemporaryDir m_dir;
};

// Reads the small hand-written sources.
ContentSet fixtureContent();
QString fixtureDir();

// Creates the picture files that generated content names, so that checks find them.
void writeGeneratedPictures(const ContentSet &content, const QString &imageDir);

// Writes a question database exactly as the first schema version did: its tables and indexes
// (no unique practice records), the questions, one Account row per bank, user_version 1.
void buildVersion1Bank(const QString &path, const ContentSet &content);

// Runs the qbank tool; returns its exit code and fills output with stdout+stderr.
int runQbank(const QStringList &args, QString *output = nullptr);

// A practice set of exactly these questions, in this order.
inline PracticeSet listed(const QList<int> &testIds)
{
    PracticeSet set;
    set.mode = PracticeSet::Mode::Listed;
    set.testIds = testIds;
    return set;
}

// The objects made while an instance lives and not destroyed yet, seen through the object
// hooks Qt keeps for debugging tools. One instance at a time.
class LiveObjects
{
public:
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    QList<QObject *> alive() const;
    template <typename T>
    int count() const
    {
        int n = 0;
        for (QObject *o : alive())
            n += qobject_cast<T *>(o) ? 1 : 0;
        return n;
    }
};
