#pragma once

#include "answer_queue.h"
#include "clock.h"
#include "database.h"
#include "program_version.h"
#include "program_places.h"
#include "settings_model.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>

// What the whole program shares for one run: the program folder, the settings file, the one
// database connection, and the start window's selection fields that every window reads.
class ProgramContext
{
public:
    // year.month.day, set by the build.
    static inline const QString SoftwareVersion = QStringLiteral(DRAVENKO_PROGRAM_VERSION);

    explicit ProgramContext(const QString &programFolder)
        : ProgramContext(ProgramPlaces::programFolder(programFolder))
    {
    }
    explicit ProgramContext(const ProgramPlaces &places)
        : folder(QDir(places.shipped).absolutePath())
        , dataFolder(QDir(places.data).absolutePath())
        , shippedBankPath(places.shippedBankPath())
        , settings(places.settingsPath())
    {
    }

    // A shipped file (beside the executable in a program folder).
    QString path(const QString &relative) const { return QDir(folder).filePath(relative); }
    // A file of the learner's own (the database, a school picture chosen in the settings).
    QString userPath(const QString &relative) const { return QDir(dataFolder).filePath(relative); }
    // A picture named in the settings: the learner's copy, else the shipped one.
    QString picturePath(const QString &relative) const
    {
        const QString own = userPath(relative);
        return QFileInfo::exists(own) ? own : path(relative);
    }
    // The key that unscrambles stored question texts.
    // An unreadable Config.ini gives the built-in key, never the text "Faile".
    QByteArray textKey() const { return settings.text(keys::TextKey).toLatin1(); }

    const QString folder;         // the shipped files
    const QString dataFolder;     // the learner's files
    const QString shippedBankPath; // the installed bank that may bring new questions; empty in a program folder
    SettingsModel settings;
    Database db;
    // With a school's server: the answers on their way there (kept on this seat while it is away).
    std::unique_ptr<AnswerQueue> answers;
    // The time the memory model reads; a test may put its own clock here.
    Clock systemClock;
    Clock *clock = &systemClock;

    // The start window's fields.
    QString currentBankCode;
    QStringList bankPartFilter;   // the parts Config enables for the bank
    QString latestVersion;
    Edition edition = Edition::Standard;
    QString localAreaName;
    int localQuestionCount = 0;
    QString databasePath;
    QString bankUpdateNotice;     // said once, after the shipped bank brought new questions
};
