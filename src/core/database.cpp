#include "database.h"

#include "schema.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <QtEndian>

namespace {
QAtomicInt connectionCounter;

// SQLite's primary result codes that we tell apart.
enum SqliteCode {
    Busy = 5,
    Locked = 6,
    ReadOnlyDatabase = 8,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26,
};

// Room for the question tables (set when the file opens; see open()).
const QString LargeCache = QStringLiteral("PRAGMA cache_size=-32768");

int sqliteCode(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xFF) : -1;
}

QString describe(const QSqlError &e)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    return text;
}

const QString RecordsNote = QStringLiteral("学习记录（做题进度、错题本、考试成绩）");

// The named connection with the given driver; one left from the other engine is replaced.
QSqlDatabase connectionWith(const QString &name, const QString &driver)
{
    if (QSqlDatabase::contains(name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.driverName() == driver)
                return db;
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    return QSqlDatabase::addDatabase(driver, name);
}
} // namespace

Database::Database()
    : m_connectionName(QStringLiteral("dravenko-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    m_prepared.clear();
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

bool Database::fail(DatabaseProblem problem, const QString &message)
{
    m_problem = problem;
    m_lastError = message;
    m_prepared.clear();
    QSqlDatabase db = handle();
    if (db.isValid() && db.isOpen())
        db.close();
    return false;
}

bool Database::open(const QString &path, Edition edition, Access access)
{
    close();
    m_path = path;
    m_edition = edition;
    m_access = access;
    m_dialect = SqlDialect::SQLite;
    m_service.clear();
    m_lastError.clear();
    m_problem = DatabaseProblem::None;
    m_everOpened = false;
    const QFileInfo info(path);
    const QString where = QDir::toNativeSeparators(path);
    if (!info.exists())
        return fail(DatabaseProblem::Missing, QStringLiteral("找不到题库文件：%1").arg(where));
    if (!info.isFile() || !info.isReadable())
        return fail(DatabaseProblem::Unreadable, QStringLiteral("无法读取题库文件：%1").arg(where));
    // Everything that would make SQLite write into the file is ruled out before it opens it.
    if (!checkFile() || (access == Access::ReadWrite && !checkWritable()))
        return false;
    if (!openConnection())
        return false;
    m_everOpened = true; // the checks run statements through exec()
    if (!checkIntact() || !checkSchemaVersion()) {
        m_everOpened = false;
        return false;
    }
    return true;
}

bool Database::openServer(const QString &service, bool createWhenEmpty)
{
    close();
    m_path.clear();
    m_edition = Edition::Workstation;
    m_access = Access::ReadWrite;
    m_dialect = SqlDialect::PostgreSQL;
    m_service = service;
    m_lastError.clear();
    m_problem = DatabaseProblem::None;
    m_everOpened = false;
    // The name goes into libpq's connection string: it must not be able to add options there.
    if (!sql_dialect::isValidServiceName(service))
        return fail(DatabaseProblem::Other,
                    QStringLiteral("数据库服务名“%1”无效：只能由字母、数字、“_”、“-”和“.”组成。").arg(service));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(DatabaseProblem::Other,
                    QStringLiteral("缺少 PostgreSQL 数据库驱动（软件包 libqt6sql6-psql），无法连接数据库服务器（服务“%1”）。").arg(service));
    if (!openServerConnection())
        return false;
    m_everOpened = true;
    if (!prepareServerSchema(createWhenEmpty)) {
        m_everOpened = false;
        return false;
    }
    return true;
}

bool Database::openServerConnection()
{
    QSqlDatabase db = connectionWith(m_connectionName, QStringLiteral("QPSQL"));
    // Everything about the server (host, port, database, user, password) comes from the
    // service and password files; a start never waits long for a server that is not there.
    db.setConnectOptions(QStringLiteral("service=%1;connect_timeout=5").arg(m_service));
    if (!db.open()) {
        const QString why = describe(db.lastError()).trimmed();
        m_problem = DatabaseProblem::Unreachable;
        m_lastError = QStringLiteral("无法连接数据库服务器（服务“%1”）：\n%2").arg(m_service, why);
        return false;
    }
    return true;
}

// The server's schema: created by the question-bank tool, upgraded by the first seat that
// starts with a newer program while the others wait for it.
bool Database::prepareServerSchema(bool createWhenEmpty)
{
    try {
        bool empty = false;
        transaction([&] {
            sql_dialect::lockSchema(*this);
            empty = !sql_dialect::tableExists(*this, QStringLiteral("TEST"));
            if (empty && createWhenEmpty)
                schema::create(*this, {});
        });
        if (empty && !createWhenEmpty)
            return fail(DatabaseProblem::NotQuestionDatabase,
                        QStringLiteral("数据库服务器（服务“%1”）上还没有题库。请先在服务器上导入题库：qbank update --server %1 题库源文件夹")
                            .arg(m_service));
        for (const char *needed : {"Config", "Exercise", "NoteBook", "Account", "Score"}) {
            if (!sql_dialect::tableExists(*this, QLatin1String(needed)))
                return fail(DatabaseProblem::NotQuestionDatabase,
                            QStringLiteral("数据库服务器（服务“%1”）上的数据库不是题库（缺少表 %2）。").arg(m_service, QLatin1String(needed)));
        }
        const int version = schema::version(*this);
        if (version > schema::Version)
            return fail(DatabaseProblem::TooNew,
                        QStringLiteral("数据库服务器（服务“%1”）上的题库格式版本为 %2，本程序只认识到版本 %3。请使用新版本的程序。")
                            .arg(m_service)
                            .arg(version)
                            .arg(schema::Version));
        if (version < schema::Version)
            schema::upgrade(*this, version);
    } catch (const DatabaseError &e) {
        return fail(isOpen() ? DatabaseProblem::Other : DatabaseProblem::Unreachable,
                    QStringLiteral("数据库服务器（服务“%1”）上的题库无法使用：\n%2").arg(m_service, e.message()));
    }
    return true;
}

// The file must be an SQLite database of its full length; an empty or cut-short file is
// refused here, untouched (SQLite would take an empty file for a new database).
bool Database::checkFile()
{
    const QString where = QDir::toNativeSeparators(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(DatabaseProblem::Unreadable, QStringLiteral("无法读取题库文件：%1").arg(where));
    const qint64 size = file.size();
    const QByteArray header = file.read(100);
    if (size == 0)
        return fail(DatabaseProblem::Damaged, QStringLiteral("题库文件 %1 已损坏：文件是空的（0 字节）。请重新安装题库文件。").arg(where));
    if (header.size() < 100 || !header.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return fail(DatabaseProblem::NotQuestionDatabase, QStringLiteral("文件 %1 不是题库文件。").arg(where));
    qint64 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const QString cutShort = QStringLiteral("题库文件 %1 已损坏：文件不完整（可能复制或下载时中断）。请重新安装题库文件。").arg(where);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return fail(DatabaseProblem::Damaged, cutShort);
    // A journal beside the file means an interrupted write that SQLite will roll back; the
    // file's length proves nothing until then.
    if (QFileInfo::exists(m_path + QStringLiteral("-journal")) || QFileInfo::exists(m_path + QStringLiteral("-wal")))
        return true;
    const quint32 pages = qFromBigEndian<quint32>(header.constData() + 28);
    const bool pagesValid = pages > 0
        && qFromBigEndian<quint32>(header.constData() + 24) == qFromBigEndian<quint32>(header.constData() + 92);
    if (size % pageSize != 0 || (pagesValid && size < qint64(pages) * pageSize))
        return fail(DatabaseProblem::Damaged, cutShort);
    return true;
}

// SQLite opens a file it may not write without complaint and fails at the first answer the
// learner saves; and it needs the folder for its journal. Both are said at once.
bool Database::checkWritable()
{
    const QFileInfo info(m_path);
    if (!info.isWritable())
        return fail(DatabaseProblem::ReadOnly,
                    QStringLiteral("题库文件 %1 是只读的，无法保存%2。\n请去掉该文件的只读属性，或把程序复制到可以写入的文件夹后再运行。")
                        .arg(QDir::toNativeSeparators(m_path), RecordsNote));
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isWritable())
        return fail(DatabaseProblem::ReadOnly,
                    QStringLiteral("程序文件夹 %1 是只读的，无法保存%2：保存时要在题库文件旁建立临时日志文件。\n"
                                   "请把程序复制到可以写入的文件夹后再运行。")
                        .arg(QDir::toNativeSeparators(folder), RecordsNote));
    return true;
}

bool Database::openConnection()
{
    if (m_dialect == SqlDialect::PostgreSQL)
        return openServerConnection();
    QSqlDatabase db = connectionWith(m_connectionName, QStringLiteral("QSQLITE"));
    // mode=rw: never create a database where the file has gone missing.
    const QString mode = m_creating ? QStringLiteral("rwc") : m_access == Access::ReadOnly ? QStringLiteral("ro") : QStringLiteral("rw");
    db.setDatabaseName(QUrl::fromLocalFile(m_path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=") + mode);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1")
                             .arg(m_edition == Edition::Standard ? 200 : 5000));
    const QString where = QDir::toNativeSeparators(m_path);
    if (!db.open()) {
        m_lastError = QStringLiteral("无法打开题库文件：%1\n%2").arg(where, describe(db.lastError()));
        m_problem = DatabaseProblem::Other;
        return false;
    }
    if (m_creating)
        return true;
    // What a failure while opening means; only a real lock says "in use".
    auto refuse = [&](const QSqlError &e) {
        switch (sqliteCode(e)) {
        case NotADatabase:
            return fail(DatabaseProblem::NotQuestionDatabase, QStringLiteral("文件 %1 不是题库文件。").arg(where));
        case Corrupt:
            return fail(DatabaseProblem::Damaged,
                        QStringLiteral("题库文件 %1 已损坏，无法打开。请重新安装题库文件。\n%2").arg(where, describe(e)));
        case Busy:
        case Locked:
            return fail(DatabaseProblem::InUse, QStringLiteral("题库文件 %1 正被其他程序使用，无法打开。").arg(where));
        case ReadOnlyDatabase:
        case CantOpen:
            return fail(DatabaseProblem::ReadOnly,
                        QStringLiteral("题库文件 %1 或其所在文件夹是只读的，无法保存%2。").arg(where, RecordsNote));
        default:
            return fail(DatabaseProblem::Other, QStringLiteral("无法读取题库文件：%1\n%2").arg(where, describe(e)));
        }
    };
    QSqlQuery q(db);
    if (m_edition == Edition::Standard && m_access == Access::ReadWrite) {
        // Hold an exclusive lock for as long as the connection is open.
        if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) || !q.exec(QStringLiteral("BEGIN EXCLUSIVE"))
            || !q.exec(QStringLiteral("COMMIT")))
            return refuse(q.lastError());
    }
    // Room for the question tables: the chance of passing reads a bank's every question, and
    // SQLite's default 2 MB cache would read them from the file again on each call.
    q.exec(LargeCache);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'")))
        return refuse(q.lastError());
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString().toLower();
    if (q.lastError().isValid())
        return refuse(q.lastError());
    for (const char *needed : {"test", "config", "exercise", "notebook", "account", "score"}) {
        if (!tables.contains(QLatin1String(needed)))
            return fail(DatabaseProblem::NotQuestionDatabase,
                        QStringLiteral("文件 %1 不是题库文件（缺少表 %2）。").arg(where, QLatin1String(needed)));
    }
    return true;
}

// Damage inside the file shows now, not at some later question.
bool Database::checkIntact()
{
    const QString where = QDir::toNativeSeparators(m_path);
    QSqlQuery q(handle());
    // The check reads every page once: through a small cache, so that the start does not keep
    // the whole file in memory. The large cache is back for the reads that need it.
    q.exec(QStringLiteral("PRAGMA cache_size=-256"));
    const bool ok = q.exec(QStringLiteral("PRAGMA quick_check(1)")) && q.next() && q.value(0).toString() == QLatin1String("ok");
    const QSqlError error = q.lastError();
    const QString result = ok ? QString() : q.value(0).toString();
    q.finish();
    q.exec(LargeCache);
    if (!ok) {
        const QString why = error.isValid() ? describe(error) : result;
        if (sqliteCode(error) == Busy || sqliteCode(error) == Locked)
            return fail(DatabaseProblem::InUse, QStringLiteral("题库文件 %1 正被其他程序使用，无法打开。").arg(where));
        return fail(DatabaseProblem::Damaged, QStringLiteral("题库文件 %1 已损坏，无法打开。请重新安装题库文件。\n%2").arg(where, why));
    }
    return true;
}

bool Database::checkSchemaVersion()
{
    const QString where = QDir::toNativeSeparators(m_path);
    try {
        const int version = schema::version(*this);
        if (version > schema::Version)
            return fail(DatabaseProblem::TooNew,
                        QStringLiteral("题库文件 %1 的格式版本为 %2，本程序只认识到版本 %3。请使用新版本的程序打开它。")
                            .arg(where)
                            .arg(version)
                            .arg(schema::Version));
        if (version < schema::Version && m_access == Access::ReadWrite)
            schema::upgrade(*this, version);
    } catch (const DatabaseError &e) {
        return fail(DatabaseProblem::Other, QStringLiteral("题库文件 %1 无法升级到本程序使用的格式：\n%2").arg(where, e.message()));
    }
    return true;
}

bool Database::create(const QString &path)
{
    close();
    m_path = path;
    m_edition = Edition::Workstation;
    m_access = Access::ReadWrite;
    m_dialect = SqlDialect::SQLite;
    m_service.clear();
    m_lastError.clear();
    m_problem = DatabaseProblem::None;
    if (QFileInfo::exists(path)) {
        m_lastError = QStringLiteral("文件已存在：%1").arg(QDir::toNativeSeparators(path));
        m_problem = DatabaseProblem::Other;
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
    m_depth = 0;
    m_prepared.clear();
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
    // A connection lost inside a transaction took the transaction with it: a new one would
    // carry on with half of it.
    if (isServer() && m_depth > 0)
        throw ConnectionLost(m_lastError);
    if (!m_everOpened || !openConnection()) {
        const QString why = m_lastError.isEmpty() ? QStringLiteral("题库未打开。") : m_lastError;
        if (isServer() && m_everOpened)
            throw ConnectionLost(why);
        throw DatabaseError(why);
    }
}

void Database::raise(const QSqlError &error)
{
    if (sql_dialect::isConnectionLoss(handle(), error)) {
        m_lastError = QStringLiteral("与数据库服务器（服务“%1”）的连接已断开：%2").arg(m_service, describe(error).trimmed());
        m_prepared.clear();
        QSqlDatabase db = handle();
        if (db.isValid())
            db.close();
        throw ConnectionLost(m_lastError);
    }
    throw DatabaseError(failure(error));
}

QString Database::failure(const QSqlError &error) const
{
    if (isServer())
        return describe(error);
    const QString where = QDir::toNativeSeparators(m_path);
    switch (sqliteCode(error)) {
    case Corrupt:
    case NotADatabase:
        return QStringLiteral("题库文件 %1 已损坏。请重新安装题库文件。\n%2").arg(where, describe(error));
    case Busy:
    case Locked:
        return QStringLiteral("题库文件 %1 正被其他程序使用，请稍后再试。").arg(where);
    case ReadOnlyDatabase:
    case CantOpen:
        return QStringLiteral("题库文件 %1 或其所在文件夹是只读的，无法保存%2。").arg(where, RecordsNote);
    case Full:
        return QStringLiteral("磁盘已满，无法保存%1。").arg(RecordsNote);
    default:
        return describe(error);
    }
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    if (isServer() && !values.isEmpty() && isRowChange(sql))
        return execRowChange(sql, values);
    ensureOpen();
    QSqlQuery q(handle());
    // Forward-only results of a server come row by row and are lost when the next statement
    // runs, and the flows run statements while they read: a server's result is read whole.
    q.setForwardOnly(!isServer());
    // The server prepares only queries and row changes, not schema statements: a statement
    // without values goes as it is.
    if (isServer() && values.isEmpty()) {
        if (!q.exec(sql_dialect::adapt(m_dialect, sql)))
            raise(q.lastError());
        return q;
    }
    if (!q.prepare(sql_dialect::adapt(m_dialect, sql)))
        raise(q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        raise(q.lastError());
    return q;
}

// A server prepares a statement in a round trip of its own, runs it in a second and forgets it
// in a third. A row change is prepared once per connection and kept: its caller reads no rows,
// only the count of changed rows, at once, so no second use can overwrite a result still read.
QSqlQuery Database::execRowChange(const QString &sql, const QVariantList &values)
{
    ensureOpen();
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery q(handle());
        if (!q.prepare(sql_dialect::adapt(m_dialect, sql)))
            raise(q.lastError());
        it = m_prepared.insert(sql, q);
    }
    QSqlQuery &q = it.value();
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values[i]);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        m_prepared.erase(it);
        raise(error);
    }
    return q;
}

void Database::rerun(QSqlQuery &q, const QVariantList &values)
{
    q.finish();
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values[i]);
    if (!q.exec())
        raise(q.lastError());
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    if (q.next())
        return q.value(0);
    // A row that cannot be read (a damaged page) is an error, not an empty answer.
    if (q.lastError().isValid())
        raise(q.lastError());
    return QVariant();
}

int Database::count(const QString &sql, const QVariantList &values)
{
    return scalar(sql, values).toInt();
}

void Database::begin()
{
    ensureOpen();
    if (m_depth > 0) {
        exec(QStringLiteral("SAVEPOINT nested_%1").arg(m_depth));
    } else if (!handle().transaction()) {
        raise(handle().lastError());
    }
    ++m_depth;
}

void Database::commit()
{
    --m_depth;
    if (m_depth > 0) {
        exec(QStringLiteral("RELEASE SAVEPOINT nested_%1").arg(m_depth));
        return;
    }
    if (!handle().commit()) {
        const QSqlError why = handle().lastError();
        if (!sql_dialect::isConnectionLoss(handle(), why))
            handle().rollback();
        raise(why);
    }
}

void Database::rollback()
{
    --m_depth;
    if (m_depth > 0) {
        // The outer transaction decides; it goes on without this part.
        try {
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT nested_%1").arg(m_depth));
            exec(QStringLiteral("RELEASE SAVEPOINT nested_%1").arg(m_depth));
        } catch (const DatabaseError &) {
        }
        return;
    }
    if (isOpen())
        handle().rollback();
}

bool isRowChange(const QString &sql)
{
    const QString head = sql.trimmed().left(7).toUpper();
    return (head.startsWith(QLatin1String("INSERT ")) || head.startsWith(QLatin1String("UPDATE ")) || head.startsWith(QLatin1String("DELETE ")))
        && !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
}

QString inClause(const QString &column, qsizetype n)
{
    QString s = column + QStringLiteral(" IN (");
    for (qsizetype i = 0; i < n; ++i)
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s + QLatin1Char(')');
}

QVariantList inValues(const QStringList &list)
{
    QVariantList values;
    values.reserve(list.size());
    for (const QString &s : list)
        values << s;
    return values;
}
