// The data-access classes on a real bank file: what a practice set description selects, the
// one query for a bank's parts behind every list that uses it, and each class keeping a bank's
// records to that bank.
#include "bank.h"
#include "bank_visits.h"
#include "database.h"
#include "memory_states.h"
#include "notebook.h"
#include "practice_records.h"
#include "practice_sets.h"
#include "question_repository.h"
#include "score_history.h"
#include "test_support.h"

#include <QtTest>

#include <functional>

using Write = std::function<void(Database &, const QString &)>;
using Read = std::function<int(Database &, const QString &)>;
// Registering these types lets QTest data columns carry a PracticeSet and the two callables;
// QFETCH needs each column type known to QMetaType.
Q_DECLARE_METATYPE(PracticeSet)
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Read)

namespace {

// The two bank codes kept apart throughout. Each code is also the Account UserName that the visits
// row reads at the end of this file.
const QString Car = QStringLiteral("C1C2C3C4");
const QString Truck = QStringLiteral("A2B2");
// A fixed moment, so that due times and the review order do not depend on the clock. Answers are
// recorded hours or days before it.
const QDateTime Now(QDate(2026, 3, 2), QTime(9, 0));

// The fixture bank, opened as the program opens it.
struct Bank
{
    // Each instance builds a fresh fixture bank in its own temporary folder, so every data row
    // starts from the same file. qFatal ends the whole run, because no test can proceed without
    // the bank.
    Bank()
    {
        folder.buildFixtureBank();
        if (!db.open(folder.databasePath(), Edition::Standard))
            qFatal("cannot open the fixture bank: %s", qPrintable(db.lastError()));
    }
    // Declared before db, so the folder exists before the connection opens. Members are destroyed
    // in reverse order, so the connection closes before the folder goes.
    TempProgramFolder folder;
    Database db;
};

// Builds a description with only mode, bank and parts set. Every other field keeps its default, so
// rows that need more, such as review or random, set it afterwards.
PracticeSet set(PracticeSet::Mode mode, const QString &bank, const QStringList &parts = {})
{
    PracticeSet s;
    s.mode = mode;
    s.bankCode = bank;
    s.parts = parts;
    return s;
}

// Always over the truck bank's two general parts, so every topic row's ids come from those six
// records.
PracticeSet topics(const QVector<TopicRef> &refs)
{
    PracticeSet s = set(PracticeSet::Mode::Topics, Truck, {QStringLiteral("通用1"), QStringLiteral("通用2")});
    s.topics = refs;
    return s;
}

} // namespace

class TestDataAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void setDescriptionSelectsItsQuestions_data();
    void setDescriptionSelectsItsQuestions();
    void onePartsQueryServesEveryList_data();
    void onePartsQueryServesEveryList();
    void recordsStayWithTheirBank_data();
    void recordsStayWithTheirBank();
};

void TestDataAccess::setDescriptionSelectsItsQuestions_data()
{
    using M = PracticeSet::Mode;
    const QStringList both{QStringLiteral("通用1"), QStringLiteral("通用2")};
    QTest::addColumn<PracticeSet>("set");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("anyOrder");

    // The truck bank's six records sort by TestId. The one-part row shows that 21 and 22 sit in
    // the second general part, which leaves 11 to 14 in the first.
    QTest::newRow("sequential: the bank's records by TestId") << set(M::Sequential, Truck, both) << QList<int>{11, 12, 13, 14, 21, 22} << false;
    QTest::newRow("sequential: one part") << set(M::Sequential, Truck, {QStringLiteral("通用2")}) << QList<int>{21, 22} << false;
    // No rows were created for the car bank, so sequential mode finds nothing even though the car
    // bank has parts.
    QTest::newRow("sequential: a bank without records") << set(M::Sequential, Car, both) << QList<int>{} << false;
    QTest::newRow("random: the same rows") << set(M::Random, Truck, both) << QList<int>{11, 12, 13, 14, 21, 22} << true;
    // 22 is added to the notebook before 12, yet 12 comes first. The notebook therefore lists by
    // TestId, not by the order of adding.
    QTest::newRow("notebook") << set(M::Notebook, Truck) << QList<int>{12, 22} << false;
    // Only the car bank's own entry 14 appears, never the truck bank's 12 and 22.
    QTest::newRow("notebook of another bank") << set(M::Notebook, Car) << QList<int>{14} << false;
    PracticeSet review = set(M::Review, Truck, both);
    review.now = Now;
    // Forgotten first, then the never answered in chapter order; 13 is still remembered, and
    // the car bank's forgotten 11 is not this bank's.
    QTest::newRow("review queue") << review << QList<int>{21, 11, 12, 14, 22} << false;
    // 客车 is listed first, yet 21 and 22 come before 31. The questions follow the bank's chapter
    // order, not the order the parts are given in.
    QTest::newRow("chapters: the bank's order") << set(M::Chapters, Truck, {QStringLiteral("客车"), QStringLiteral("通用2")})
                                                << QList<int>{21, 22, 31} << false;
    PracticeSet randomChapters = set(M::Chapters, Truck, {QStringLiteral("通用2"), QStringLiteral("客车")});
    randomChapters.random = true;
    QTest::newRow("chapters: random") << randomChapters << QList<int>{21, 22, 31} << true;
    QTest::newRow("topics: a fixed one") << topics({TopicRef{2, {}}}) << QList<int>{11, 12, 21} << false;
    QTest::newRow("topics: a fixed and a configured one") << topics({TopicRef{5, {}}, TopicRef{-1, QStringLiteral("KouFen")}})
                                                         << QList<int>{11, 13, 14} << false;
    QTest::newRow("topics: the video one") << topics({TopicRef{7, {}}}) << QList<int>{21} << false;
    // Here the configured name is text that would hold for every row if it were used as a
    // condition. The empty result shows that it picks nothing.
    QTest::newRow("topics: a column ZhuanXiang lacks") << topics({TopicRef{-1, QStringLiteral("TestId = TestId OR 1")}})
                                                       << QList<int>{} << false;
    // Read against the records that were stored: 13, 14, 21 and 22 have no stored answer and come
    // first, then 12, answered wrongly, then 11, answered correctly.
    QTest::newRow("unanswered first") << set(M::UnansweredFirst, Truck) << QList<int>{13, 14, 21, 22, 12, 11} << false;
    // No bank is given; the listed ids come back in the order given, 22 before 11.
    PracticeSet listed = set(M::Listed, QString());
    listed.testIds = {22, 11};
    QTest::newRow("listed") << listed << QList<int>{22, 11} << false;
    QTest::newRow("nothing") << PracticeSet{} << QList<int>{} << false;
}

void TestDataAccess::setDescriptionSelectsItsQuestions()
{
    QFETCH(PracticeSet, set);
    QFETCH(QList<int>, expected);
    QFETCH(bool, anyOrder);
    Bank bank;
    Database &db = bank.db;
    // The truck bank: records, two answers, a notebook, a remembered and a forgotten question.
    PracticeRecords records(db, Truck);
    // The truck bank's two enabled parts hold six questions, one row each. This count is what the
    // sequential and random rows expect.
    QCOMPARE(records.createRowsOnce(BuildBankPartFilter(db, Truck)), 6);
    records.store(12, QStringLiteral("A"), false);
    records.store(11, QStringLiteral("正确"), true);
    Notebook(db, Truck).add(22);
    Notebook(db, Truck).add(12);
    MemoryStates(db, Truck).recordAnswer(13, true, Now.addSecs(-3600));
    MemoryStates(db, Truck).recordAnswer(21, false, Now.addDays(-30));
    // The car bank: a notebook entry and a long forgotten question of its own.
    Notebook(db, Car).add(14);
    MemoryStates(db, Car).recordAnswer(11, false, Now.addDays(-60));

    const QuestionRepository questions(db);
    QList<int> ids = questions.idsOf(set);
    // countOf is checked separately from idsOf, so both ways of selecting have to agree on each
    // row.
    QCOMPARE(questions.countOf(set), expected.size());
    // Only the rows marked random are sorted before comparing. Their expected lists are already
    // ascending.
    if (anyOrder)
        std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, expected);
}

void TestDataAccess::onePartsQueryServesEveryList_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("switchedOff");
    QTest::addColumn<QStringList>("partsLeft");
    QTest::newRow("bus: its own part") << "A1A3B1" << "客车" << QStringList{"通用1", "通用2"};
    QTest::newRow("car: a shared part") << "C1C2C3C4" << "通用2" << QStringList{"通用1"};
    QTest::newRow("restore: its only part") << "HF" << "通用1" << QStringList{};
}

void TestDataAccess::onePartsQueryServesEveryList()
{
    QFETCH(QString, bank);
    QFETCH(QString, switchedOff);
    QFETCH(QStringList, partsLeft);
    Bank b;
    Database &db = b.db;
    // A bank's switch for a part is a Config column named by the bank code. The code can only be
    // pasted into the text as a quoted column name, while the part is bound. Setting the switch to
    // 0 removes that part for that bank only.
    db.exec(QStringLiteral("UPDATE Config SET \"%1\" = 0 WHERE Part = ?").arg(bank), {switchedOff});

    QStringList parts = BuildBankPartFilter(db, bank);
    // Sorted because only which parts remain matters here, not their order.
    parts.sort();
    QCOMPARE(parts, partsLeft);
    // The chapter list, the direct modes, the topic counts and the description counts follow.
    QStringList chapterParts;
    for (const practice_sets::SelectionEntry &e : practice_sets::chapters(db, bank))
        chapterParts << e.part;
    chapterParts.sort();
    QCOMPARE(chapterParts, partsLeft);
    const PracticeSet study = practice_sets::directModeSet(db, bank, QStringLiteral("StudyPage"));
    // directModeSet gives an empty set exactly when no part is left, as in the HF row.
    QCOMPARE(study.isEmpty(), partsLeft.isEmpty());
    QStringList studyParts = study.parts;
    studyParts.sort();
    QCOMPARE(studyParts, partsLeft);
    int topicQuestions = 0;
    for (const practice_sets::SelectionEntry &e : practice_sets::topics(db, bank).entries)
        if (e.topic.fixed == 2 || e.topic.fixed == 0 || e.topic.fixed == 1)   // the three question types
            topicQuestions += e.count;
    QCOMPARE(topicQuestions, QuestionRepository(db).countInParts(partsLeft));
}

void TestDataAccess::recordsStayWithTheirBank_data()
{
    // Each class: what it writes for a bank, a figure of what it reads back, how it clears.
    QTest::addColumn<Write>("write");
    QTest::addColumn<Read>("read");
    QTest::addColumn<Write>("clear");
    QTest::newRow("practice records")
        << Write([](Database &db, const QString &bank) {
               PracticeRecords r(db, bank);
               r.createRowsOnce(BuildBankPartFilter(db, bank));
               r.store(11, QStringLiteral("正确"), true);
           })
        << Read([](Database &db, const QString &bank) {
               PracticeRecords r(db, bank);
               // Packs three readings into one number, so a single comparison covers them. For
               // instance, one answered row out of six, with an answer kept for 11, gives 100 + 60
               // + 1 = 161. Another bank must read 0.
               return r.doneCount() * 100 + r.rowCount() * 10 + (r.previousAnswer(11).isEmpty() ? 0 : 1);
           })
        << Write([](Database &db, const QString &bank) { PracticeRecords(db, bank).clearAll(); });
    QTest::newRow("notebook")
        << Write([](Database &db, const QString &bank) { Notebook(db, bank).addMissing({11, 12, 11}); })
        << Read([](Database &db, const QString &bank) { return Notebook(db, bank).count() * 10 + Notebook(db, bank).contains(12); })
        << Write([](Database &db, const QString &bank) { Notebook(db, bank).clear(); });
    QTest::newRow("scores")
        << Write([](Database &db, const QString &bank) { ScoreHistory(db, bank).add(95); })
        << Read([](Database &db, const QString &bank) { return int(ScoreHistory(db, bank).scores().size()); })
        << Write([](Database &, const QString &) {});
    QTest::newRow("memory")
        << Write([](Database &db, const QString &bank) {
               MemoryStates m(db, bank);
               m.recordAnswer(11, false, Now.addDays(-9));
               m.recordAnswer(11, true, Now.addDays(-8));
               m.recordAnswer(12, false, Now.addDays(-9));
           })
        << Read([](Database &db, const QString &bank) {
               MemoryStates m(db, bank);
               int tallied = 0;
               for (const RecallRecord &r : m.recallRecordByGap())
                   tallied += r.answers;
               // Packs the number of memory rows, due questions, questions in the recall record
               // and tallied answers into one figure. Each term must stay below ten for the digits
               // to stay apart.
               return int(m.all().size()) * 1000 + m.counts(Now).due * 100 + m.recallRecord().questions * 10 + tallied;
           })
        << Write([](Database &db, const QString &bank) { MemoryStates(db, bank).clear(); });
    QTest::newRow("visits")
        << Write([](Database &db, const QString &bank) { BankVisits(db, bank).count(); })
        << Read([](Database &db, const QString &bank) {
               return db.scalar(QStringLiteral("SELECT Times FROM Account WHERE UserName = ?"), {bank}).toInt();
           })
        << Write([](Database &, const QString &) {});
}

void TestDataAccess::recordsStayWithTheirBank()
{
    QFETCH(Write, write);
    QFETCH(Read, read);
    QFETCH(Write, clear);
    Bank b;
    Database &db = b.db;
    write(db, Truck);
    const int written = read(db, Truck);
    // Requiring a non-zero figure keeps the comparisons below from passing on an empty write.
    QVERIFY(written > 0);
    // Another bank neither sees the rows nor, clearing its own, removes them.
    QCOMPARE(read(db, Car), 0);
    clear(db, Car);
    QCOMPARE(read(db, Truck), written);
}

QTEST_GUILESS_MAIN(TestDataAccess)
#include "test_data_access.moc"
