#pragma once

#include <QStringList>

class Database;

// The tables of msvbp71.dll. TEST, DuoXuan, Config, ZhuanXiangConfig, ZhuanXiang and
// BankVersion hold the question data (BankVersion may be absent in older files); Exercise, NoteBook, Score and Account the learner's records.
//
// The schema version is kept in SQLite's user_version. Versions:
//   1  the first tables (0: a file made before the version was recorded, the same tables);
//   2  a question appears at most once per bank in Exercise and in NoteBook (unique indexes);
//   3  Memory: the memory model's state of each answered question per bank;
//   4  RecallTally: how the model's recall fared on the learner's answers, by recall class.
namespace schema {

inline constexpr int Version = 4;

// Creates every table and index of the current version in an empty database. `topicFields`
// are the ZhuanXiang columns, one per special topic. Throws DatabaseError.
void create(Database &db, const QStringList &topicFields);

// Creates the question tables only (used when replacing them).
void createQuestionTables(Database &db, const QStringList &topicFields);

// The file's schema version.
int version(Database &db);

// Brings a database of an older version to Version, one step at a time, each step in its
// own transaction together with the new version number. Keeps every learner record a step
// does not have to merge. Throws DatabaseError; a failed step leaves the previous version.
void upgrade(Database &db, int from);

// A topic field names a column of ZhuanXiang and stands in SQL text unquoted: a letter, then
// up to 30 letters, digits or "_", no SQL keyword, not TestId and not a name of SQLite's own.
bool isValidFieldName(const QString &name);
// That rule in words, for messages.
QString fieldNameRule();

} // namespace schema
