#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

struct BankInfo;
struct RecallRecord;
class Database;

// The chance of passing a paper drawn as the exam draws it, computed exactly.
namespace pass_probability {

// One block of the paper: `drawn` questions taken without replacement from a pool whose
// questions are answered right with the chances `p`, each worth `points`.
struct Block
{
    QVector<double> p;
    int drawn = 0;
    int points = 1;
};

// P(exactly x right) for x = 0 … k, when k of the pool are drawn uniformly without
// replacement. A dynamic programme over the pool: after i questions, dist[j][x] is the chance
// that j drawn from the first i hold x right answers, each j-subset equally likely.
QVector<double> rightAnswersDistribution(const QVector<double> &p, int k);

// P(score = s) for s = 0 … total points: the blocks' distributions convolved.
QVector<double> scoreDistribution(const QVector<Block> &blocks);

// P(score ≥ passLine).
double passProbability(const QVector<Block> &blocks, int passLine);

// Smoothing of a chapter's first-sight accuracy toward the bank's: a chapter
// with few answers leans on the bank; no answers at all give 0.5.
double firstSightChance(int chapterAnswered, int chapterRight, int bankAnswered, int bankRight);

// The model's recall corrected by the learner's own record: the log-odds move by the gap between
// the observed and the predicted rate of the later answers (both smoothed), so a learner who
// forgets faster or slower than the published weights assume is judged by their own answers.
double corrected(double recall, const RecallRecord &record);

// The log-odds correction per recall class (memory_states): each class's own gap, leaning on its
// half's (the same day, or later) and that on the whole record's while they hold few answers.
QVector<double> classShifts(const RecallRecord &whole, const QVector<RecallRecord> &byClass);

// What the statistics group shows about readiness.
struct Readiness
{
    double pass = 0;           // 0 … 1
    QString weakestChapter;    // the chapter name with the largest expected loss of points
    double weakestLoss = 0;    // that loss, in points
    bool anyAnswer = false;    // the learner has answered a question of the bank
};

// The bank's readiness at `now` over its enabled parts. The pass line is the exam's (90).
// Throws DatabaseError.
Readiness compute(Database &db, const BankInfo &bank, const QStringList &parts, const QDateTime &now);

} // namespace pass_probability
