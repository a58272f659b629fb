/*
 * Every statement on Exercise is built by appending the owner's filter from RecordOwner to a fixed
 * SQL text, and its bound values are appended after the method's own values, so the values match
 * the placeholders in order. Answers are read and stored per question, the bank's rows are cleared
 * and counted, and its rows are created once from TEST. Two queries are returned unexecuted as
 * PracticeQuery, a text with its values.
 */
#include "practice_records.h"

#include "database.h"

namespace {
const QString Table = QStringLiteral("Exercise");
} // namespace

PracticeRecords::PracticeRecords(Database &db, QString bankCode)
    : m_db(db)
    , m_owner(std::move(bankCode))
{
}

QString PracticeRecords::previousAnswer(int testId) const
{
    // testId goes first in the values because its placeholder comes before the owner's filter.
    return m_db.scalar(QStringLiteral("SELECT Answer FROM Exercise WHERE TestId = ? AND ") + m_owner.where(Table),
                       QVariantList{testId} + m_owner.values())
        .toString();
}

void PracticeRecords::store(int testId, const QString &answer, bool pass)
{
    // A pass is stored as -1 and a fail as 0, and Done is always set to -1. The values follow the
    // placeholders: answer, pass, testId, then the owner's values.
    m_db.exec(QStringLiteral("UPDATE Exercise SET Answer = ?, Pass = ?, Done = -1 WHERE TestId = ? AND ") + m_owner.where(Table),
              QVariantList{answer, pass ? -1 : 0, testId} + m_owner.values());
}

void PracticeRecords::clearAll()
{
    // Answer is reset to an empty string rather than NULL.
    m_db.exec(QStringLiteral("UPDATE Exercise SET Done = 0, Pass = 0, Answer = '' WHERE ") + m_owner.where(Table),
              m_owner.values());
}

int PracticeRecords::unfinishedCount() const
{
    // A NULL Done counts as unfinished, and doneCount() takes the exact complement, so the two
    // counts add up to rowCount().
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE ") + m_owner.where(Table)
                          + QStringLiteral(" AND (Done IS NULL OR Done = 0)"),
                      m_owner.values());
}

int PracticeRecords::doneCount() const
{
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE ") + m_owner.where(Table)
                          + QStringLiteral(" AND Done IS NOT NULL AND Done <> 0"),
                      m_owner.values());
}

int PracticeRecords::rowCount() const
{
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE ") + m_owner.where(Table), m_owner.values());
}

int PracticeRecords::createRowsOnce(const QStringList &parts)
{
    // A bank with any row gets nothing new, so repeated calls never duplicate rows. An empty part
    // list returns 0 without running a query.
    if (rowCount() > 0 || parts.isEmpty())
        return 0;
    // The owner's placeholders stand in the SELECT list before the IN clause, so the owner's
    // values precede the part values. Rows are inserted in TEST.ID order.
    QSqlQuery q = m_db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, ") + m_owner.columns() + QStringLiteral(") SELECT TestId, Part, ")
                                + m_owner.placeholders() + QStringLiteral(" FROM TEST WHERE ") + inClause(QStringLiteral("Part"), parts.size())
                                + QStringLiteral(" ORDER BY ID"),
                            m_owner.values() + inValues(parts));
    return q.numRowsAffected();
}

PracticeQuery PracticeRecords::recordedQuery(const QStringList &parts, bool random) const
{
    // The random order comes from SQL random(), so it differs on each execution of the query.
    return {QStringLiteral("SELECT TEST.TestId FROM TEST JOIN Exercise ON TEST.TestId = Exercise.TestId WHERE ")
                + m_owner.where(Table) + QStringLiteral(" AND ") + inClause(QStringLiteral("TEST.Part"), parts.size())
                + (random ? QStringLiteral(" ORDER BY random()") : QStringLiteral(" ORDER BY TEST.TestId")),
            m_owner.values() + inValues(parts)};
}

PracticeQuery PracticeRecords::unansweredFirstQuery() const
{
    // NULL and empty answers sort first; equal answers keep the bank's order.
    return {QStringLiteral("SELECT TEST.TestId FROM TEST JOIN Exercise ON TEST.TestId = Exercise.TestId WHERE ")
                + m_owner.where(Table) + QStringLiteral(" ORDER BY Exercise.Answer ASC NULLS FIRST, TEST.ID"),
            m_owner.values()};
}
