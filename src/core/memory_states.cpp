#include "memory_states.h"

#include "database.h"
#include "practice_run.h"

#include <algorithm>

namespace {
constexpr double MsPerDay = 86400000.0;

StoredMemory fromRow(const QSqlQuery &q, int first)
{
    StoredMemory m;
    m.state.stability = q.value(first).toDouble();
    m.state.difficulty = q.value(first + 1).toDouble();
    m.lastReview = QDateTime::fromMSecsSinceEpoch(q.value(first + 2).toLongLong());
    m.reps = q.value(first + 3).toInt();
    m.lapses = q.value(first + 4).toInt();
    m.firstRight = q.value(first + 5).toInt() != 0;
    m.recallSum = q.value(first + 6).toDouble();
    return m;
}

const QString Columns = QStringLiteral("Stability, Difficulty, LastReview, Reps, Lapses, FirstRight, RecallSum");
} // namespace

MemoryStates::MemoryStates(Database &db, QString bankCode)
    : m_db(db)
    , m_bank(std::move(bankCode))
{
}

int MemoryStates::elapsedDays(const QDateTime &last, const QDateTime &now)
{
    return static_cast<int>(qMax<qint64>(0, last.toLocalTime().date().daysTo(now.toLocalTime().date())));
}

double MemoryStates::recallAt(const StoredMemory &m, const QDateTime &now)
{
    return fsrs::retrievability(m.lastReview.msecsTo(now) / MsPerDay, m.state.stability);
}

int MemoryStates::recallClass(double recall, double days)
{
    static constexpr double bounds[] = {0.3, 0.5, 0.7, 0.8, 0.9, 0.95, 0.98};
    const int band = int(std::upper_bound(std::begin(bounds), std::end(bounds), recall) - std::begin(bounds));
    return (days < 0.5 ? 0 : RecallBands) + band;
}

std::optional<StoredMemory> MemoryStates::state(qint64 testId) const
{
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT %1 FROM Memory WHERE UserName = ? AND TestId = ?").arg(Columns),
                            {m_bank, testId});
    if (!q.next())
        return std::nullopt;
    return fromRow(q, 0);
}

StoredMemory MemoryStates::recordAnswer(qint64 testId, bool right, const QDateTime &when)
{
    const std::optional<StoredMemory> old = state(testId);
    const fsrs::Rating rating = right ? fsrs::Rating::Good : fsrs::Rating::Again;
    StoredMemory m;
    m.state = fsrs::next(old ? std::optional(old->state) : std::nullopt, old ? elapsedDays(old->lastReview, when) : 0,
                         rating);
    m.lastReview = when;
    m.reps = (old ? old->reps : 0) + 1;
    m.lapses = (old ? old->lapses : 0) + (right ? 0 : 1);
    m.firstRight = old ? old->firstRight : right;
    const double recall = old ? recallAt(*old, when) : 0.0;
    m.recallSum = old ? old->recallSum + recall : 0.0;
    if (old) {
        m_db.exec(QStringLiteral("INSERT INTO RecallTally (UserName, RecallClass, Answers, RightAnswers, Predicted) "
                                 "VALUES (?, ?, 1, ?, ?) ON CONFLICT (UserName, RecallClass) DO UPDATE SET "
                                 "Answers = RecallTally.Answers + 1, RightAnswers = RecallTally.RightAnswers + excluded.RightAnswers, "
                                 "Predicted = RecallTally.Predicted + excluded.Predicted"),
                  {m_bank, recallClass(recall, old->lastReview.msecsTo(when) / MsPerDay), right ? 1 : 0, recall});
    }
    m_db.exec(QStringLiteral("INSERT INTO Memory (UserName, TestId, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (UserName, TestId) DO UPDATE SET Stability = excluded.Stability, "
                             "Difficulty = excluded.Difficulty, LastReview = excluded.LastReview, Reps = excluded.Reps, "
                             "Lapses = excluded.Lapses, RecallSum = excluded.RecallSum")
                  .arg(Columns),
              {m_bank, testId, m.state.stability, m.state.difficulty, when.toMSecsSinceEpoch(), m.reps, m.lapses,
               m.firstRight ? 1 : 0, m.recallSum});
    return m;
}

QHash<qint64, StoredMemory> MemoryStates::all() const
{
    QHash<qint64, StoredMemory> states;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT TestId, %1 FROM Memory WHERE UserName = ?").arg(Columns), {m_bank});
    while (q.next())
        states.insert(q.value(0).toLongLong(), fromRow(q, 1));
    return states;
}

QHash<qint64, double> MemoryStates::recalls(const QDateTime &now) const
{
    const qint64 t = now.toMSecsSinceEpoch();
    QHash<qint64, double> recall;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT TestId, Stability, LastReview FROM Memory WHERE UserName = ?"), {m_bank});
    while (q.next())
        recall.insert(q.value(0).toLongLong(), fsrs::retrievability((t - q.value(2).toLongLong()) / MsPerDay, q.value(1).toDouble()));
    return recall;
}

QHash<QString, FirstSightTally> MemoryStates::firstSightByPart() const
{
    QHash<QString, FirstSightTally> tally;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT TEST.Part, COUNT(*), SUM(Memory.FirstRight) FROM Memory "
                                           "JOIN TEST ON TEST.TestId = Memory.TestId WHERE Memory.UserName = ? "
                                           "GROUP BY TEST.Part"),
                            {m_bank});
    while (q.next())
        tally.insert(q.value(0).toString(), {q.value(1).toInt(), q.value(2).toInt()});
    return tally;
}

RecallRecord MemoryStates::recallRecord() const
{
    // Later answers: all but the first; their wrong ones: the lapses but a wrong first answer.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT IFNULL(SUM(Reps - 1), 0), IFNULL(SUM(Lapses - (1 - FirstRight)), 0), "
                                           "IFNULL(SUM(RecallSum), 0), COUNT(*) FROM Memory WHERE UserName = ?"),
                            {m_bank});
    RecallRecord r;
    if (q.next()) {
        r.answers = q.value(0).toInt();
        r.right = r.answers - q.value(1).toInt();
        r.predicted = q.value(2).toDouble();
        r.questions = q.value(3).toInt();
    }
    return r;
}

QVector<RecallRecord> MemoryStates::recallRecordByGap() const
{
    QVector<RecallRecord> byGap(RecallClasses);
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT RecallClass, Answers, RightAnswers, Predicted FROM RecallTally WHERE UserName = ?"),
                            {m_bank});
    while (q.next()) {
        const int c = q.value(0).toInt();
        if (c >= 0 && c < RecallClasses)
            byGap[c] = {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(), 0};
    }
    return byGap;
}

QVector<MemoryStates::PartPool> MemoryStates::poolByPart(const QString &type, const QStringList &parts,
                                                         const QDateTime &now) const
{
    QVector<PartPool> pools(parts.size());
    if (parts.isEmpty())
        return pools;
    const bool multi = type == QStringLiteral("多选题");
    // The pool and its memory in one pass: each row the question's stability and last answer,
    // NULL for a question never answered. Only numbers cross per row, no text, no dates.
    const QString sql = multi ? QStringLiteral("SELECT Memory.Stability, Memory.LastReview FROM DuoXuan Q LEFT JOIN Memory "
                                               "ON Memory.UserName = ? AND Memory.TestId = Q.TestId WHERE Q.Part = ?")
                              : QStringLiteral("SELECT Memory.Stability, Memory.LastReview FROM TEST Q LEFT JOIN Memory "
                                               "ON Memory.UserName = ? AND Memory.TestId = Q.TestId "
                                               "WHERE Q.Part = ? AND Q.TestType = ?");
    auto values = [&](const QString &part) {
        return multi ? QVariantList{m_bank, part} : QVariantList{m_bank, part, type};
    };
    QSqlQuery q = m_db.exec(sql, values(parts[0]));
    const qint64 t = now.toMSecsSinceEpoch();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            m_db.rerun(q, values(parts[i]));
        PartPool &pool = pools[i];
        while (q.next()) {
            const QVariant stability = q.value(0);
            if (stability.isNull())
                ++pool.unseen;
            else {
                const double days = (t - q.value(1).toLongLong()) / MsPerDay;
                const double recall = fsrs::retrievability(days, stability.toDouble());
                pool.recalls << recall;
                pool.recallClasses << quint8(recallClass(recall, days));
            }
        }
    }
    return pools;
}

void MemoryStates::clear()
{
    m_db.exec(QStringLiteral("DELETE FROM Memory WHERE UserName = ?"), {m_bank});
    m_db.exec(QStringLiteral("DELETE FROM RecallTally WHERE UserName = ?"), {m_bank});
}

MemoryStates::Counts MemoryStates::counts(const QDateTime &now) const
{
    // Recall falls below 90 % exactly when the days since the last answer exceed the stability.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT COUNT(*), IFNULL(SUM((? - LastReview) > Stability * ?), 0) "
                                           "FROM Memory WHERE UserName = ?"),
                            {now.toMSecsSinceEpoch(), MsPerDay, m_bank});
    Counts c;
    if (q.next()) {
        c.due = q.value(1).toInt();
        c.wellLearned = q.value(0).toInt() - c.due;
    }
    return c;
}

PracticeQuery MemoryStates::reviewQueueQuery(const QStringList &parts, const QDateTime &now) const
{
    if (parts.isEmpty())
        return {};
    const qint64 t = now.toMSecsSinceEpoch();
    QVariantList values{m_bank, m_bank};
    for (const QString &p : parts)
        values << p;
    values << t << MsPerDay << t;
    // Most forgotten first: recall falls as (days since the answer) / stability grows.
    return {QStringLiteral("SELECT TEST.TestId FROM TEST JOIN Exercise ON Exercise.TestId = TEST.TestId AND Exercise.UserName = ? "
                           "LEFT JOIN Memory ON Memory.TestId = TEST.TestId AND Memory.UserName = ? WHERE ")
                + inClause(QStringLiteral("TEST.Part"), parts.size())
                + QStringLiteral(" AND (Memory.TestId IS NULL OR (? - Memory.LastReview) > Memory.Stability * ?) "
                                 "ORDER BY Memory.TestId IS NULL, (? - Memory.LastReview) / Memory.Stability DESC, "
                                 "(SELECT MIN(PartName) FROM Config WHERE Config.Part = TEST.Part), TEST.ID"),
            values};
}
