#pragma once

#include "record_owner.h"

#include <QList>
#include <QString>

class Database;

// A bank's ten-slot score history (table Score, the bank code in column Part). All SQL on
// Score lives here.
class ScoreHistory
{
public:
    static constexpr int Slots = 10;

    ScoreHistory(Database &db, QString bankCode);

    // The stored scores in slot order (slot 0 the oldest). Throws DatabaseError.
    QList<int> scores() const;
    // Adds a score: free slots fill 0, 1, 2 …; a full history shifts down one slot (the oldest
    // drops out) and slot 9 takes the new score. One transaction. A score of 0 is not stored.
    void add(int score);

private:
    Database &m_db;
    RecordOwner m_owner;
};

// What a handed-in exam leaves behind: the bank's last ten scores and the notebook entries of
// its wrong answers.
namespace exam_records {

// The bank's stored scores in slot order (slot 0 the oldest). Throws DatabaseError.
QList<int> scores(Database &db, const QString &bankCode);

// Adds a score to the bank's ten-slot history: free slots fill 0, 1, 2 …; a full history
// shifts down one slot (the oldest drops out) and slot 9 takes the new score. All in one
// transaction: a failure leaves the history as it was. A score of 0 is not stored.
// Throws DatabaseError.
void recordScore(Database &db, const QString &bankCode, int score);

// Notes wrongly answered questions for the bank; a question the bank's notebook holds
// already is not noted twice. One transaction. Throws DatabaseError.
void noteWrongAnswers(Database &db, const QString &bankCode, const QList<qint64> &testIds);

// What a hand-in stores, in one transaction: the wrong answers in the notebook and the score in
// the history. A failure leaves both as they were. Throws DatabaseError.
void recordHandIn(Database &db, const QString &bankCode, const QList<qint64> &wrongTestIds, int score);

} // namespace exam_records
