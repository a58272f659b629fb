#pragma once

#include "practice_set.h"
#include "record_owner.h"

#include <QString>
#include <QStringList>

class Database;

// A bank's progress records in Exercise: one row per question, keyed by bank code and TestId.
// All SQL on Exercise lives here.
class PracticeRecords
{
public:
    PracticeRecords(Database &db, QString bankCode);

    // The stored answer of a question, empty when none. Throws DatabaseError.
    QString previousAnswer(int testId) const;
    // One bound UPDATE of answer, pass and done; a question without a row of the bank is left
    // alone. Throws DatabaseError.
    void store(int testId, const QString &answer, bool pass);
    // Every row of the bank loses its answer, done and pass.
    void clearAll();
    // Questions of the bank not done yet.
    int unfinishedCount() const;
    // Questions of the bank done, and all its rows.
    int doneCount() const;
    int rowCount() const;
    // The bank's rows for the questions of `parts`, in the bank's order, unless it has rows
    // already; the caller holds the transaction. Returns how many were created.
    int createRowsOnce(const QStringList &parts);

    // The bank's questions in `parts` that have a row, by TestId or in random order.
    PracticeQuery recordedQuery(const QStringList &parts, bool random) const;
    // The whole bank with the questions that have no stored answer first.
    PracticeQuery unansweredFirstQuery() const;

    const QString &bankCode() const { return m_owner.bankCode(); }

private:
    Database &m_db;
    RecordOwner m_owner;
};
