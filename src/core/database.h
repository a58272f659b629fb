#pragma once

#include "sql_dialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

// A statement failed; the message is the database layer's (never the statement), ready to show.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The server connection went away during a statement (server stopped, network gone). The
// statement may succeed later: the next one reconnects.
class ConnectionLost : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// "PT" locks the file against other processes while it is open; "WP" (diskless
// workstations) shares it.
enum class Edition { Standard, Workstation };

// Why the database could not be opened; lastError() holds the message for the learner.
enum class DatabaseProblem {
    None,
    Missing,             // no file
    Unreadable,          // a folder, or no permission to read
    NotQuestionDatabase, // some other file, or one without the question tables
    Damaged,             // empty, cut short or corrupt inside
    InUse,               // locked by another program
    ReadOnly,            // the file or its folder cannot be written: records cannot be saved
    TooNew,              // written by a newer program
    Unreachable,         // the server cannot be reached or refuses the login
    Other,
};

// The program's one connection to the question database msvbp71.dll. Every statement
// goes through exec() with bound values; a closed connection reopens on the next statement.
class Database
{
public:
    static inline const QString FileName = QStringLiteral("msvbp71.dll");

    // ReadOnly: for tools that only read the questions; no upgrade, no lock, no records.
    enum class Access { ReadWrite, ReadOnly };

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing question database and brings an older one up to the current schema
    // version. False, with lastError() and lastProblem(), when the file is missing, cannot be
    // read, is damaged, locked by another program, read-only, newer than this program, or not
    // a question database. A refused file is left exactly as it was.
    bool open(const QString &path, Edition edition, Access access = Access::ReadWrite);
    // Connects to a school's PostgreSQL server through the libpq service `service` (host, port,
    // database, user and password come from pg_service.conf and .pgpass) and brings its schema up
    // to the current version, one seat at a time. With createWhenEmpty an empty database gets
    // the tables (for the question-bank tool); otherwise it is refused as holding no questions.
    bool openServer(const QString &service, bool createWhenEmpty = false);
    // Creates a new, empty database file (for the question-bank tool). False when the
    // file exists already or cannot be created.
    bool create(const QString &path);
    void close();
    bool isOpen() const;
    QString lastError() const { return m_lastError; }
    DatabaseProblem lastProblem() const { return m_problem; }
    QString path() const { return m_path; }
    Edition edition() const { return m_edition; }
    SqlDialect dialect() const { return m_dialect; }
    bool isServer() const { return m_dialect == SqlDialect::PostgreSQL; }
    // The libpq service of a server connection.
    QString service() const { return m_service; }

    // Runs one statement with positional bindings; throws DatabaseError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    // Runs a statement from exec() again with new values, without preparing it anew (a
    // statement run once per part or per row); throws DatabaseError on failure.
    void rerun(QSqlQuery &q, const QVariantList &values);
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    int count(const QString &sql, const QVariantList &values = {});

    // Runs f inside one transaction; rolls back and rethrows when f throws. Called inside
    // another transaction, f becomes part of it (a savepoint): nothing of either is kept
    // unless the outermost one commits.
    template <typename F>
    void transaction(F &&f)
    {
        begin();
        try {
            f();
        } catch (...) {
            rollback();
            throw;
        }
        commit();
    }

    QSqlDatabase handle() const;

private:
    void ensureOpen();
    void begin();
    void commit();
    void rollback();
    bool openConnection();
    bool openServerConnection();
    bool prepareServerSchema(bool createWhenEmpty);
    // Throws the failure: ConnectionLost (and closes the broken connection) when the server went away.
    [[noreturn]] void raise(const QSqlError &error);
    QSqlQuery execRowChange(const QString &sql, const QVariantList &values);
    bool checkFile();
    bool checkWritable();
    bool checkIntact();
    bool checkSchemaVersion();
    bool fail(DatabaseProblem problem, const QString &message);
    // The message for a failed statement: what it means for the learner, never the SQL.
    QString failure(const QSqlError &error) const;

    QString m_connectionName;
    QHash<QString, QSqlQuery> m_prepared;   // a server's row changes, by statement text
    QString m_path;
    Edition m_edition = Edition::Standard;
    SqlDialect m_dialect = SqlDialect::SQLite;
    QString m_service;
    Access m_access = Access::ReadWrite;
    QString m_lastError;
    DatabaseProblem m_problem = DatabaseProblem::None;
    int m_depth = 0;   // transactions open, the outermost one included
    bool m_everOpened = false;
    bool m_creating = false;
};

// An INSERT, UPDATE or DELETE that returns no rows.
bool isRowChange(const QString &sql);

// "Part IN (?, ?, …)" for n values (column name given).
QString inClause(const QString &column, qsizetype n);
// The values bound for an inClause() of this list.
QVariantList inValues(const QStringList &list);
