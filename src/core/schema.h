#pragma once

#include <QStringList>

class Database;

// The tables of msvbp71.dll. TEST, DuoXuan, Config, ZhuanXiangConfig and ZhuanXiang hold the
// question data; Exercise, NoteBook, Score and Account the learner's records.
namespace schema {

inline constexpr int Version = 1;

// Creates every table and index in an empty database. `topicFields` are the ZhuanXiang
// columns, one per special topic. Throws DatabaseError.
void create(Database &db, const QStringList &topicFields);

// Creates the question tables only (used when replacing them).
void createQuestionTables(Database &db, const QStringList &topicFields);

// A topic field must be a plain identifier: it names a column.
bool isValidFieldName(const QString &name);

} // namespace schema
