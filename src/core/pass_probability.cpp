#include "pass_probability.h"

#include "bank.h"
#include "database.h"
#include "exam_paper.h"
#include "memory_states.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace pass_probability {

namespace {
// Answers a chapter needs before its own accuracy outweighs the bank's.
constexpr double SmoothingAnswers = 5.0;
// A recall class leans on a wider record until it holds about this many answers of its own.
constexpr double ClassSmoothingAnswers = 30.0;
constexpr int ExamPassLine = 90;   // the exam passes from 90 points in every bank
} // namespace

QVector<double> rightAnswersDistribution(const QVector<double> &p, int k)
{
    const int n = static_cast<int>(p.size());
    k = std::clamp(k, 0, n);
    // dist[j * (k + 1) + x], j drawn so far, x of them right; normalised per j.
    const int stride = k + 1;
    QVector<double> dist(stride * stride, 0.0);
    dist[0] = 1.0;
    for (int i = 0; i < n; ++i) {
        const double pi = std::clamp(p[i], 0.0, 1.0);
        const double qi = 1.0 - pi;
        const double total = i + 1;
        // Of the j-subsets of the first i+1 questions, a share j/(i+1) holds question i.
        for (int j = std::min(i + 1, k); j >= 1; --j) {
            const double keep = (total - j) / total;
            const double take = j / total;
            double *row = dist.data() + j * stride;
            const double *prev = dist.data() + (j - 1) * stride;
            for (int x = j; x >= 1; --x)
                row[x] = row[x] * keep + take * (prev[x] * qi + prev[x - 1] * pi);
            row[0] = row[0] * keep + take * prev[0] * qi;
        }
    }
    return QVector<double>(dist.begin() + k * stride, dist.end());
}

QVector<double> scoreDistribution(const QVector<Block> &blocks)
{
    QVector<double> total{1.0};
    for (const Block &b : blocks) {
        const QVector<double> right = rightAnswersDistribution(b.p, b.drawn);
        QVector<double> next(total.size() + (right.size() - 1) * b.points, 0.0);
        for (qsizetype s = 0; s < total.size(); ++s) {
            if (total[s] == 0.0)
                continue;
            for (qsizetype x = 0; x < right.size(); ++x)
                next[s + x * b.points] += total[s] * right[x];
        }
        total = std::move(next);
    }
    return total;
}

double passProbability(const QVector<Block> &blocks, int passLine)
{
    const QVector<double> dist = scoreDistribution(blocks);
    double pass = 0;
    for (qsizetype s = std::max(0, passLine); s < dist.size(); ++s)
        pass += dist[s];
    return std::clamp(pass, 0.0, 1.0);
}

double firstSightChance(int chapterAnswered, int chapterRight, int bankAnswered, int bankRight)
{
    const double bank = bankAnswered > 0 ? double(bankRight) / bankAnswered : 0.5;
    return (chapterRight + SmoothingAnswers * bank) / (chapterAnswered + SmoothingAnswers);
}

namespace {
double logit(double p)
{
    p = std::clamp(p, 1e-6, 1.0 - 1e-6);
    return std::log(p / (1.0 - p));
}

// The log-odds gap between the learner's observed and the model's predicted rate.
double recordShift(const RecallRecord &record)
{
    const double observed = (record.right + 1.0) / (record.answers + 2.0);
    const double predicted = (record.predicted + 1.0) / (record.answers + 2.0);
    return logit(observed) - logit(predicted);
}

double shifted(double recall, double shift)
{
    return 1.0 / (1.0 + std::exp(-(logit(recall) + shift)));
}
} // namespace

double corrected(double recall, const RecallRecord &record)
{
    return shifted(recall, recordShift(record));
}

QVector<double> classShifts(const RecallRecord &whole, const QVector<RecallRecord> &byClass)
{
    auto lean = [](const RecallRecord &own, double prior) {
        return (own.answers * recordShift(own) + ClassSmoothingAnswers * prior) / (own.answers + ClassSmoothingAnswers);
    };
    const double overall = recordShift(whole);
    QVector<double> shifts(byClass.size(), overall);
    // A band leans on its half (the same day, or later), the half on the whole record.
    for (qsizetype first = 0; first < byClass.size(); first += RecallBands) {
        const qsizetype end = std::min<qsizetype>(first + RecallBands, byClass.size());
        RecallRecord half;
        for (qsizetype c = first; c < end; ++c) {
            half.answers += byClass[c].answers;
            half.right += byClass[c].right;
            half.predicted += byClass[c].predicted;
        }
        const double halfShift = lean(half, overall);
        for (qsizetype c = first; c < end; ++c)
            shifts[c] = lean(byClass[c], halfShift);
    }
    return shifts;
}

Readiness compute(Database &db, const BankInfo &bank, const QStringList &parts, const QDateTime &now)
{
    Readiness result;
    if (parts.isEmpty())
        return result;
    const MemoryStates memory(db, QString::fromLatin1(bank.code));
    const QHash<QString, FirstSightTally> firstSight = memory.firstSightByPart();
    const RecallRecord record = memory.recallRecord();
    result.anyAnswer = record.questions > 0;
    int bankAnswered = 0, bankRight = 0;
    for (const FirstSightTally &t : firstSight) {
        bankAnswered += t.answered;
        bankRight += t.right;
    }
    // Per part: the chance of an unseen question, and the expected loss of points.
    QVector<double> unseenChance(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const FirstSightTally t = firstSight.value(parts[i]);
        unseenChance[i] = firstSightChance(t.answered, t.right, bankAnswered, bankRight);
    }
    const QVector<double> shifts = classShifts(record, memory.recallRecordByGap());
    QVector<double> loss(parts.size(), 0.0);
    QVector<bool> inPool(parts.size(), false);   // the part holds a question of some block
    QVector<Block> blocks;
    for (const exam_paper::Block &b : exam_paper::blocksOf(bank)) {
        const QVector<MemoryStates::PartPool> pools = memory.poolByPart(b.type, parts, now);
        qsizetype size = 0;
        for (const MemoryStates::PartPool &pool : pools)
            size += pool.recalls.size() + pool.unseen;
        Block block;
        block.drawn = b.size;
        block.points = bank.pointsPerQuestion;
        block.p.reserve(size);
        const double drawShare = size == 0 ? 0.0 : double(std::min<qsizetype>(b.size, size)) / size;
        for (qsizetype i = 0; i < pools.size(); ++i) {
            const MemoryStates::PartPool &pool = pools[i];
            inPool[i] = inPool[i] || pool.unseen > 0 || !pool.recalls.isEmpty();
            double missed = pool.unseen * (1.0 - unseenChance[i]);
            block.p.insert(block.p.size(), pool.unseen, unseenChance[i]);
            for (qsizetype r = 0; r < pool.recalls.size(); ++r) {
                const double p = shifted(pool.recalls[r], shifts[pool.recallClasses[r]]);
                block.p << p;
                missed += 1.0 - p;
            }
            loss[i] += drawShare * missed * bank.pointsPerQuestion;
        }
        blocks << block;
    }
    result.pass = passProbability(blocks, ExamPassLine);
    // The largest loss; on a tie the first part by its value.
    QString weakest;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!inPool[i])
            continue;
        if (loss[i] > result.weakestLoss || (loss[i] == result.weakestLoss && (weakest.isEmpty() || parts[i] < weakest))) {
            result.weakestLoss = loss[i];
            weakest = parts[i];
        }
    }
    if (!weakest.isEmpty()) {
        const QVariant name = db.scalar(QStringLiteral("SELECT PartName FROM Config WHERE Part = ? ORDER BY PartName LIMIT 1"), {weakest});
        result.weakestChapter = name.isValid() && !name.toString().isEmpty() ? name.toString() : weakest;
    }
    return result;
}

} // namespace pass_probability
