#include "practice_records.h"

#include "database.h"

PracticeRecords::PracticeRecords(Database &db, QString bankCode)
    : m_db(db)
    , m_bank(std::move(bankCode))
{
}

QString PracticeRecords::previousAnswer(int testId) const
{
    return m_db.scalar(QStringLiteral("SELECT Answer FROM Exercise WHERE TestId = ? AND UserName = ?"), {testId, m_bank})
        .toString();
}

void PracticeRecords::store(int testId, const QString &answer, bool pass)
{
    m_db.exec(QStringLiteral("UPDATE Exercise SET Answer = ?, Pass = ?, Done = -1 WHERE TestId = ? AND UserName = ?"),
              {answer, pass ? -1 : 0, testId, m_bank});
}

void PracticeRecords::clearAll()
{
    m_db.exec(QStringLiteral("UPDATE Exercise SET Done = 0, Pass = 0, Answer = '' WHERE UserName = ?"), {m_bank});
}

int PracticeRecords::unfinishedCount() const
{
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE UserName = ? AND (Done IS NULL OR Done = 0)"),
                      {m_bank});
}

PracticeQuery PracticeRecords::unansweredFirstQuery() const
{
    // NULL and empty answers sort first; equal answers keep the bank's order.
    return {QStringLiteral("SELECT TEST.TestId FROM TEST JOIN Exercise ON TEST.TestId = Exercise.TestId "
                           "WHERE Exercise.UserName = ? ORDER BY Exercise.Answer ASC NULLS FIRST, TEST.ID"),
            {m_bank}};
}
