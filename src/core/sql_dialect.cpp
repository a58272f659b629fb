/*
 * Holds the few places where the SQLite file and a school's PostgreSQL server differ. adapt()
 * rewrites SQLite-style statement text for PostgreSQL. The other functions check for tables,
 * columns and the schema version in each engine's own catalog. lockSchema() serialises schema
 * changes between seats on PostgreSQL. isConnectionLoss() tells a lost server from an ordinary
 * error so that a statement can be retried on a new connection.
 */
#include "sql_dialect.h"

#include "database.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>

namespace sql_dialect {

namespace {
// The key of the advisory lock that guards schema changes: any fixed number of our own.
constexpr qint64 SchemaLockKey = 0x4472617665;

bool isPostgres(Database &db) { return db.dialect() == SqlDialect::PostgreSQL; }
} // namespace

QString adapt(SqlDialect dialect, const QString &sql)
{
    if (dialect == SqlDialect::SQLite)
        return sql;
    QString out;
    out.reserve(sql.size() + 8);
    bool inText = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            // Text inside single quotes is copied untouched, so brackets, double quotes and IFNULL
            // inside a literal stay as written.
            inText = !inText; // a doubled quote inside text toggles twice
            out += c;
            continue;
        }
        if (inText) {
            out += c;
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"'), i + 1);
            // An empty "[]" or a name with no closing mark is copied as it stands. For example
            // "[Key]" becomes "\"key\"", and i jumps to the closing mark.
            if (end > i + 1) {
                out += QLatin1Char('"') + sql.mid(i + 1, end - i - 1).toLower() + QLatin1Char('"');
                i = end;
                continue;
            }
        }
        // IFNULL( as a whole word.
        if ((c == QLatin1Char('I') || c == QLatin1Char('i')) && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char('_')))
            && sql.mid(i, 7).compare(QLatin1String("IFNULL("), Qt::CaseInsensitive) == 0) {
            out += QLatin1String("COALESCE(");
            // Together with the loop's own ++i, this skips the seven characters of "IFNULL(".
            i += 6;
            continue;
        }
        out += c;
    }
    return out;
}

bool tableExists(Database &db, const QString &table)
{
    if (isPostgres(db))
        return db.count(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                       "WHERE table_schema = current_schema() AND table_name = lower(?)"),
                        {table})
            > 0;
    // SQLite compares names here with lower() on both sides, so any case of the name matches.
    return db.count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), {table})
        > 0;
}

QStringList columns(Database &db, const QString &table)
{
    QSqlQuery q = isPostgres(db)
        ? db.exec(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                 "WHERE table_schema = current_schema() AND table_name = lower(?) ORDER BY ordinal_position"),
                  {table})
        : db.exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

int schemaVersion(Database &db)
{
    if (!isPostgres(db))
        return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (!tableExists(db, QStringLiteral("SchemaVersion")))
        return 0;
    // COALESCE gives 0 for an empty table, so the result is 0 both when the table is absent and
    // when it has no rows.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Version), 0) FROM SchemaVersion")).toInt();
}

void setSchemaVersion(Database &db, int version)
{
    if (!isPostgres(db)) {
        // A pragma takes no bound value; the number is ours.
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        return;
    }
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion (Version INTEGER NOT NULL)"));
    // Deleting before inserting keeps the table to a single row, which MAX then reads.
    db.exec(QStringLiteral("DELETE FROM SchemaVersion"));
    db.exec(QStringLiteral("INSERT INTO SchemaVersion (Version) VALUES (?)"), {version});
}

void lockSchema(Database &db)
{
    if (isPostgres(db))
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(SchemaLockKey));
}

QString ownTable(SqlDialect dialect, const QString &table)
{
    return dialect == SqlDialect::SQLite ? QStringLiteral("main.") + table : table;
}

bool isConnectionLoss(const QSqlDatabase &handle, const QSqlError &error)
{
    // Only the PostgreSQL driver is judged; every SQLite error counts as an ordinary failure.
    if (handle.driverName() != QLatin1String("QPSQL"))
        return false;
    const QString code = error.nativeErrorCode();
    // 08: connection exceptions; 57P01–57P03: the server is shutting down or starting.
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03"))
        return true;
    // Every error the server reports carries a state; one without came from the client's side
    // of a broken connection.
    if (code.isEmpty() || !handle.isOpen() || !handle.driver())
        return true;
    const QVariant v = handle.driver()->handle();
    // The QPSQL driver exposes its libpq connection as a "PGconn*" variant; the status is checked
    // only when that type is present.
    if (v.isValid() && qstrcmp(v.typeName(), "PGconn*") == 0) {
        PGconn *connection = *static_cast<PGconn *const *>(v.constData());
        return !connection || PQstatus(connection) == CONNECTION_BAD;
    }
    return false;
}

bool isValidServiceName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.-]{1,63}$"));
    // An empty name fails, since at least one character is required.
    return re.match(name).hasMatch();
}

} // namespace sql_dialect
