#include "database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

namespace {
QAtomicInt connectionCounter;

QString describe(const QSqlError &e)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    return text;
}
} // namespace

Database::Database()
    : m_connectionName(QStringLiteral("dravenko-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::open(const QString &path, Edition edition)
{
    close();
    m_path = path;
    m_edition = edition;
    m_lastError.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        m_lastError = QStringLiteral("找不到题库文件：%1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        m_lastError = QStringLiteral("无法读取题库文件：%1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!openConnection())
        return false;
    m_everOpened = true;
    return true;
}

bool Database::openConnection()
{
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
        ? QSqlDatabase::database(m_connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // mode=rw: never create a database where the file has gone missing.
    db.setDatabaseName(QUrl::fromLocalFile(m_path).toString(QUrl::FullyEncoded)
                       + (m_creating ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1")
                             .arg(m_edition == Edition::Standard ? 200 : 5000));
    const QString where = QDir::toNativeSeparators(m_path);
    if (!db.open()) {
        m_lastError = QStringLiteral("无法打开题库文件：%1\n%2").arg(where, describe(db.lastError()));
        return false;
    }
    auto fail = [&](const QString &message) {
        m_lastError = message;
        db.close();
        return false;
    };
    QSqlQuery q(db);
    if (m_creating)
        return true;
    if (m_edition == Edition::Standard) {
        // Hold an exclusive lock for as long as the connection is open.
        if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))
            || !q.exec(QStringLiteral("BEGIN EXCLUSIVE")) || !q.exec(QStringLiteral("COMMIT"))) {
            const QString why = describe(q.lastError());
            if (why.contains(QLatin1String("not a database")))
                return fail(QStringLiteral("文件 %1 不是题库文件。").arg(where));
            return fail(QStringLiteral("题库文件 %1 正被其他程序使用，无法打开。\n%2").arg(where, why));
        }
    }
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
        const QString why = describe(q.lastError());
        if (why.contains(QLatin1String("not a database")))
            return fail(QStringLiteral("文件 %1 不是题库文件。").arg(where));
        return fail(QStringLiteral("无法读取题库文件：%1\n%2").arg(where, why));
    }
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString().toLower();
    for (const char *needed : {"test", "config", "exercise", "notebook", "account", "score"}) {
        if (!tables.contains(QLatin1String(needed)))
            return fail(QStringLiteral("文件 %1 不是题库文件（缺少表 %2）。").arg(where, QLatin1String(needed)));
    }
    return true;
}

bool Database::create(const QString &path)
{
    close();
    m_path = path;
    m_edition = Edition::Workstation;
    m_lastError.clear();
    if (QFileInfo::exists(path)) {
        m_lastError = QStringLiteral("文件已存在：%1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    m_creating = true;
    const bool ok = openConnection();
    m_creating = false;
    m_everOpened = ok;
    return ok;
}

void Database::close()
{
    QSqlDatabase db = handle();
    if (db.isValid() && db.isOpen())
        db.close();
}

bool Database::isOpen() const
{
    const QSqlDatabase db = handle();
    return db.isValid() && db.isOpen();
}

void Database::ensureOpen()
{
    if (isOpen())
        return;
    if (!m_everOpened || !openConnection())
        throw DatabaseError(m_lastError.isEmpty() ? QStringLiteral("题库未打开。") : m_lastError);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    ensureOpen();
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(describe(q.lastError()) + QStringLiteral("\n") + sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DatabaseError(describe(q.lastError()) + QStringLiteral("\n") + sql);
    return q;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

int Database::count(const QString &sql, const QVariantList &values)
{
    return scalar(sql, values).toInt();
}

void Database::begin()
{
    ensureOpen();
    if (!handle().transaction())
        throw DatabaseError(describe(handle().lastError()));
}

void Database::commit()
{
    if (!handle().commit()) {
        const QString why = describe(handle().lastError());
        handle().rollback();
        throw DatabaseError(why);
    }
}

void Database::rollback()
{
    handle().rollback();
}

QString inClause(const QString &column, qsizetype n)
{
    QString s = column + QStringLiteral(" IN (");
    for (qsizetype i = 0; i < n; ++i)
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s + QLatin1Char(')');
}
