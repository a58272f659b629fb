#include "score_history.h"

#include "database.h"
#include "notebook.h"

namespace {
const QString Table = QStringLiteral("Score");
} // namespace

ScoreHistory::ScoreHistory(Database &db, QString bankCode)
    : m_db(db)
    , m_owner(std::move(bankCode), QStringLiteral("Part"))
{
}

QList<int> ScoreHistory::scores() const
{
    QList<int> list;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT Score FROM Score WHERE ") + m_owner.where(Table) + QStringLiteral(" ORDER BY Class"),
                            m_owner.values());
    while (q.next())
        list << q.value(0).toInt();   // an empty value counts as 0
    return list;
}

void ScoreHistory::add(int score)
{
    if (score == 0)
        return;
    m_db.transaction([&] {
        const QList<int> old = scores();
        if (old.size() < Slots) {
            m_db.exec(QStringLiteral("INSERT INTO Score (Class, Score, ") + m_owner.columns() + QStringLiteral(") VALUES (?, ?, ")
                          + m_owner.placeholders() + QLatin1Char(')'),
                      QVariantList{static_cast<int>(old.size()), score} + m_owner.values());
            return;
        }
        QList<int> shifted = old.mid(1, Slots - 1);
        shifted << score;
        for (int slot = 0; slot < Slots; ++slot)
            m_db.exec(QStringLiteral("UPDATE Score SET Score = ? WHERE Class = ? AND ") + m_owner.where(Table),
                      QVariantList{shifted[slot], slot} + m_owner.values());
    });
}

namespace exam_records {

QList<int> scores(Database &db, const QString &bankCode)
{
    return ScoreHistory(db, bankCode).scores();
}

void recordScore(Database &db, const QString &bankCode, int score)
{
    ScoreHistory(db, bankCode).add(score);
}

void noteWrongAnswers(Database &db, const QString &bankCode, const QList<qint64> &testIds)
{
    Notebook(db, bankCode).addMissing(testIds);
}

void recordHandIn(Database &db, const QString &bankCode, const QList<qint64> &wrongTestIds, int score)
{
    db.transaction([&] {
        noteWrongAnswers(db, bankCode, wrongTestIds);
        recordScore(db, bankCode, score);
    });
}

} // namespace exam_records
