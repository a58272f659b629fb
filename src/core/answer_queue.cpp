#include "answer_queue.h"

#include "database.h"
#include "memory_states.h"
#include "notebook.h"
#include "practice_records.h"
#include "score_history.h"

#include <QAtomicInt>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
QAtomicInt queueCounter;

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
} // namespace

RecordedAnswer RecordedAnswer::practice(const QString &bankCode, qint64 testId, const QString &answer, bool right,
                                        bool recall, bool addToNotebook, const QDateTime &when)
{
    RecordedAnswer a;
    a.id = newId();
    a.kind = Kind::Practice;
    a.bankCode = bankCode;
    a.when = when;
    a.testId = testId;
    a.answer = answer;
    a.right = right;
    a.recall = recall;
    a.addToNotebook = addToNotebook;
    return a;
}

RecordedAnswer RecordedAnswer::handIn(const QString &bankCode, int score, const QList<qint64> &wrongTestIds,
                                      const QList<QPair<qint64, bool>> &answered, const QDateTime &when)
{
    RecordedAnswer a;
    a.id = newId();
    a.kind = Kind::HandIn;
    a.bankCode = bankCode;
    a.when = when;
    a.score = score;
    a.wrongTestIds = wrongTestIds;
    a.answered = answered;
    return a;
}

QByteArray RecordedAnswer::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("kind"), kind == Kind::HandIn ? QStringLiteral("handin") : QStringLiteral("practice")},
                  {QStringLiteral("bank"), bankCode},
                  {QStringLiteral("when"), when.toMSecsSinceEpoch()}};
    if (kind == Kind::Practice) {
        o.insert(QStringLiteral("testId"), testId);
        o.insert(QStringLiteral("answer"), answer);
        o.insert(QStringLiteral("right"), right);
        o.insert(QStringLiteral("recall"), recall);
        o.insert(QStringLiteral("addToNotebook"), addToNotebook);
    } else {
        o.insert(QStringLiteral("score"), score);
        QJsonArray wrong;
        for (qint64 id : wrongTestIds)
            wrong.append(id);
        o.insert(QStringLiteral("wrong"), wrong);
        QJsonArray all;
        for (const auto &[id, ok] : answered)
            all.append(QJsonArray{id, ok});
        o.insert(QStringLiteral("answered"), all);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

RecordedAnswer RecordedAnswer::fromJson(const QByteArray &json)
{
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    RecordedAnswer a;
    a.id = o.value(QStringLiteral("id")).toString();
    a.kind = o.value(QStringLiteral("kind")).toString() == QLatin1String("handin") ? Kind::HandIn : Kind::Practice;
    a.bankCode = o.value(QStringLiteral("bank")).toString();
    a.when = QDateTime::fromMSecsSinceEpoch(o.value(QStringLiteral("when")).toInteger(), Qt::UTC);
    a.testId = o.value(QStringLiteral("testId")).toInteger();
    a.answer = o.value(QStringLiteral("answer")).toString();
    a.right = o.value(QStringLiteral("right")).toBool();
    a.recall = o.value(QStringLiteral("recall")).toBool();
    a.addToNotebook = o.value(QStringLiteral("addToNotebook")).toBool();
    a.score = o.value(QStringLiteral("score")).toInt();
    for (const QJsonValue &v : o.value(QStringLiteral("wrong")).toArray())
        a.wrongTestIds << v.toInteger();
    for (const QJsonValue &v : o.value(QStringLiteral("answered")).toArray())
        a.answered << qMakePair(v.toArray().at(0).toInteger(), v.toArray().at(1).toBool());
    return a;
}

namespace answer_records {

bool apply(Database &db, const RecordedAnswer &a)
{
    if (a.id.isEmpty())
        throw DatabaseError(QStringLiteral("答案缺少编号，无法保存。"));
    bool applied = false;
    db.transaction([&] {
        // The receipt first: a second writer of the same id waits here for the first one's
        // transaction and then finds the receipt.
        QSqlQuery receipt = db.exec(QStringLiteral("INSERT INTO AnswerReceipt (Id, Applied) VALUES (?, ?) ON CONFLICT (Id) DO NOTHING"),
                                    {a.id, QDateTime::currentMSecsSinceEpoch()});
        if (receipt.numRowsAffected() == 0)
            return;
        applied = true;
        if (a.kind == RecordedAnswer::Kind::Practice) {
            PracticeRecords(db, a.bankCode).store(int(a.testId), a.answer, a.right);
            if (a.recall)
                MemoryStates(db, a.bankCode).recordAnswer(a.testId, a.right, a.when);
            if (a.addToNotebook)
                Notebook(db, a.bankCode).add(int(a.testId));
            return;
        }
        exam_records::recordHandIn(db, a.bankCode, a.wrongTestIds, a.score);
        MemoryStates memory(db, a.bankCode);
        for (const auto &[testId, right] : a.answered)
            memory.recordAnswer(testId, right, a.when);
    });
    return applied;
}

} // namespace answer_records

AnswerQueue::AnswerQueue(Database &server, const QString &queuePath, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_connectionName(QStringLiteral("dravenko-queue-%1").arg(queueCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(queuePath);
    QSqlQuery q(db);
    if (!db.open() || !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Pending (Seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                             "Id TEXT NOT NULL UNIQUE, Answer TEXT NOT NULL)"))) {
        const QString why = db.lastError().isValid() ? db.lastError().text() : q.lastError().text();
        throw DatabaseError(QStringLiteral("无法打开离线答案文件 %1：%2").arg(queuePath, why));
    }
    m_retry.setInterval(2000);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        try {
            flush();
        } catch (const DatabaseError &) {
            // Tried again on the next tick.
        }
    });
    // Answers kept by an earlier run wait as well.
    if (pending() > 0) {
        setOffline(true);
        m_retry.start();
    }
}

AnswerQueue::~AnswerQueue()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

int AnswerQueue::pending() const
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM Pending")) || !q.next())
        throw DatabaseError(QStringLiteral("无法读取离线答案文件：%1").arg(q.lastError().text()));
    return q.value(0).toInt();
}

void AnswerQueue::keep(const RecordedAnswer &answer)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.prepare(QStringLiteral("INSERT INTO Pending (Id, Answer) VALUES (?, ?) ON CONFLICT (Id) DO NOTHING"));
    q.addBindValue(answer.id);
    q.addBindValue(QString::fromUtf8(answer.toJson()));
    if (!q.exec())
        throw DatabaseError(QStringLiteral("服务器连接已断开，答案也无法保存到本机：%1").arg(q.lastError().text()));
    setOffline(true);
    m_retry.start();
}

void AnswerQueue::setOffline(bool offline)
{
    if (m_offline == offline)
        return;
    m_offline = offline;
    emit offlineChanged(offline);
}

AnswerQueue::Outcome AnswerQueue::submit(const RecordedAnswer &answer)
{
    // Answers keep their order: while older ones wait, a new one waits behind them.
    if (pending() > 0) {
        try {
            flush();
        } catch (const DatabaseError &) {
            // The waiting answers stay; this one waits behind them.
        }
        if (pending() > 0) {
            keep(answer);
            return Outcome::Kept;
        }
    }
    try {
        answer_records::apply(m_server, answer);
    } catch (const ConnectionLost &) {
        keep(answer);
        return Outcome::Kept;
    }
    setOffline(false);
    return Outcome::Written;
}

int AnswerQueue::flush()
{
    QSqlDatabase local = QSqlDatabase::database(m_connectionName, false);
    QList<QPair<QString, QByteArray>> waiting;
    {
        QSqlQuery q(local);
        if (!q.exec(QStringLiteral("SELECT Id, Answer FROM Pending ORDER BY Seq")))
            throw DatabaseError(QStringLiteral("无法读取离线答案文件：%1").arg(q.lastError().text()));
        while (q.next())
            waiting << qMakePair(q.value(0).toString(), q.value(1).toString().toUtf8());
    }
    int written = 0;
    for (const auto &[id, json] : waiting) {
        try {
            answer_records::apply(m_server, RecordedAnswer::fromJson(json));
        } catch (const ConnectionLost &) {
            break;
        }
        // Written (or found written before): it leaves the queue. Should this delete not reach
        // the file, the next try finds the receipt and changes nothing.
        QSqlQuery del(local);
        del.prepare(QStringLiteral("DELETE FROM Pending WHERE Id = ?"));
        del.addBindValue(id);
        if (!del.exec())
            throw DatabaseError(QStringLiteral("无法更新离线答案文件：%1").arg(del.lastError().text()));
        ++written;
    }
    if (pending() == 0) {
        m_retry.stop();
        setOffline(false);
    }
    return written;
}
