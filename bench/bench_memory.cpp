// The memory model against the performance budget, on a generated bank whose car bank holds
// 5,000 questions, half of them answered: an answer's commit with its memory update beside
// today's commit of the answer alone, the chance of passing, and the due count beside its bare
// statement.
#include "bank.h"
#include "bank_builder.h"
#include "database.h"
#include "memory_states.h"
#include "pass_probability.h"
#include "practice_records.h"
#include "practice_sets.h"
#include "scramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString Bank = QStringLiteral("C1C2C3C4");
QString dbPath;
const QDateTime Now(QDate(2026, 4, 1), QTime(9, 0));

struct Opened
{
    Opened() { db.open(dbPath, Edition::Standard); }
    Database db;
};

QList<qint64> bankIds(Database &db)
{
    QList<qint64> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT TestId FROM Exercise WHERE UserName = ? ORDER BY TestId"), {Bank});
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

// Today: the answer's record, committed on its own.
void BM_AnswerCommitToday(benchmark::State &state)
{
    Opened o;
    PracticeRecords records(o.db, Bank);
    const QList<qint64> ids = bankIds(o.db);
    int n = 0;
    for (auto _ : state) {
        const qint64 id = ids[n++ % ids.size()];
        o.db.transaction([&] { records.store(int(id), QStringLiteral("A"), n % 3 != 0); });
    }
}
BENCHMARK(BM_AnswerCommitToday)->Unit(benchmark::kMillisecond);

// The record and the memory update in one commit, as an answer now stores it.
void BM_AnswerCommitWithMemory(benchmark::State &state)
{
    Opened o;
    PracticeRecords records(o.db, Bank);
    MemoryStates memory(o.db, Bank);
    const QList<qint64> ids = bankIds(o.db);
    int n = 0;
    for (auto _ : state) {
        const qint64 id = ids[n++ % ids.size()];
        o.db.transaction([&] {
            records.store(int(id), QStringLiteral("A"), n % 3 != 0);
            memory.recordAnswer(id, n % 3 != 0, Now.addSecs(n));
        });
    }
}
BENCHMARK(BM_AnswerCommitWithMemory)->Unit(benchmark::kMillisecond);

void BM_PassProbability(benchmark::State &state)
{
    Opened o;
    const QStringList parts = BuildBankPartFilter(o.db, Bank);
    double pass = 0;
    for (auto _ : state)
        pass = pass_probability::compute(o.db, *findBank(Bank), parts, Now).pass;
    state.counters["questions"] = bankIds(o.db).size();
    state.counters["pass"] = pass;
}
BENCHMARK(BM_PassProbability)->Unit(benchmark::kMillisecond);

// The exact distribution alone, for pools of the same sizes.
void BM_ScoreDistributionOnly(benchmark::State &state)
{
    QRandomGenerator random(3);
    QVector<pass_probability::Block> blocks{{{}, 40, 1}, {{}, 60, 1}};
    for (int i = 0; i < 2006; ++i)
        blocks[0].p << random.generateDouble();
    for (int i = 0; i < 3009; ++i)
        blocks[1].p << random.generateDouble();
    for (auto _ : state)
        benchmark::DoNotOptimize(pass_probability::passProbability(blocks, 90));
}
BENCHMARK(BM_ScoreDistributionOnly)->Unit(benchmark::kMillisecond);

void BM_DueCount(benchmark::State &state)
{
    Opened o;
    MemoryStates memory(o.db, Bank);
    int due = 0;
    for (auto _ : state)
        due = memory.counts(Now).due;
    state.counters["due"] = due;
}
BENCHMARK(BM_DueCount)->Unit(benchmark::kMillisecond);

// The bare statement that reads the same rows.
void BM_BareMemoryScan(benchmark::State &state)
{
    Opened o;
    for (auto _ : state) {
        QSqlQuery q(o.db.handle());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM Memory WHERE UserName = ?"));
        q.addBindValue(Bank);
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(0).toInt());
    }
}
BENCHMARK(BM_BareMemoryScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // On the disk beside the build, so that a commit pays for the disk's sync.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench_memory_XXXXXX"));
    dbPath = dir.filePath(QStringLiteral("msvbp71.dll"));
    QString error;
    // 8 of the generator's 15 parts belong to the car bank: 9,400 questions give it 5,000.
    if (!bank_builder::build(generateContent(9400), dbPath, DefaultTextKey, &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    {
        Opened o;
        const QStringList parts = BuildBankPartFilter(o.db, Bank);
        QVariantList values{Bank};
        for (const QString &p : parts)
            values << p;
        o.db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, ? FROM TEST WHERE ")
                      + inClause(QStringLiteral("Part"), parts.size()),
                  values);
        // Half the bank answered over the last month.
        MemoryStates memory(o.db, Bank);
        QRandomGenerator random(7);
        o.db.transaction([&] {
            for (qint64 id : bankIds(o.db))
                if (random.bounded(2))
                    memory.recordAnswer(id, random.bounded(4) != 0, Now.addSecs(-qint64(random.bounded(30 * 86400))));
        });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
