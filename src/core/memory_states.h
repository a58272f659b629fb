#pragma once

#include "fsrs.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Database;
struct PracticeQuery;

// Under "记牢后移出" a notebook entry leaves once its stability reaches this many days.
inline constexpr double NotebookExitStability = 7.0;

// One question's stored memory: the model's state and the counts beside it.
struct StoredMemory
{
    fsrs::MemoryState state;
    QDateTime lastReview;
    int reps = 0;
    int lapses = 0;
    bool firstRight = false;   // the very first answer was right
    double recallSum = 0;      // the model's recall before each later answer, summed
};

// How the model's recall has fared on the learner's later answers of a bank.
struct RecallRecord
{
    int answers = 0;          // answers after a question's first
    int right = 0;
    double predicted = 0;     // the recall the model gave them, summed
    int questions = 0;        // questions answered at least once
};

// The model errs differently on a question it thinks nearly certain than on one it thinks half
// forgotten, and within the day of an answer than after it: the learner's record is kept per
// recall class, a band of the model's recall on the same day or later.
inline constexpr int RecallBands = 8;
inline constexpr int RecallClasses = 2 * RecallBands;   // same day, then later

// Answers of one chapter seen for the first time.
struct FirstSightTally
{
    int answered = 0;
    int right = 0;
};

// A bank's memory states (table Memory): all SQL of the memory model lives here. Writes run in
// the caller's transaction (an answer commits its record and its memory together).
class MemoryStates
{
public:
    MemoryStates(Database &db, QString bankCode);

    // Whole days from one answer to the next, counted on the learner's calendar: 0 the same day.
    static int elapsedDays(const QDateTime &last, const QDateTime &now);
    // The recall probability at `now` (fractional days since the last answer).
    static double recallAt(const StoredMemory &m, const QDateTime &now);
    // The class of a recall `days` (fractional) after the last answer: its band (below 0.3,
    // 0.5, 0.7, 0.8, 0.9, 0.95, 0.98, the rest), within half a day or later.
    static int recallClass(double recall, double days);

    std::optional<StoredMemory> state(qint64 testId) const;
    // A wrong answer is Again, a right one Good. Returns the new state. Throws DatabaseError.
    StoredMemory recordAnswer(qint64 testId, bool right, const QDateTime &when);
    // Every state of the bank, by TestId.
    QHash<qint64, StoredMemory> all() const;
    // Every answered question's recall at `now`, by TestId (no dates built: it runs per paint).
    QHash<qint64, double> recalls(const QDateTime &now) const;
    // First answers per part (chapter value).
    QHash<QString, FirstSightTally> firstSightByPart() const;
    RecallRecord recallRecord() const;
    // The same record split by recall class (RecallClasses entries; `questions` stays 0).
    QVector<RecallRecord> recallRecordByGap() const;

    // The questions one exam block draws from in one part ("TEST" of `type`, or "DuoXuan" for
    // the multiple-choice block), with their memory: the answered ones' recall at `now` and the
    // count of the never answered. The exam pool of a block is the union over its parts.
    struct PartPool
    {
        QVector<double> recalls;
        QVector<quint8> recallClasses;   // beside each recall
        int unseen = 0;
    };
    // One pool per part, in the order of `parts`; one statement reused for every part.
    QVector<PartPool> poolByPart(const QString &type, const QStringList &parts, const QDateTime &now) const;
    // Clears the bank's states (the clear actions of its records).
    void clear();

    struct Counts
    {
        int due = 0;           // recall fallen below 90 %
        int wellLearned = 0;   // recall at 90 % or more
    };
    Counts counts(const QDateTime &now) const;

    // "智能复习": the bank's questions in the given parts whose recall has fallen below 90 %,
    // the most forgotten first, then the questions never answered in chapter order.
    PracticeQuery reviewQueueQuery(const QStringList &parts, const QDateTime &now) const;

    const QString &bankCode() const { return m_bank; }

private:
    Database &m_db;
    QString m_bank;
};
