#pragma once

#include <QString>
#include <QStringList>

class Database;
class QSqlDatabase;
class QSqlError;

// The two engines behind Database: the SQLite file (the default) and a school's PostgreSQL
// server. Statements are written once; the few places where the engines differ are here.
enum class SqlDialect { SQLite, PostgreSQL };

namespace sql_dialect {

// The statement as the engine takes it. Statements are written for SQLite, whose names ignore
// case; PostgreSQL folds unquoted names to lower case and keeps quoted ones as written, so there
// a bracketed or quoted name ([Key], "Key") becomes a quoted lower-case one ("key"), and IFNULL(
// becomes COALESCE(. Text inside single quotes is left alone.
QString adapt(SqlDialect dialect, const QString &sql);

// Whether the table exists (any case of its name).
bool tableExists(Database &db, const QString &table);
// The table's column names, in order.
QStringList columns(Database &db, const QString &table);

// The schema version: SQLite keeps it in the file header (user_version), PostgreSQL in the
// one-row table SchemaVersion. 0 when none was ever written.
int schemaVersion(Database &db);
void setSchemaVersion(Database &db, int version);

// Inside a transaction: waits until no other seat is creating or upgrading the schema, and
// keeps them waiting until this transaction ends. Nothing on SQLite, whose writer holds the
// file's lock anyway.
void lockSchema(Database &db);

// The name of a table of the program's own database in a statement that may meet an attached
// one ("main.TEST" on SQLite; PostgreSQL has no attached databases).
QString ownTable(SqlDialect dialect, const QString &table);

// A failure that means the server went away (shut down, crashed, network gone), so that the
// statement may succeed on a new connection later.
bool isConnectionLoss(const QSqlDatabase &handle, const QSqlError &error);

// A libpq service name may hold letters, digits, "_", "-" and "."; anything else could add
// connection options of its own.
bool isValidServiceName(const QString &name);

} // namespace sql_dialect
