#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

// A statement failed; the message is the database layer's, ready to show.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "PT" locks the file against other processes while it is open; "WP" (diskless
// workstations) shares it.
enum class Edition { Standard, Workstation };

// The program's one connection to the question database msvbp71.dll. Every statement
// goes through exec() with bound values; a closed connection reopens on the next statement.
class Database
{
public:
    static inline const QString FileName = QStringLiteral("msvbp71.dll");

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing question database. False, with lastError(), when the file is
    // missing, cannot be read, is locked by another program, or is not a question database.
    bool open(const QString &path, Edition edition);
    // Creates a new, empty database file (for the question-bank tool). False when the
    // file exists already or cannot be created.
    bool create(const QString &path);
    void close();
    bool isOpen() const;
    QString lastError() const { return m_lastError; }
    QString path() const { return m_path; }
    Edition edition() const { return m_edition; }

    // Runs one statement with positional bindings; throws DatabaseError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    int count(const QString &sql, const QVariantList &values = {});

    // Runs f inside one transaction; rolls back and rethrows when f throws.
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

    QString m_connectionName;
    QString m_path;
    Edition m_edition = Edition::Standard;
    QString m_lastError;
    bool m_everOpened = false;
    bool m_creating = false;
};

// "Part IN (?, ?, …)" for n values (column name given).
QString inClause(const QString &column, qsizetype n);
