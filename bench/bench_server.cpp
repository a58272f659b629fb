// A classroom on one PostgreSQL server: S seats (each its own connection and thread, through the
// program's own answer path: queue, receipt, practice record, memory state, notebook) answer as
// fast as they can for a while. Prints answers per second, p50/p99 of an answer's commit (wall
// time of one submit), and the answers lost or doubled, which must be 0.
//
//   bench_server [--seats 60] [--seconds 60] [--service NAME]
//
// The service defaults to DRAVENKO_TEST_PG_SERVICE (scripts/pg_cluster init). Its question bank
// is replaced by a generated one of 5,000 questions, learners' records kept: run it against a
// throw-away server. Exit code 1 when an answer was lost or doubled, 77 when no server is named.
#include "answer_queue.h"
#include "bank_builder.h"
#include "database.h"
#include "question_source.h"
#include "scramble.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

const QString Bank = QStringLiteral("C1C2C3C4");

struct SeatResult
{
    std::vector<qint64> commitNs;
    QHash<qint64, int> given;   // answers per question
    int kept = 0;
    QString error;
};

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seats = argument(args, QStringLiteral("--seats"), 60);
    const int seconds = argument(args, QStringLiteral("--seconds"), 60);
    const qsizetype s = args.indexOf(QStringLiteral("--service"));
    const QString service = s >= 0 && s + 1 < args.size() ? args.at(s + 1) : qEnvironmentVariable("DRAVENKO_TEST_PG_SERVICE");
    if (service.isEmpty()) {
        std::fprintf(stderr, "skipped: no PostgreSQL server (give --service NAME, or run scripts/test)\n");
        return 77;
    }
    if (seats < 1 || seconds < 1) {
        std::fprintf(stderr, "usage: bench_server [--seats N] [--seconds N] [--service NAME] (or DRAVENKO_TEST_PG_SERVICE)\n");
        return 2;
    }

    QString error;
    if (!bank_builder::updateServer(generateContent(5000), service, DefaultTextKey, &error)) {
        std::fprintf(stderr, "cannot load the bank: %s\n", qPrintable(error));
        return 2;
    }
    // Each seat's learner has questions of their own: rows of one learner never meet another's.
    QList<qint64> questions;
    qint64 receiptsBefore = 0;
    QHash<qint64, int> repsBefore;
    {
        Database db;
        if (!db.openServer(service)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
            return 2;
        }
        db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, ? FROM TEST "
                               "WHERE NOT EXISTS (SELECT 1 FROM Exercise WHERE UserName = ? AND Exercise.TestId = TEST.TestId)"),
                {Bank, Bank});
        QSqlQuery q = db.exec(QStringLiteral("SELECT TestId FROM Exercise WHERE UserName = ? ORDER BY TestId"), {Bank});
        while (q.next())
            questions << q.value(0).toLongLong();
        receiptsBefore = db.count(QStringLiteral("SELECT COUNT(*) FROM AnswerReceipt"));
        q = db.exec(QStringLiteral("SELECT TestId, Reps FROM Memory WHERE UserName = ?"), {Bank});
        while (q.next())
            repsBefore.insert(q.value(0).toLongLong(), q.value(1).toInt());
    }
    const qsizetype perSeat = questions.size() / seats;
    if (perSeat < 1) {
        std::fprintf(stderr, "more seats than questions\n");
        return 2;
    }

    QTemporaryDir queues;
    std::vector<SeatResult> results(seats);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    QList<QThread *> threads;
    for (int seat = 0; seat < seats; ++seat) {
        threads << QThread::create([&, seat] {
            SeatResult &r = results[seat];
            Database db;
            if (!db.openServer(service)) {
                r.error = db.lastError();
                ++ready;
                return;
            }
            AnswerQueue queue(db, queues.filePath(QStringLiteral("seat%1.sqlite").arg(seat)));
            ++ready;
            while (!go.load())
                QThread::yieldCurrentThread();
            QElapsedTimer run;
            run.start();
            quint32 n = 0;
            while (run.elapsed() < seconds * 1000LL) {
                const qint64 testId = questions.at(seat * perSeat + (n % perSeat));
                const bool right = (n * 2654435761u >> 7) % 4 != 0;
                ++n;
                QElapsedTimer one;
                one.start();
                try {
                    if (queue.submit(RecordedAnswer::practice(Bank, testId, QStringLiteral("A"), right, true, !right,
                                                              QDateTime::currentDateTimeUtc()))
                        == AnswerQueue::Outcome::Kept)
                        ++r.kept;
                } catch (const DatabaseError &e) {
                    r.error = e.message();
                    return;
                }
                r.commitNs.push_back(one.nsecsElapsed());
                r.given[testId] += 1;
            }
            while (queue.pending() > 0) {
                queue.flush();
                QThread::msleep(50);
            }
        });
        threads.last()->start();
    }
    while (ready.load() < seats)
        QThread::msleep(10);
    QElapsedTimer wall;
    wall.start();
    go = true;
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    const double elapsed = wall.nsecsElapsed() / 1e9;

    std::vector<qint64> all;
    QHash<qint64, int> given;
    int kept = 0;
    for (const SeatResult &r : results) {
        if (!r.error.isEmpty()) {
            std::fprintf(stderr, "seat failed: %s\n", qPrintable(r.error));
            return 1;
        }
        all.insert(all.end(), r.commitNs.begin(), r.commitNs.end());
        for (auto it = r.given.begin(); it != r.given.end(); ++it)
            given[it.key()] += it.value();
        kept += r.kept;
    }
    std::sort(all.begin(), all.end());
    auto percentile = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(p * all.size()))] / 1e6; };

    // What arrived: one receipt and one repetition of the question's memory state per answer.
    Database db;
    if (!db.openServer(service)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
        return 1;
    }
    const qint64 receipts = db.count(QStringLiteral("SELECT COUNT(*) FROM AnswerReceipt")) - receiptsBefore;
    qint64 lost = 0, doubled = 0;
    QSqlQuery q = db.exec(QStringLiteral("SELECT TestId, Reps FROM Memory WHERE UserName = ?"), {Bank});
    QHash<qint64, int> reps;
    while (q.next())
        reps.insert(q.value(0).toLongLong(), q.value(1).toInt() - repsBefore.value(q.value(0).toLongLong()));
    for (auto it = given.begin(); it != given.end(); ++it) {
        const int arrived = reps.value(it.key());
        lost += std::max(0, it.value() - arrived);
        doubled += std::max(0, arrived - it.value());
    }
    const qint64 total = qint64(all.size());
    std::printf("seats %d, %.1f s: %lld answers, %.0f answers/s; commit p50 %.2f ms, p99 %.2f ms, max %.2f ms; "
                "kept offline %d; receipts %lld; lost %lld, doubled %lld\n",
                seats, elapsed, static_cast<long long>(total), total / elapsed, percentile(0.50), percentile(0.99),
                all.empty() ? 0.0 : all.back() / 1e6, kept, static_cast<long long>(receipts), static_cast<long long>(lost),
                static_cast<long long>(doubled));
    return lost == 0 && doubled == 0 && receipts == total ? 0 : 1;
}
