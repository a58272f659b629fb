#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>

class Database;

// One answer as a seat records it on a school's server: everything it writes, and an id (a
// UUID) that the server keeps, so that writing the same answer again changes nothing.
struct RecordedAnswer
{
    enum class Kind { Practice, HandIn };

    QString id;
    Kind kind = Kind::Practice;
    QString bankCode;
    QDateTime when;
    // A practice answer: the question's Exercise row, its memory state when it is a recall,
    // and the notebook when a wrong answer is added to it.
    qint64 testId = 0;
    QString answer;
    bool right = false;
    bool recall = false;
    bool addToNotebook = false;
    // A hand-in: the score, the wrongly answered questions for the notebook, and every
    // answered question with whether it was right, for the memory model.
    int score = 0;
    QList<qint64> wrongTestIds;
    QList<QPair<qint64, bool>> answered;

    static RecordedAnswer practice(const QString &bankCode, qint64 testId, const QString &answer, bool right, bool recall,
                                   bool addToNotebook, const QDateTime &when);
    static RecordedAnswer handIn(const QString &bankCode, int score, const QList<qint64> &wrongTestIds,
                                 const QList<QPair<qint64, bool>> &answered, const QDateTime &when);

    QByteArray toJson() const;
    static RecordedAnswer fromJson(const QByteArray &json);
};

namespace answer_records {
// Writes the answer in one transaction, once: false when its id was written before (nothing
// changes then). Throws DatabaseError, ConnectionLost when the server went away.
bool apply(Database &db, const RecordedAnswer &answer);
} // namespace answer_records

// The answers of a seat on its way to the server. An answer the server cannot take because the
// connection is lost waits in a small SQLite file in the learner's data folder, and is written
// when the server is back, older answers first; the seat is offline until the queue is empty.
class AnswerQueue : public QObject
{
    Q_OBJECT
public:
    static inline const QString FileName = QStringLiteral("answer_queue.sqlite");

    // queuePath: the local file (created when missing). Throws DatabaseError when it cannot
    // be opened.
    AnswerQueue(Database &server, const QString &queuePath, QObject *parent = nullptr);
    ~AnswerQueue() override;

    enum class Outcome { Written, Kept };
    // Writes the answer, or keeps it when the server cannot be reached. Throws DatabaseError for
    // any other failure (the answer is then neither written nor kept).
    Outcome submit(const RecordedAnswer &answer);
    // Writes the kept answers, oldest first, until the server fails again. Returns how many were
    // written. Runs by itself every retryInterval while answers wait.
    int flush();

    int pending() const;
    bool isOffline() const { return m_offline; }
    void setRetryInterval(int ms) { m_retry.setInterval(ms); }

signals:
    void offlineChanged(bool offline);

private:
    void keep(const RecordedAnswer &answer);
    void setOffline(bool offline);

    Database &m_server;
    QString m_connectionName;
    QTimer m_retry;
    bool m_offline = false;
};
