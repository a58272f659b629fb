#pragma once

#include "question_source.h"

#include <QByteArray>
#include <QString>

class Database;

// Writes question sources into a database: texts in GBK, TestContent and Notes scrambled.
namespace bank_builder {

// Builds a fresh database at outPath (replacing an existing file only once the new one is
// complete). False with *error on failure.
bool build(const ContentSet &content, const QString &outPath, const QByteArray &textKey, QString *error);

// Fills the question tables of an open database (they must exist and be empty).
void writeQuestionTables(Database &db, const ContentSet &content, const QByteArray &textKey);

// Replaces the question tables of an existing database and keeps the learner's records for
// questions that still exist; new questions get Exercise rows in every bank that has rows.
bool update(const ContentSet &content, const QString &dbPath, const QByteArray &textKey, QString *error);

// The same on a school's PostgreSQL server reached through the libpq service `service`; an
// empty server database gets the tables first.
bool updateServer(const ContentSet &content, const QString &service, const QByteArray &textKey, QString *error);

// Reads a database back into sources.
bool exportContent(const QString &dbPath, const QByteArray &textKey, ContentSet *out, QString *error);

// Writes a database back as sources into outDir, with the pictures its questions use copied
// from image/ beside the database into outDir/image, so that building the export gives the
// same bank. False with *error when something cannot be read or written, or a picture is
// missing (the rest is written all the same). *exported: the content written. `pictureFolder`
// holds image/ when it is not beside the database (an installed program's shipped files).
bool exportBank(const QString &dbPath, const QByteArray &textKey, const QString &outDir, ContentSet *exported, QString *error,
                const QString &pictureFolder = QString());

// The scrambled form of a text, deterministic for the same text.
QString scrambleForStorage(const QString &text, const QByteArray &textKey);

// Copies a UTF-8 settings template to a GBK Config.ini.
bool writeConfigIni(const QString &templatePath, const QString &outPath, QString *error);

} // namespace bank_builder
