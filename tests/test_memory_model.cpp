// The memory model: its formulas against the reference implementation, a week of answers moving
// questions in and out of the review queue, the notebook's two exit rules, the exam's and the
// clear action's effect on the memory, and the exact score distribution against enumeration.
#include "clock.h"
#include "database.h"
#include "exam_paper.h"
#include "exam_session.h"
#include "fsrs.h"
#include "memory_states.h"
#include "notebook.h"
#include "pass_probability.h"
#include "practice_options.h"
#include "practice_run.h"
#include "practice_sets.h"
#include "question_repository.h"
#include "scramble.h"
#include "settings_model.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

const QString Bank = QStringLiteral("C1C2C3C4");
constexpr qint64 Hour = 3600 * 1000;

// The fixture bank with a record row per question of C1C2C3C4 (parts 通用1 and 通用2: questions
// 11 12 13 14 in "第一章 驾驶证", 21 22 in "第二章 通行规定") and a run in the given mode.
struct Fixture
{
    explicit Fixture(const QString &tag)
        : settings(folder.settingsPath())
        , options(&settings, tag)
    {
        folder.buildFixtureBank();
        if (!db.open(folder.databasePath(), Edition::Standard))
            qFatal("cannot open the fixture bank");
        db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, ? FROM TEST "
                               "WHERE Part IN ('通用1', '通用2')"),
                {Bank});
        questions = std::make_unique<QuestionRepository>(db, DefaultTextKey);
        run = std::make_unique<PracticeRun>(db, *questions, clock, random);
        run->setMode(Bank, tag, &options, &settings);
    }
    QList<int> queue()
    {
        const PracticeQuery q = practice_sets::directModeQuery(db, Bank, QStringLiteral("ZhiNengFuXiPage"), clock.now());
        QList<int> ids;
        QSqlQuery rows = db.exec(q.sql, q.values);
        while (rows.next())
            ids << rows.value(0).toInt();
        return ids;
    }
    // Answers question `testId` right or wrong in the run (its set must hold it).
    void answer(int testId, bool right)
    {
        for (int i = 1; i <= run->count(); ++i) {
            run->moveTo(i);
            if (run->currentTestId() == testId)
                break;
        }
        QCOMPARE(run->currentTestId(), testId);
        const Question q = run->question();
        int option = 0;
        if (q.type == QStringLiteral("判断题"))
            option = (q.key == QStringLiteral("正确")) == right ? 2 : 3;
        else
            option = (QStringLiteral("ABCD").indexOf(q.key) + (right ? 0 : 1)) % 4;
        run->clickOption(option);
    }
    MemoryStates memory() { return MemoryStates(db, Bank); }

    TempProgramFolder folder;
    Database db;
    SettingsModel settings;
    PracticeOptions options;
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(8, 0))};
    QRandomGenerator random{5};
    std::unique_ptr<QuestionRepository> questions;
    std::unique_ptr<PracticeRun> run;
};

double relativeGap(double a, double b)
{
    return std::abs(a - b) / std::max(1.0, std::abs(b));
}

} // namespace

class TestMemoryModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void formulasMatchReference();
    void weekOfAnswersMovesTheQueue();
    void notebookExitRule_data();
    void notebookExitRule();
    void clearingReachesTheMemory();
    void distributionMatchesEnumeration_data();
    void distributionMatchesEnumeration();
    void firstSightChance_data();
    void firstSightChance();
    void learnersOwnRecordCorrectsRecall();
    void recallClasses_data();
    void recallClasses();
    void eachClassLeansOnItsHalf();
    void poolsHoldEveryQuestionWithItsRecall();
};

void TestMemoryModel::formulasMatchReference()
{
    QFile file(QStringLiteral(DRAVENKO_SOURCE_DIR "/tests/data/fsrs_reference.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray histories = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("histories")).toArray();
    QCOMPARE(histories.size(), 1000);
    int checked = 0;
    for (const QJsonValue &h : histories) {
        std::optional<fsrs::MemoryState> state;
        for (const QJsonValue &r : h.toObject().value(QStringLiteral("reviews")).toArray()) {
            const QJsonArray review = r.toArray();
            const auto rating = static_cast<fsrs::Rating>(review[1].toInt());
            state = fsrs::next(state, review[0].toInt(), rating);
            const double s = review[2].toDouble(), d = review[3].toDouble();
            if (relativeGap(state->stability, s) > 1e-4 || std::abs(state->difficulty - d) > 1e-4)
                QFAIL(qPrintable(QStringLiteral("review %1: S %2 against %3, D %4 against %5")
                                     .arg(checked).arg(state->stability, 0, 'g', 12).arg(s, 0, 'g', 12)
                                     .arg(state->difficulty, 0, 'g', 12).arg(d, 0, 'g', 12)));
            ++checked;
        }
        for (const QJsonValue &r : h.toObject().value(QStringLiteral("recall")).toArray()) {
            const QJsonArray recall = r.toArray();
            QVERIFY(std::abs(fsrs::retrievability(recall[0].toDouble(), state->stability) - recall[1].toDouble()) < 1e-4);
        }
    }
    QVERIFY(checked > 5000);
}

void TestMemoryModel::weekOfAnswersMovesTheQueue()
{
    Fixture f(QStringLiteral("ZhiNengFuXiPage"));
    // Nothing answered: every question, chapter by chapter.
    QCOMPARE(f.queue(), (QList<int>{11, 12, 13, 14, 21, 22}));
    f.run->start(practice_sets::directModeQuery(f.db, Bank, QStringLiteral("ZhiNengFuXiPage"), f.clock.now()), false);
    f.answer(21, false);
    f.answer(12, true);
    f.answer(13, true);
    // Just answered: remembered now, so out of the queue; the rest keep chapter order.
    QCOMPARE(f.queue(), (QList<int>{11, 14, 22}));
    QCOMPARE(f.memory().counts(f.clock.now()).wellLearned, 3);

    // Six hours on, the wrong answer has been forgotten (its stability is about five hours).
    f.clock.advance(6 * Hour);
    QCOMPARE(f.queue(), (QList<int>{21, 11, 14, 22}));
    QCOMPARE(f.memory().counts(f.clock.now()).due, 1);
    const double before = f.memory().state(21)->state.stability;
    f.answer(21, true);   // the same day: the short-term rule
    QVERIFY(f.memory().state(21)->state.stability > before);
    QVERIFY(f.memory().state(21)->state.stability < 1.0);
    QCOMPARE(f.queue(), (QList<int>{11, 14, 22}));

    // Three days on, all three answered questions are due, the most forgotten first.
    f.clock.advance(66 * Hour);
    const QList<int> queue = f.queue();
    QCOMPARE(queue.mid(3), (QList<int>{11, 14, 22}));
    QCOMPARE(QSet<int>(queue.begin(), queue.begin() + 3), (QSet<int>{12, 13, 21}));
    const QHash<qint64, StoredMemory> states = f.memory().all();
    for (int i = 0; i + 1 < 3; ++i)
        QVERIFY(MemoryStates::recallAt(states[queue[i]], f.clock.now()) <= MemoryStates::recallAt(states[queue[i + 1]], f.clock.now()));
    QCOMPARE(queue.first(), 21);
    QCOMPARE(f.memory().counts(f.clock.now()).due, 3);

    // Right answers across the week stretch the stability; a lapse brings the question back.
    f.run->start(practice_sets::directModeQuery(f.db, Bank, QStringLiteral("ZhiNengFuXiPage"), f.clock.now()), false);
    for (int id : {12, 13, 21})
        f.answer(id, true);
    QCOMPARE(f.queue(), (QList<int>{11, 14, 22}));
    f.clock.advance(4 * 24 * Hour);
    QVERIFY(f.memory().state(12)->state.stability > 7);
    QVERIFY(!f.queue().contains(12));
    const double learned = f.memory().state(12)->state.stability;
    f.run->start(PracticeQuery{QStringLiteral("SELECT TestId FROM TEST WHERE TestId = 12"), {}}, false);
    f.answer(12, false);
    QCOMPARE(f.memory().state(12)->lapses, 1);
    QCOMPARE(f.memory().state(12)->reps, 3);
    const double relearned = f.memory().state(12)->state.stability;
    QVERIFY(relearned < learned / 2);
    QVERIFY(!f.queue().contains(12));
    f.clock.advance(qint64(relearned * 24 * Hour) + Hour);
    QVERIFY(f.queue().contains(12));
}

void TestMemoryModel::notebookExitRule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("daysToLeave");   // 0: the first right answer removes it
    QTest::newRow("答对一次即移出 (absent key)") << QString() << 0;
    QTest::newRow("答对一次即移出") << QStringLiteral("rbDaDuiYiCi") << 0;
    QTest::newRow("记牢后移出") << QStringLiteral("rbJiLaoHou") << 1;
}

void TestMemoryModel::notebookExitRule()
{
    QFETCH(QString, rule);
    QFETCH(int, daysToLeave);
    Fixture f(QStringLiteral("QiangHuaPage"));
    if (!rule.isNull())
        f.settings.write(keys::CuoTiYiChu, rule);
    Notebook(f.db, Bank).add(13);
    for (int day = 0;; ++day) {
        f.run->start(practice_sets::notebookQuery(Bank), false);
        QCOMPARE(f.run->count(), 1);
        f.answer(13, true);
        const double stability = f.memory().state(13)->state.stability;
        const bool left = !Notebook(f.db, Bank).contains(13);
        QCOMPARE(left, day >= daysToLeave);
        if (left) {
            if (!rule.isEmpty() && rule != QStringLiteral("rbDaDuiYiCi"))
                QVERIFY(stability >= NotebookExitStability);
            break;
        }
        QVERIFY(stability < NotebookExitStability);
        // Clicking the answer again in the same showing is no second recall.
        f.run->clickOption(f.run->selected()[0] ? 0 : f.run->selected()[1] ? 1 : f.run->selected()[2] ? 2 : 3);
        QVERIFY(Notebook(f.db, Bank).contains(13));
        QCOMPARE(f.memory().state(13)->reps, day + 1);
        f.clock.advance(24 * Hour);
    }
}

void TestMemoryModel::clearingReachesTheMemory()
{
    Fixture f(QStringLiteral("StudyPage"));
    f.run->start(practice_sets::directModeQuery(f.db, Bank, QStringLiteral("StudyPage")), false);
    f.answer(11, true);
    f.answer(14, false);
    f.memory().recordAnswer(14, true, f.clock.now().addDays(2));
    // Another bank's memory is its own.
    MemoryStates hf(f.db, QStringLiteral("HF"));
    hf.recordAnswer(11, true, f.clock.now());
    hf.recordAnswer(11, true, f.clock.now().addDays(1));
    QCOMPARE(f.memory().all().size(), 2);
    const auto tallied = [](const MemoryStates &m) {
        int n = 0;
        for (const RecallRecord &r : m.recallRecordByGap())
            n += r.answers;
        return n;
    };
    QCOMPARE(tallied(f.memory()), 1);
    f.run->clearRecords();
    QVERIFY(f.memory().all().isEmpty());
    QCOMPARE(tallied(f.memory()), 0);
    QCOMPARE(hf.all().size(), 1);
    QCOMPARE(tallied(hf), 1);

}

void TestMemoryModel::distributionMatchesEnumeration_data()
{
    QTest::addColumn<QList<QList<double>>>("pools");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QList<int>>("points");
    QTest::newRow("two blocks") << QList<QList<double>>{{0.9, 0.3, 0.6, 0.5}, {0.2, 0.7, 0.95}} << QList<int>{2, 2}
                                << QList<int>{2, 1};
    QTest::newRow("whole pool and none") << QList<QList<double>>{{0.1, 0.8, 0.4}, {0.5, 0.5}} << QList<int>{3, 0}
                                         << QList<int>{1, 1};
    QTest::newRow("three blocks, certain answers") << QList<QList<double>>{{1.0, 0.0, 0.25, 0.75, 0.5}, {0.33, 0.66}, {0.0, 1.0, 0.4}}
                                                   << QList<int>{3, 1, 2} << QList<int>{2, 2, 2};
}

void TestMemoryModel::distributionMatchesEnumeration()
{
    QFETCH(QList<QList<double>>, pools);
    QFETCH(QList<int>, drawn);
    QFETCH(QList<int>, points);
    QVector<pass_probability::Block> blocks;
    int maxScore = 0;
    for (qsizetype b = 0; b < pools.size(); ++b) {
        blocks.append({QVector<double>(pools[b].begin(), pools[b].end()), drawn[b], points[b]});
        maxScore += drawn[b] * points[b];
    }
    // Enumeration: every draw of every block (equally likely), every pattern of right answers.
    QVector<double> expected(maxScore + 1, 0.0);
    std::function<void(qsizetype, double, int)> walk = [&](qsizetype b, double weight, int score) {
        if (b == pools.size()) {
            expected[score] += weight;
            return;
        }
        const int n = static_cast<int>(pools[b].size());
        QList<QList<int>> subsets;
        for (int mask = 0; mask < (1 << n); ++mask)
            if (qPopulationCount(quint32(mask)) == drawn[b]) {
                QList<int> s;
                for (int i = 0; i < n; ++i)
                    if (mask & (1 << i))
                        s << i;
                subsets << s;
            }
        for (const QList<int> &s : subsets)
            for (int pattern = 0; pattern < (1 << s.size()); ++pattern) {
                double w = weight / subsets.size();
                int right = 0;
                for (qsizetype i = 0; i < s.size(); ++i) {
                    const double p = pools[b][s[i]];
                    const bool r = pattern & (1 << i);
                    w *= r ? p : 1 - p;
                    right += r;
                }
                walk(b + 1, w, score + right * points[b]);
            }
    };
    walk(0, 1.0, 0);
    const QVector<double> dist = pass_probability::scoreDistribution(blocks);
    QCOMPARE(dist.size(), expected.size());
    for (int s = 0; s <= maxScore; ++s)
        QVERIFY2(std::abs(dist[s] - expected[s]) < 1e-12, qPrintable(QStringLiteral("score %1: %2 against %3").arg(s).arg(dist[s]).arg(expected[s])));
    for (int line = 0; line <= maxScore + 1; ++line) {
        double tail = 0;
        for (int s = line; s <= maxScore; ++s)
            tail += expected[s];
        QVERIFY(std::abs(pass_probability::passProbability(blocks, line) - tail) < 1e-12);
    }
}

void TestMemoryModel::firstSightChance_data()
{
    QTest::addColumn<int>("chapterAnswered");
    QTest::addColumn<int>("chapterRight");
    QTest::addColumn<int>("bankAnswered");
    QTest::addColumn<int>("bankRight");
    QTest::addColumn<double>("chance");
    QTest::newRow("no answers at all") << 0 << 0 << 0 << 0 << 0.5;
    QTest::newRow("chapter unseen: the bank's") << 0 << 0 << 10 << 8 << 0.8;
    QTest::newRow("few answers lean on the bank") << 1 << 0 << 11 << 9 << (0 + 5 * 9.0 / 11) / 6;
    QTest::newRow("many answers: the chapter's own") << 200 << 50 << 400 << 350 << (50 + 5 * 350.0 / 400) / 205;
}

void TestMemoryModel::firstSightChance()
{
    QFETCH(int, chapterAnswered);
    QFETCH(int, chapterRight);
    QFETCH(int, bankAnswered);
    QFETCH(int, bankRight);
    QFETCH(double, chance);
    QVERIFY(std::abs(pass_probability::firstSightChance(chapterAnswered, chapterRight, bankAnswered, bankRight) - chance) < 1e-12);
}

void TestMemoryModel::learnersOwnRecordCorrectsRecall()
{
    Fixture f(QStringLiteral("StudyPage"));
    MemoryStates memory = f.memory();
    // Question 11: right first, then forgotten twice; 12: wrong first, then right once.
    memory.recordAnswer(11, true, f.clock.now());
    f.clock.advance(24 * Hour);
    const double r1 = MemoryStates::recallAt(*memory.state(11), f.clock.now());
    memory.recordAnswer(11, false, f.clock.now());
    f.clock.advance(24 * Hour);
    const double r2 = MemoryStates::recallAt(*memory.state(11), f.clock.now());
    memory.recordAnswer(11, false, f.clock.now());
    memory.recordAnswer(12, false, f.clock.now());
    f.clock.advance(48 * Hour);
    const double r3 = MemoryStates::recallAt(*memory.state(12), f.clock.now());
    memory.recordAnswer(12, true, f.clock.now());
    const RecallRecord record = memory.recallRecord();
    QCOMPARE(record.answers, 3);
    QCOMPARE(record.right, 1);
    QVERIFY(std::abs(record.predicted - (r1 + r2 + r3)) < 1e-9);
    // Worse than predicted lowers every recall, a record that matches leaves it; none moves it not.
    QVERIFY(pass_probability::corrected(0.9, record) < 0.9);
    QVERIFY(std::abs(pass_probability::corrected(0.8, RecallRecord{}) - 0.8) < 1e-12);
    QVERIFY(std::abs(pass_probability::corrected(0.7, RecallRecord{10, 8, 8.0}) - 0.7) < 1e-12);
    QVERIFY(pass_probability::corrected(0.7, RecallRecord{10, 10, 8.0}) > 0.7);
}

void TestMemoryModel::recallClasses_data()
{
    QTest::addColumn<double>("recall");
    QTest::addColumn<double>("days");
    QTest::addColumn<int>("recallClass");
    QTest::newRow("nearly sure, same sitting") << 0.999 << 0.01 << 7;
    QTest::newRow("nearly sure, days later") << 0.999 << 3.0 << RecallBands + 7;
    QTest::newRow("band edge belongs above") << 0.9 << 1.0 << RecallBands + 5;
    QTest::newRow("just below the edge") << 0.8999 << 0.49 << 4;
    QTest::newRow("half a day is later") << 0.6 << 0.5 << RecallBands + 2;
    QTest::newRow("forgotten") << 0.05 << 20.0 << RecallBands;
}

void TestMemoryModel::recallClasses()
{
    QFETCH(double, recall);
    QFETCH(double, days);
    QFETCH(int, recallClass);
    QCOMPARE(MemoryStates::recallClass(recall, days), recallClass);
}

void TestMemoryModel::eachClassLeansOnItsHalf()
{
    Fixture f(QStringLiteral("StudyPage"));
    MemoryStates memory = f.memory();
    // Answers on later days, all wrong though the model expected them: the tally by class sums
    // to the whole record, and the corrections fall where the answers were.
    for (qint64 id : {11, 12, 13, 14})
        memory.recordAnswer(id, true, f.clock.now());
    for (int day = 1; day <= 3; ++day)
        for (qint64 id : {11, 12, 13, 14})
            memory.recordAnswer(id, false, f.clock.now().addDays(day * 5));
    const RecallRecord whole = memory.recallRecord();
    const QVector<RecallRecord> byClass = memory.recallRecordByGap();
    QCOMPARE(byClass.size(), RecallClasses);
    RecallRecord sum;
    for (const RecallRecord &r : byClass) {
        sum.answers += r.answers;
        sum.right += r.right;
        sum.predicted += r.predicted;
    }
    QCOMPARE(sum.answers, whole.answers);
    QCOMPARE(sum.right, whole.right);
    QVERIFY(std::abs(sum.predicted - whole.predicted) < 1e-9);
    for (int c = 0; c < RecallBands; ++c)
        QCOMPARE(byClass[c].answers, 0);

    // A made-up record: a whole that matches the model, one later band far worse than predicted.
    QVector<RecallRecord> made(RecallClasses);
    made[RecallBands + 6] = {200, 100, 190.0, 0};
    const RecallRecord all{1000, 800, 800.0, 300};
    const QVector<double> shifts = pass_probability::classShifts(all, made);
    QCOMPARE(shifts.size(), RecallClasses);
    QVERIFY(shifts[RecallBands + 6] < shifts[RecallBands + 1]);   // its own answers weigh most
    QVERIFY(shifts[RecallBands + 1] < -1.0);                       // the later half is worse too
    for (int c = 0; c < RecallBands; ++c)
        QVERIFY(std::abs(shifts[c]) < 1e-12);                       // the same-day half has only the whole
    // No record at all leaves every recall as the model gives it.
    for (double s : pass_probability::classShifts(RecallRecord{}, QVector<RecallRecord>(RecallClasses)))
        QCOMPARE(s, 0.0);
}

void TestMemoryModel::poolsHoldEveryQuestionWithItsRecall()
{
    Fixture f(QStringLiteral("StudyPage"));
    const QStringList parts{QStringLiteral("通用1"), QStringLiteral("通用2")};
    MemoryStates memory = f.memory();
    for (const QString &type : {JudgeQuestion, ChoiceQuestion}) {
        // Every other question of the exam pool answered, on different days; one more answered
        // in another bank only, which leaves it unseen here.
        const exam_paper::Pool pool = exam_paper::poolOf(f.db, type, parts);
        QVERIFY(pool.ids.size() >= 3);
        QHash<QString, QList<double>> expected;
        QHash<QString, int> unseen;
        QList<qint64> answered;
        for (qsizetype i = 0; i < pool.ids.size(); ++i) {
            if (i % 2 == 0) {
                memory.recordAnswer(pool.ids[i].toLongLong(), i % 4 == 0, f.clock.now().addDays(-i));
                answered << pool.ids[i].toLongLong();
            } else {
                MemoryStates(f.db, QStringLiteral("HF")).recordAnswer(pool.ids[i].toLongLong(), true, f.clock.now());
                ++unseen[pool.parts[i]];
            }
        }
        const QDateTime now = f.clock.now().addDays(3);
        for (qint64 id : answered)
            expected[pool.parts[pool.ids.indexOf(id)]] << MemoryStates::recallAt(*memory.state(id), now);
        const QVector<MemoryStates::PartPool> pools = memory.poolByPart(type, parts, now);
        QCOMPARE(pools.size(), parts.size());
        for (qsizetype p = 0; p < parts.size(); ++p) {
            QCOMPARE(pools[p].unseen, unseen.value(parts[p]));
            QCOMPARE(pools[p].recallClasses.size(), pools[p].recalls.size());
            QList<double> got(pools[p].recalls.begin(), pools[p].recalls.end());
            QList<double> want = expected.value(parts[p]);
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            QCOMPARE(got.size(), want.size());
            for (qsizetype i = 0; i < got.size(); ++i)
                QVERIFY(std::abs(got[i] - want[i]) < 1e-12);
        }
    }
}

QTEST_GUILESS_MAIN(TestMemoryModel)
#include "test_memory_model.moc"
