// The exam in the core: drawing and preparing the paper, the commit rules of both modes, the
// fail prompt, the clock, scoring, the score history and the notebook, the keypad plan.
#include "bank.h"
#include "database.h"
#include "clock.h"
#include "exam_flow.h"
#include "exam_keys.h"

Q_DECLARE_METATYPE(exam_keys::Action)
#include "exam_paper.h"
#include "exam_session.h"
#include "memory_states.h"
#include "question_repository.h"
#include "score_history.h"
#include "scramble.h"
#include "settings_model.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <QSignalSpy>
#include <QtTest>

namespace {

const BankInfo &bankOf(const char *code)
{
    return *findBank(QString::fromLatin1(code));
}

// The letter (0 = A or √) that answers the item right, and one that answers it wrong.
int rightLetter(const ExamItem &it)
{
    const QString key = exam_paper::displayKey(it.key);
    if (key == QStringLiteral("√"))
        return 0;
    if (key == QStringLiteral("×"))
        return 1;
    // Outside true/false items the key must begin with a letter from A to D. Only that first
    // letter is clicked.
    Q_ASSERT(key.size() >= 1 && key.at(0) >= u'A' && key.at(0) <= u'D');
    return key.at(0).unicode() - 'A';
}
int wrongLetter(const ExamItem &it)
{
    // For a true/false item this gives the other mark; for a choice item it gives A or B,
    // whichever is not the right one.
    return rightLetter(it) == 0 ? 1 : 0;
}

} // namespace

class TestExamCore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keyActions_data();
    void keyActions();
    void drawIsUniformWithoutRepeats();
    void paperOfEveryBank_data();
    void paperOfEveryBank();
    void shortPoolStopsTheExam();
    void shuffledOptionsKeepTheirAnswers_data();
    void shuffledOptionsKeepTheirAnswers();
    void commitRules_data();
    void commitRules();
    void errorTipHoldsTheMove();
    void failPromptOnceAtThreshold_data();
    void failPromptOnceAtThreshold();
    void navigationAtTheEnds();
    void clockWarnsAndTimesOut();
    void fiveMinuteWarningMoment();
    void scoreAndRecords_data();
    void scoreAndRecords();
    void historyShiftsTenSlots();
    void failedShiftLeavesOldHistory();
    void notebookIsPerBank();
    void handInIsOneTransaction_data();
    void handInIsOneTransaction();
    void keypadPlan_data();
    void keypadPlan();
    void examScreen_data();
    void examScreen();
    void announcesQuestionsAndMoves();

private:
    // Builds a started paper for a bank code, in one mode, with or without shuffled options, from
    // a given seed.
    std::unique_ptr<ExamSession> session(const char *bank, bool newMode, bool shuffle = false, quint32 seed = 1);
    // Builds an ExamFlow that is started in the given mode and driven by the given manual clock.
    std::unique_ptr<ExamFlow> flow(const QString &bank, bool newMode, ManualClock &clock);

    // The bank is built once in initTestCase, and the one open database is shared by every test.
    // Tests that count rows therefore clear their tables first.
    TempProgramFolder m_folder;
    Database m_db;
    // The generator is seeded at construction, and the helpers reseed it before each paper, so a
    // given seed always draws the same paper.
    QRandomGenerator m_random{42};
};

void TestExamCore::initTestCase()
{
    m_folder.buildBank(generateContent(1000));
    QVERIFY(m_db.open(m_folder.databasePath(), Edition::Standard));
}

std::unique_ptr<ExamSession> TestExamCore::session(const char *bank, bool newMode, bool shuffle, quint32 seed)
{
    m_random.seed(seed);
    auto s = std::make_unique<ExamSession>(m_db, bankOf(bank), m_random);
    s->setNewTestMode(newMode);
    // start returns an error text, which is empty on success. Without a paper no check can run, so
    // qFatal ends the whole run.
    const QString error = s->start(BuildBankPartFilter(m_db, QString::fromLatin1(bank)), DefaultTextKey, shuffle);
    if (!error.isEmpty())
        qFatal("no exam: %s", qPrintable(error));
    return s;
}

void TestExamCore::drawIsUniformWithoutRepeats()
{
    QRandomGenerator random(3);
    // Every number of a pool of 7 is drawn equally often into blocks of 3, never twice in a block.
    std::array<int, 7> hits{};
    // 21000 rounds of 3 draws make 63000 picks over 7 numbers, so each number expects 21000 × 3 /
    // 7 = 9000 hits; 300 is the allowed spread.
    const int rounds = 21000;
    for (int i = 0; i < rounds; ++i) {
        const QVector<int> block = exam_paper::drawWithoutReplacement(7, 3, random);
        // A set of exactly 3 shows that no number repeats within a block.
        QCOMPARE(QSet<int>(block.begin(), block.end()).size(), 3);
        for (int v : block) {
            QVERIFY(v >= 0 && v < 7);
            ++hits[v];
        }
    }
    for (int h : hits)
        QVERIFY2(qAbs(h - rounds * 3 / 7) < 300, qPrintable(QString::number(h)));
    // A pool exactly as large as its block is a permutation, and finishes.
    QVector<int> all = exam_paper::drawWithoutReplacement(40, 40, random);
    std::sort(all.begin(), all.end());
    for (int i = 0; i < 40; ++i)
        QCOMPARE(all[i], i);
}

void TestExamCore::paperOfEveryBank_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("judge");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("multi");
    QTest::addColumn<QString>("clock");
    // Counts per bank: car papers have 100 items, while DEF, HF and WM have 50 (WM: 17 + 27 + 6).
    // Only HF runs on a 30-minute clock.
    QTest::newRow("C1C2C3C4") << "C1C2C3C4" << 40 << 60 << 0 << "45:00";
    QTest::newRow("A2B2") << "A2B2" << 40 << 60 << 0 << "45:00";
    QTest::newRow("DEF") << "DEF" << 20 << 30 << 0 << "45:00";
    QTest::newRow("HF") << "HF" << 20 << 30 << 0 << "30:00";
    QTest::newRow("WM") << "WM" << 17 << 27 << 6 << "45:00";
}

void TestExamCore::paperOfEveryBank()
{
    QFETCH(QString, bank);
    QFETCH(int, judge);
    QFETCH(int, choice);
    QFETCH(int, multi);
    QFETCH(QString, clock);
    auto s = session(bank.toLatin1().constData(), true);
    QCOMPARE(s->questionCount(), judge + choice + multi);
    QCOMPARE(s->clockText(), clock);
    QSet<QString> seen;
    for (int n = 1; n <= s->questionCount(); ++n) {
        const ExamItem &it = s->item(n);
        // Items are ordered by type: true/false items first, then choice, then multiple choice. In
        // WM, question 44 is the last choice item (17 + 27) and question 45 is the first
        // multiple-choice one.
        const QString type = n <= judge ? JudgeQuestion : n <= judge + choice ? ChoiceQuestion : MultiQuestion;
        QCOMPARE(it.testType, type);
        // The key joins the type and the id, so a multiple-choice question with the same id as a
        // true/false one is not taken for a repeat.
        QVERIFY2(!seen.contains(type + it.testId), qPrintable(it.testId)); // no question twice
        seen.insert(type + it.testId);
        QVERIFY(it.testText.startsWith(QString::number(n) + QLatin1Char('.')));
        QVERIFY(it.yourKey.isEmpty());
        // An unanswered item stores "0" as its result.
        QCOMPARE(it.daTiJieGuo, QStringLiteral("0"));
        // The item is the stored question of that id.
        const Question stored = type == MultiQuestion ? QuestionRepository(m_db, DefaultTextKey).multipleChoiceByTestId(it.testId.toInt())
                                                      : QuestionRepository(m_db, DefaultTextKey).byTestId(it.testId.toInt());
        // Multiple-choice items are looked up with multipleChoiceByTestId, all the others with
        // byTestId.
        QCOMPARE(stored.type, type);
        QCOMPARE(it.key, stored.key);
        if (type == ChoiceQuestion) {
            // A choice item puts its stem and four options on five lines.
            QCOMPARE(it.testText.count(QLatin1Char('\n')), 4); // stem and four options on lines
            QVERIFY(!it.testText.contains(QLatin1Char('#')));
        } else if (type == MultiQuestion) {
            // A multiple-choice item keeps its options joined by '#'.
            QCOMPARE(it.testText.count(QLatin1Char('#')), 4); // split for display later
        }
    }
}

void TestExamCore::shortPoolStopsTheExam()
{
    TempProgramFolder small;
    small.buildFixtureBank();
    Database db;
    QVERIFY(db.open(small.databasePath(), Edition::Standard));
    QRandomGenerator random(1);
    ExamSession s(db, bankOf("C1C2C3C4"), random);
    QSignalSpy shown(&s, &ExamSession::questionShown);
    const QString message = s.start(BuildBankPartFilter(db, QStringLiteral("C1C2C3C4")), DefaultTextKey, false);
    // The paper needs 40 true/false items and the fixture bank has only 3, so start refuses, and
    // the message names both counts.
    QCOMPARE(message, QStringLiteral("题库“C1 C2 C3 C4”中的判断题只有3道，一次考试需要40道，无法开始考试。"));
    QVERIFY(!s.isStarted());
    QVERIFY(!s.clockRunning());
    // A refused start leaves no paper, no running clock and nothing shown.
    QCOMPARE(shown.count(), 0);
}

void TestExamCore::shuffledOptionsKeepTheirAnswers_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<bool>("shuffle");
    QTest::newRow("car, shuffled") << "C1C2C3C4" << true;
    QTest::newRow("car, stored order") << "C1C2C3C4" << false;
    QTest::newRow("subject 4, shuffled") << "WM" << true;
}

void TestExamCore::shuffledOptionsKeepTheirAnswers()
{
    QFETCH(QString, bank);
    QFETCH(bool, shuffle);
    // The old mode is used, with seed 9; the rows differ only in bank and shuffling.
    auto s = session(bank.toLatin1().constData(), false, shuffle, 9);
    QuestionRepository repo(m_db, DefaultTextKey);
    int moved = 0;
    for (int n = 1; n <= s->questionCount(); ++n) {
        const ExamItem &it = s->item(n);
        if (it.testType == JudgeQuestion)
            continue;
        const Question stored = it.testType == MultiQuestion ? repo.multipleChoiceByTestId(it.testId.toInt())
                                                             : repo.byTestId(it.testId.toInt());
        // The options on the paper, by their new letter.
        QStringList lines = it.testText.split(it.testType == MultiQuestion ? QLatin1Char('#') : QLatin1Char('\n')).mid(1);
        // Splitting on '#' or on line breaks gives the stem first; mid(1) keeps the four options.
        QCOMPARE(lines.size(), 4);
        QStringList storedOptions = stored.options();
        QSet<QString> right, shownRight;
        for (QChar k : stored.key)
            right.insert(storedOptions[k.unicode() - 'A'].mid(2));
        for (QChar k : it.key)
            shownRight.insert(lines[k.unicode() - 'A'].mid(2));
        QCOMPARE(shownRight, right); // the key letters point at the same option texts
        // Key letters come back sorted, as "BD" rather than "DB".
        QVERIFY(std::is_sorted(it.key.begin(), it.key.end()));
        for (int i = 0; i < 4; ++i)
            QVERIFY(lines[i].startsWith(QChar(u'A' + i) + QStringLiteral(".")));
        if (lines != storedOptions)
            ++moved;
    }
    // With seed 9 at least one item moves when shuffling, and none moves without it.
    QCOMPARE(moved > 0, shuffle);
}

// Actions on question 41 (a single choice) of a car exam: "r" right, "w" wrong, "-" leave
// without choosing, then whether the question is answered right.
void TestExamCore::commitRules_data()
{
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<QString>("visits");
    QTest::addColumn<QString>("committed"); // "" unanswered, "r" right, "w" wrong
    QTest::addColumn<bool>("buttonsOpen");
    // In 2012 mode the latest non-empty choice stands, and an empty visit keeps the earlier one;
    // the buttons stay open throughout.
    QTest::newRow("2012 changes to right") << false << "w r" << "r" << true;
    QTest::newRow("2012 changes to wrong") << false << "r w" << "w" << true;
    QTest::newRow("2012 keeps when left empty") << false << "r -" << "r" << true;
    // In 2013 mode the first commit is final and closes the buttons. An empty visit commits
    // nothing, so a later visit can still answer; two empty visits leave the question unanswered
    // and still open.
    QTest::newRow("2013 first commit is final") << true << "w r" << "w" << false;
    QTest::newRow("2013 empty leaves unanswered") << true << "- r" << "r" << false;
    QTest::newRow("2013 empty twice") << true << "- -" << "" << true;
}

void TestExamCore::commitRules()
{
    QFETCH(bool, newMode);
    QFETCH(QString, visits);
    QFETCH(QString, committed);
    QFETCH(bool, buttonsOpen);
    auto s = session("C1C2C3C4", newMode);
    const int n = 41;
    for (const QString &v : visits.split(QLatin1Char(' '))) {
        // Every visit starts from question 41, whatever the previous visit left on display.
        s->jumpTo(n);
        QCOMPARE(s->current(), n);
        // A choice is made only while the buttons are open. This is why a second "r" after a 2013
        // "w" has no effect.
        if (v != QLatin1String("-") && s->answerButtonsEnabled(n))
            s->choose(v == QLatin1String("r") ? rightLetter(s->item(n)) : wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
        // In 2013 mode a wrong answer holds the move behind the error tip. continueAfterTip
        // releases it, so the visit ends on n + 1 in both modes.
        if (newMode && s->isWronglyAnswered(n))
            s->continueAfterTip();
        QCOMPARE(s->current(), n + 1);
    }
    const ExamItem &it = s->item(n);
    QCOMPARE(it.yourKey.isEmpty(), committed.isEmpty());
    // The result is "1" only for a right commit; both wrong and unanswered items keep "0".
    QCOMPARE(it.daTiJieGuo, QString::fromLatin1(committed == QLatin1String("r") ? "1" : "0"));
    QCOMPARE(s->answerButtonsEnabled(n), buttonsOpen);
}

void TestExamCore::errorTipHoldsTheMove()
{
    auto s = session("C1C2C3C4", true);
    QSignalSpy tip(s.get(), &ExamSession::errorTipWanted);
    QSignalSpy shown(s.get(), &ExamSession::questionShown);
    s->jumpTo(7);
    s->choose(wrongLetter(s->item(7)));
    s->previousOrNext(NavTarget::Next);
    QCOMPARE(tip.count(), 1);
    QCOMPARE(s->current(), 7); // the move waits for the tip
    s->continueAfterTip();
    QCOMPARE(s->current(), 8);
    // A grid click moves the cell at once; the question follows the tip.
    s->choose(wrongLetter(s->item(8)));
    shown.clear();
    // The grid cell {4, 2} is question 2 × 10 + 4 + 1 = 25. The current question moves there
    // before the tip is closed.
    s->cellClicked({4, 2});
    QCOMPARE(tip.count(), 2);
    QCOMPARE(s->current(), 25);
    // The question is not shown until the tip is dismissed; then it is shown exactly once.
    QCOMPARE(shown.count(), 0);
    s->continueAfterTip();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toInt(), 25);
    // 2012: no tip, the wrong answer stays black (just committed).
    auto old = session("C1C2C3C4", false);
    QSignalSpy oldTip(old.get(), &ExamSession::errorTipWanted);
    QSignalSpy advance(old.get(), &ExamSession::autoAdvanceWanted);
    old->choose(wrongLetter(old->item(1)));
    // In 2012 mode a choice asks for the automatic move straight away, and no error tip is wanted.
    QCOMPARE(advance.count(), 1);
    old->previousOrNext(NavTarget::Next);
    QCOMPARE(oldTip.count(), 0);
    QCOMPARE(old->current(), 2);
}

void TestExamCore::failPromptOnceAtThreshold_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("promptAt"); // wrong answers
    // Passing needs 90 points. A 100-item paper gives 1 point per item, so 11 wrong leaves at most
    // 89. A 50-item paper gives 2 points per item, so 5 wrong still allows 90 while 6 wrong leaves
    // at most 88.
    QTest::newRow("100 questions: 11 points") << "C1C2C3C4" << 11;
    QTest::newRow("50 questions: 12 points") << "DEF" << 6;
}

void TestExamCore::failPromptOnceAtThreshold()
{
    QFETCH(QString, bank);
    QFETCH(int, promptAt);
    auto s = session(bank.toLatin1().constData(), true);
    QSignalSpy prompt(s.get(), &ExamSession::failPromptWanted);
    // The loop runs two answers past the threshold to show that the prompt still fires only once.
    for (int n = 1; n <= promptAt + 2; ++n) {
        QCOMPARE(s->current(), n);
        s->choose(wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
        // Every wrong answer in 2013 mode raises the tip, which has to be released before the next
        // question comes up.
        s->continueAfterTip();
        QCOMPARE(prompt.count(), n >= promptAt ? 1 : 0);
    }
    QVERIFY(s->failTipShown());
    // The 2012 mode never prompts.
    auto old = session(bank.toLatin1().constData(), false);
    QSignalSpy oldPrompt(old.get(), &ExamSession::failPromptWanted);
    for (int n = 1; n <= promptAt + 1; ++n) {
        old->choose(wrongLetter(old->item(n)));
        old->previousOrNext(NavTarget::Next);
    }
    QCOMPARE(oldPrompt.count(), 0);
}

void TestExamCore::navigationAtTheEnds()
{
    auto s = session("DEF", false);
    QSignalSpy boundary(s.get(), &ExamSession::boundaryReached);
    // Moving back from question 1 stays on 1 and reports the first-question boundary.
    s->previousOrNext(NavTarget::Last);
    QCOMPARE(s->current(), 1);
    QCOMPARE(boundary.takeFirst().first().toString(), QStringLiteral("已经是第一题！"));
    s->jumpTo(10);
    s->previousOrNext(NavTarget::Next);
    // Cells are {column, row}, ten to a row. Question 10 is {9, 0}, and the next one, 11, starts
    // row 1.
    QCOMPARE(s->currentCell(), (GridCell{0, 1})); // end of a row: first cell of the next
    s->previousOrNext(NavTarget::Last);
    QCOMPARE(s->currentCell(), (GridCell{9, 0}));
    s->jumpTo(50);
    s->previousOrNext(NavTarget::Next);
    // Question 50 is the last one on a DEF paper, so Next stays on it and reports the other
    // boundary.
    QCOMPARE(s->current(), 50);
    QCOMPARE(boundary.takeFirst().first().toString(), QStringLiteral("已经是最后一题！"));
    // A click on an empty cell commits the question left and shows nothing new.
    s->jumpTo(3);
    s->choose(rightLetter(s->item(3)));
    // The cell {2, 7} would be question 73, which is beyond a 50-item paper. The click only
    // commits the answer to question 3.
    s->cellClicked({2, 7});
    QCOMPARE(s->current(), 3);
    QCOMPARE(s->item(3).daTiJieGuo, QStringLiteral("1"));
    // Only question 3 is answered, so question 1 is still the first unanswered one.
    QCOMPARE(s->firstUnanswered(), 1);
}

void TestExamCore::clockWarnsAndTimesOut()
{
    auto s = session("HF", true);
    QSignalSpy warning(s.get(), &ExamSession::fiveMinuteWarning);
    QSignalSpy timeUp(s.get(), &ExamSession::timeUp);
    QCOMPARE(s->clockText(), QStringLiteral("30:00"));
    s->tick();
    QCOMPARE(s->clockText(), QStringLiteral("29:59"));
    // Runs the clock down to zero one second at a time.
    while (s->remainingSeconds() > 0)
        s->tick();
    QCOMPARE(s->clockText(), QStringLiteral("00:00"));
    QCOMPARE(timeUp.count(), 0); // "00:00" stands for one tick
    QCOMPARE(warning.count(), 2);
    QCOMPARE(warning.at(0).first().toBool(), true);
    // The warning fires twice on the way down: shown first, hidden later.
    QCOMPARE(warning.at(1).first().toBool(), false);
    s->tick();
    QCOMPARE(timeUp.count(), 1);
    s->tick();
    // Time-up fires on the first tick after "00:00", and only once.
    QCOMPARE(timeUp.count(), 1);
    // A retake in the same window warns no more.
    s->start(BuildBankPartFilter(m_db, QStringLiteral("HF")), DefaultTextKey, false);
    QCOMPARE(s->clockText(), QStringLiteral("30:00"));
    // Running down to 200 s passes both the 300 s and the 240 s marks, yet the count only goes
    // from 2 to 3.
    while (s->remainingSeconds() > 200)
        s->tick();
    QCOMPARE(warning.count(), 3); // only the hiding at four minutes
    QCOMPARE(warning.last().first().toBool(), false);
}

void TestExamCore::fiveMinuteWarningMoment()
{
    // The warning shows on the tick that leaves "05:00" and hides on the one that leaves "04:00".
    auto s = session("C1C2C3C4", true);
    QStringList shownAt, hiddenAt;
    connect(s.get(), &ExamSession::fiveMinuteWarning, this,
            [&](bool show) { (show ? shownAt : hiddenAt) << s->clockText(); });
    while (s->remainingSeconds() > 301)
        s->tick();
    // This tick leaves "05:00" on the clock without raising the warning.
    s->tick();
    QCOMPARE(s->clockText(), QStringLiteral("05:00"));
    QVERIFY(shownAt.isEmpty());
    s->tick();
    // The show fires on the tick after that, while the clock text still reads "05:00"; only after
    // the emission does it read "04:59".
    QCOMPARE(shownAt, QStringList{"05:00"});
    QCOMPARE(s->clockText(), QStringLiteral("04:59"));
    while (s->remainingSeconds() > 240)
        s->tick();
    QVERIFY(hiddenAt.isEmpty());
    s->tick();
    // The hide works the same way: it fires while "04:00" still stands.
    QCOMPARE(hiddenAt, QStringList{"04:00"});
    while (s->remainingSeconds() > 0)
        s->tick();
    // Running on to zero raises no further warning.
    QCOMPARE(shownAt.size(), 1);
    QCOMPARE(hiddenAt.size(), 1);
}

void TestExamCore::scoreAndRecords_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("passes");
    // Each skipped item scores nothing. Car: 89 right and 3 wrong give 89, which fails. DEF gives
    // 2 points per item, so 45 right give 90, which passes.
    QTest::newRow("car 90") << "C1C2C3C4" << 90 << 10 << 90 << true;
    QTest::newRow("car 89") << "C1C2C3C4" << 89 << 3 << 89 << false;
    QTest::newRow("motorcycle 45") << "DEF" << 45 << 5 << 90 << true;
    QTest::newRow("nothing answered") << "A2B2" << 0 << 0 << 0 << false;
}

void TestExamCore::scoreAndRecords()
{
    QFETCH(QString, bank);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, score);
    QFETCH(bool, passes);
    // The database is shared with the other tests, so the tables are cleared and only this paper's
    // records are counted.
    m_db.exec(QStringLiteral("DELETE FROM Score"));
    m_db.exec(QStringLiteral("DELETE FROM NoteBook"));
    m_db.exec(QStringLiteral("DELETE FROM Memory"));
    auto s = session(bank.toLatin1().constData(), false);
    for (int n = 1; n <= right + wrong; ++n) {
        s->choose(n <= right ? rightLetter(s->item(n)) : wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
    }
    // HandIn returns the score the first time and nothing after that; -1 stands in for the empty
    // result.
    QCOMPARE(s->HandIn().value_or(-1), score);
    QVERIFY(!s->HandIn()); // once
    QCOMPARE(ExamSession::passes(score), passes);
    QVERIFY(!s->canAnswer() && s->handedIn() && !s->clockRunning());
    // A score of 0 is expected to leave the history empty.
    QCOMPARE(exam_records::scores(m_db, bank), score ? QList<int>{score} : QList<int>{});
    // The NoteBook's UserName column holds the bank code, and it receives one row per wrong
    // answer.
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE UserName = ?"), {bank}), wrong);
    // Every answered question, right or wrong, has its memory updated once; skipped ones none.
    const QHash<qint64, StoredMemory> memory = MemoryStates(m_db, bank).all();
    QCOMPARE(memory.size(), right + wrong);
    int lapses = 0;
    for (const StoredMemory &m : memory) {
        QCOMPARE(m.reps, 1);
        lapses += m.lapses;
    }
    QCOMPARE(lapses, wrong);
    // Nothing commits after the hand-in, in either mode.
    s->jumpTo(1);
    const ExamItem before = s->item(1);
    // Picks the answer opposite to the stored one, so any commit would show up as a change.
    s->choose(before.daTiJieGuo == QLatin1String("1") ? wrongLetter(before) : rightLetter(before));
    s->previousOrNext(NavTarget::Next);
    QCOMPARE(s->item(1).yourKey, before.yourKey);
    QCOMPARE(s->item(1).daTiJieGuo, before.daTiJieGuo);
}

void TestExamCore::historyShiftsTenSlots()
{
    m_db.exec(QStringLiteral("DELETE FROM Score"));
    // Twelve scores, 81 to 92, are written, but the history keeps ten slots: the two oldest drop
    // out and 92 takes slot 9, the last one.
    for (int i = 1; i <= 12; ++i)
        exam_records::recordScore(m_db, QStringLiteral("HF"), 80 + i);
    exam_records::recordScore(m_db, QStringLiteral("DEF"), 50);
    QCOMPARE(exam_records::scores(m_db, QStringLiteral("HF")), (QList<int>{83, 84, 85, 86, 87, 88, 89, 90, 91, 92}));
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM Score WHERE Part = 'HF'")), 10);
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM Score WHERE Part = 'HF' AND Class = 9 AND Score = 92")), 1);
    // Each bank keeps its own history, so the DEF score is not counted among the HF slots.
    QCOMPARE(exam_records::scores(m_db, QStringLiteral("DEF")), QList<int>{50});
}

void TestExamCore::failedShiftLeavesOldHistory()
{
    m_db.exec(QStringLiteral("DELETE FROM Score"));
    for (int i = 0; i < 10; ++i)
        exam_records::recordScore(m_db, QStringLiteral("WM"), 60 + i);
    const QList<int> before = exam_records::scores(m_db, QStringLiteral("WM"));
    // The sixth update of the shift fails, as a full disk would.
    m_db.exec(QStringLiteral("CREATE TRIGGER fail_slot5 BEFORE UPDATE ON Score WHEN NEW.Class = 5 "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // A single failed update rolls back the whole shift: the history reads back exactly as it was
    // before.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, exam_records::recordScore(m_db, QStringLiteral("WM"), 99));
    // The trigger is dropped so that later tests on the shared database can write scores again.
    m_db.exec(QStringLiteral("DROP TRIGGER fail_slot5"));
    QCOMPARE(exam_records::scores(m_db, QStringLiteral("WM")), before);
}

void TestExamCore::handInIsOneTransaction_data()
{
    QTest::addColumn<QString>("failing"); // the table whose insert fails, as a full disk would
    QTest::newRow("score fails after the notebook") << "Score";
    QTest::newRow("notebook fails") << "NoteBook";
}

void TestExamCore::handInIsOneTransaction()
{
    QFETCH(QString, failing);
    m_db.exec(QStringLiteral("DELETE FROM Score"));
    m_db.exec(QStringLiteral("DELETE FROM NoteBook"));
    auto s = session("C1C2C3C4", false);
    // Five right and five wrong answers mean the hand-in writes both notebook rows and a non-zero
    // score.
    for (int n = 1; n <= 10; ++n) {
        s->choose(n <= 5 ? rightLetter(s->item(n)) : wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
    }
    m_db.exec(QStringLiteral("CREATE TRIGGER fail_hand_in BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .arg(failing));
    // Whichever table fails, HandIn throws DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, s->HandIn());
    m_db.exec(QStringLiteral("DROP TRIGGER fail_hand_in"));
    // Neither the notebook entries nor the score: the hand-in left nothing half stored.
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook")), 0);
    QCOMPARE(exam_records::scores(m_db, QStringLiteral("C1C2C3C4")), QList<int>{});
}

void TestExamCore::notebookIsPerBank()
{
    m_db.exec(QStringLiteral("DELETE FROM NoteBook"));
    exam_records::noteWrongAnswers(m_db, QStringLiteral("A1A3B1"), {5, 6});
    exam_records::noteWrongAnswers(m_db, QStringLiteral("C1C2C3C4"), {5, 7});
    exam_records::noteWrongAnswers(m_db, QStringLiteral("C1C2C3C4"), {5, 7});
    // Noting the same ids twice for one bank adds no second rows. The same id in two banks counts
    // once in each, so TestId 5 appears twice.
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE UserName = 'C1C2C3C4'")), 2);
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE UserName = 'A1A3B1'")), 2);
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE TestId = 5")), 2);
}

void TestExamCore::keypadPlan_data()
{
    QTest::addColumn<QString>("scheme"); // "A B C D Dui Cuo ShangTi XiaTi JiaoJuan" codes
    QTest::addColumn<int>("duiId");
    QTest::addColumn<int>("cuoId");
    QTest::addColumn<int>("registered");
    const int a = exam_keys::idOf(exam_keys::A), b = exam_keys::idOf(exam_keys::B);
    const int dui = exam_keys::idOf(exam_keys::Dui), cuo = exam_keys::idOf(exam_keys::Cuo);
    // Each row lists nine key codes in the order given above, and gives the ids expected for √ and
    // × and the number of registrations. Where a code has been used by an earlier command, √ or ×
    // takes A's or B's id, or 0, and fewer registrations are made.
    QTest::newRow("scheme 1: own keys") << "97 98 99 101 100 102 109 107 111" << dui << cuo << 14;
    QTest::newRow("scheme 5: shared with A and B") << "97 98 99 96 97 98 109 107 13" << a << b << 12;
    QTest::newRow("√ on the previous key") << "97 98 99 101 109 102 109 107 111" << 0 << cuo << 13;
    QTest::newRow("√ on A and hand-in: A wins") << "97 98 99 101 97 102 109 107 97" << a << cuo << 13;
}

void TestExamCore::keypadPlan()
{
    QFETCH(QString, scheme);
    QFETCH(int, duiId);
    QFETCH(int, cuoId);
    QFETCH(int, registered);
    TempProgramFolder folder;
    SettingsModel settings(folder.settingsPath());
    const QStringList codes = scheme.split(QLatin1Char(' '));
    for (int c = 0; c < exam_keys::CommandCount; ++c)
        settings.writeSetting(QStringLiteral("ShortKey"), exam_keys::nameOf(exam_keys::Command(c)),
                              (c < codes.size() ? codes[c] : QString::number(112 + c)) + QStringLiteral("|x"));
    const auto plan = exam_keys::examStartPlan(settings);
    QVERIFY(plan);
    QCOMPARE(plan->ids[exam_keys::Dui], duiId);
    QCOMPARE(plan->ids[exam_keys::Cuo], cuoId);
    QCOMPARE(plan->registrations.size(), registered);
    // The first registration is the code given for A.
    QCOMPARE(plan->registrations.first().virtualKey, codes[0].toInt());
    for (const auto &r : plan->registrations)
        QVERIFY(r.id != exam_keys::idOf(exam_keys::QueRenKaiShi)); // taken when the window shows
    // One unreadable value: no plan, and its name.
    settings.writeSetting(QStringLiteral("ShortKey"), QStringLiteral("WeiDa"), QStringLiteral("|0"));
    QString bad;
    QVERIFY(!exam_keys::examStartPlan(settings, &bad));
    QCOMPARE(bad, QStringLiteral("WeiDa"));
}

void TestExamCore::keyActions_data()
{
    using exam_keys::Action;
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QList<int>>("pressed");
    QTest::addColumn<QList<Action>>("expected");
    // ids: A–D 1–4, √ 1, × 2 (scheme 5 shares them), 交卷 9, 上题 7, 下题 8, 第41题 12, confirm-start and
    // confirm-hand-in share 14 (Enter for both)
    QTest::newRow("answer a choice") << "choice" << QList<int>{2} << QList<Action>{{Action::Answer, 1}};
    QTest::newRow("√ answers a true/false") << "judge" << QList<int>{1} << QList<Action>{{Action::Answer, 0}};
    QTest::newRow("hand in opens the confirmation") << "choice" << QList<int>{9} << QList<Action>{{Action::HandIn}};
    QTest::newRow("hand in continues from the error tip") << "errorTip" << QList<int>{9} << QList<Action>{{Action::ErrorTipContinue}};
    // On a choice screen the confirm key does nothing, because no confirmation is showing; one
    // press cannot both open and confirm the hand-in.
    QTest::newRow("one press does not open and confirm") << "choice" << QList<int>{14} << QList<Action>{};
    QTest::newRow("confirm the hand-in") << "confirm" << QList<int>{14} << QList<Action>{{Action::ConfirmHandIn}};
    QTest::newRow("confirm the start") << "notice" << QList<int>{14} << QList<Action>{{Action::ConfirmStart}};
    QTest::newRow("jump to 41") << "choice" << QList<int>{12} << QList<Action>{{Action::JumpTo, 41}};
    QTest::newRow("moves") << "choice" << QList<int>{7, 8} << QList<Action>{{Action::Previous}, {Action::Next}};
    QTest::newRow("confirm key continues from the fail prompt") << "failPrompt" << QList<int>{14} << QList<Action>{{Action::ContinueExam}};
    QTest::newRow("fail prompt under the error tip: the tip first") << "failPromptTip" << QList<int>{14} << QList<Action>{};
}

void TestExamCore::keyActions()
{
    using namespace exam_keys;
    QFETCH(QString, screen);
    QFETCH(QList<int>, pressed);
    QFETCH(QList<Action>, expected);
    std::array<int, CommandCount> ids{};
    // These ids follow scheme 5, where √ and × share A's and B's ids; the same value then has to
    // act by question type.
    ids[A] = 1, ids[B] = 2, ids[C] = 3, ids[D] = 4, ids[Dui] = 1, ids[Cuo] = 2;
    ids[ShangTi] = 7, ids[XiaTi] = 8, ids[JiaoJuan] = 9, ids[Di41Ti] = 12, ids[QueRenKaiShi] = 14, ids[QueRenJiaoJuan] = 14;
    ScreenState st;
    st.started = screen != QLatin1String("notice");
    st.running = st.started;
    st.choiceQuestion = screen == QLatin1String("choice") || screen == QLatin1String("errorTip");
    st.judgeQuestion = screen == QLatin1String("judge");
    st.answerEnabled = {true, true, true, true};
    // The failPromptTip screen has the fail prompt and the error tip at once. Its row expects the
    // confirm key to do nothing there.
    st.errorTip = screen == QLatin1String("errorTip") || screen == QLatin1String("failPromptTip");
    st.errorTipContinueEnabled = st.errorTip;
    st.failPrompt = screen.startsWith(QLatin1String("failPrompt"));
    // The fail prompt is shown in the confirmation panel, so it counts as a shown confirmation.
    st.confirmShown = screen == QLatin1String("confirm") || st.failPrompt;
    st.noticeShown = screen == QLatin1String("notice");
    st.questionCount = 50;
    QCOMPARE(actionsFor(pressed, ids, st), expected);
}

std::unique_ptr<ExamFlow> TestExamCore::flow(const QString &bank, bool newMode, ManualClock &clock)
{
    // Reseeding with 1 means both modes of each examScreen row work on the same paper.
    m_random.seed(1);
    auto f = std::make_unique<ExamFlow>(m_db, *findBank(bank), m_random, clock);
    f->setNewTestMode(newMode);
    // A new flow must still be at its notice before start is called.
    if (f->state() != ExamState::Notice)
        qFatal("an exam before its start");
    const QString error = f->start(BuildBankPartFilter(m_db, bank), DefaultTextKey, false);
    if (!error.isEmpty())
        qFatal("no exam: %s", qPrintable(error));
    return f;
}

namespace {

// Maps the names used by the "=State" tokens and the expected end state to flow states.
const QHash<QString, ExamState> stateNames = {
    {"Notice", ExamState::Notice},       {"Answering", ExamState::Answering},
    {"ErrorTip", ExamState::ErrorTip},   {"FailPrompt", ExamState::FailPrompt},
    {"Confirmation", ExamState::Confirmation}, {"Result", ExamState::Result},
    {"Review", ExamState::Review},
};

// What the window would show under a name: "clock", "answer", "cell7", "key41" …
QString shown(const ExamFlow &f, const QString &name)
{
    auto yesNo = [](bool b) { return QString::fromLatin1(b ? "1" : "0"); };
    // The names cellN, keyN and resultN carry a question number. Any other name must match one of
    // the plain getters.
    static const QRegularExpression numbered(QStringLiteral("^([a-z]+)(\\d+)$"));
    const QRegularExpressionMatch m = numbered.match(name);
    if (m.hasMatch()) {
        const int n = m.captured(2).toInt();
        if (m.captured(1) == QLatin1String("cell"))
            return ExamFlow::cellStateText(f.cellState(n));
        if (m.captured(1) == QLatin1String("key"))
            return f.session().item(n).yourKey;
        if (m.captured(1) == QLatin1String("result"))
            return f.answerResultText(n);
    }
    const QHash<QString, std::function<QString()>> getters = {
        {"clock", [&] { return f.clockText(); }},
        {"answer", [&] { return f.answerText(); }},
        {"type", [&] { return f.typeTip(); }},
        {"screen", [&] { return yesNo(f.screenEnabled()); }},
        {"advance", [&] { return QString::number(f.msToAutoAdvance()); }},
        {"fiveMin", [&] { return yesNo(f.fiveMinuteWarningShown()); }},
        {"tipShown", [&] { return yesNo(f.errorTipShown()); }},
        {"tipTimer", [&] { return f.errorTipTimerText(); }},
        {"tipContinue", [&] { return yesNo(f.errorTipContinueEnabled()); }},
        {"confirm", [&] { return f.confirmationShown() ? f.confirmationText() : QString(); }},
        {"continueExam", [&] { return yesNo(f.continueExamEnabled()); }},
        {"handIn", [&] { return yesNo(f.handInEnabled()); }},
        {"closeTip", [&] { return f.resultCloseText(); }},
        {"memo", [&] { return f.resultText(); }},
        {"score", [&] { return f.scoreText(); }},
        {"legend", [&] { return yesNo(f.legendShown()); }},
    };
    if (!getters.contains(name))
        qFatal("no such item: %s", qPrintable(name));
    return getters[name]();
}

} // namespace

// One exam screen driven by a script, in one mode. Tokens: r / w answer the question on display
// right / wrong, a–d choose a letter, n / p next / previous, jN jump to N, gN click N's grid
// cell, tMS let MS milliseconds pass, H "交 卷", S "确认交卷", C "继续考试" (confirmation), E
// "继续考试" (error tip), V "查看考题", kName a keypad command (ShortKey name), =State the state,
// qN the question on display, ?item=value what the window shows ("_" a blank, "|" a line break).
void TestExamCore::examScreen_data()
{
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("question");
    QTest::addColumn<QStringList>("texts"); // item=value at the end
    const QString car = QStringLiteral("C1C2C3C4");
    // The same script in both modes, with what each ends in.
    const auto both = [&](const char *name, const QString &bank, const QString &script, const char *state2012, int q2012,
                          const QStringList &texts2012, const char *state2013, int q2013, const QStringList &texts2013) {
        QTest::addRow("2012: %s", name) << false << bank << script << QString::fromLatin1(state2012) << q2012 << texts2012;
        QTest::addRow("2013: %s", name) << true << bank << script << QString::fromLatin1(state2013) << q2013 << texts2013;
    };
    // In 2012 mode a wrong answer followed by Next moves on. In 2013 mode it opens the error tip
    // over question 1: the screen is disabled, the countdown starts at 10 s, and continuing is not
    // yet allowed.
    both("a wrong answer, then next", car, "?type=判断题，请判断对错！ w ?answer=@1 n", //
         "Answering", 2, {"cell1=已答", "key1=@1", "screen=1"}, //
         "ErrorTip", 1, {"screen=0", "tipTimer=页面将在10秒后自动关闭，回到考试主页面", "tipContinue=0", "key1=@1"});
    // In 2012 mode the automatic move after a choice comes at 350 ms. At 349 ms question 1 still
    // shows; one more millisecond commits the answer and moves on. 2013 mode never moves by
    // itself, so the answer stays uncommitted.
    both("a wrong answer left alone", car, "w t349 q1 t1", //
         "Answering", 2, {"advance=-1", "clock=45:00", "cell1=已答"}, //
         "Answering", 1, {"advance=-1", "answer=@1", "cell1=未答"});
    // 2012: the advance of the first choice still moves on after a manual "下一题".
    both("the hand-in key on the error tip", car, "w n kJiaoJuan t4000 kJiaoJuan t1000 kJiaoJuan", //
         "Confirmation", 3, {"confirm=操作提示：", "screen=0", "handIn=1"}, //
         "Answering", 2, {"tipShown=0", "confirm=", "screen=1"});
    // In 2012 mode a second letter within the 350 ms replaces the first and is committed when the
    // move comes. In 2013 mode nothing is committed without a move.
    both("A then C within the advance's 350 ms", car, "j41 ?type=选择题，请在备选答案中选择你认为正确的答案！ a t200 c t150", //
         "Answering", 42, {"key41=C", "answer=", "advance=-1"}, //
         "Answering", 41, {"key41=", "answer=C", "advance=-1"});
    // Going back and answering wrong replaces a right answer in 2012 mode; in 2013 mode the first
    // commit stands.
    both("changing a committed answer", car, "j41 r n p w n", //
         "Answering", 42, {"cell41=已答", "key41=@41"}, //
         "Answering", 42, {"cell41=已答", "key41=!41"});
    both("a grid click after a wrong answer", car, "w g25", //
         "Answering", 25, {"cell1=已答"}, //
         "ErrorTip", 1, {"cell1=已答"});
    both("eleven wrong answers", car, QStringLiteral("w n E ").repeated(11), //
         "Answering", 12, {"confirm="}, //
         "FailPrompt", 12, {"confirm=操作提示：你考试已不及格！", "screen=1", "handIn=1"});
    // The hand-in key opens the confirmation and does nothing further while it shows. On the
    // result, the key is ignored at 0 s and at 1 s, and opens the paper at 2 s.
    both("the keypad hands in, confirms and opens the paper", car,
         "r n kJiaoJuan =Confirmation ?screen=0 kJiaoJuan =Confirmation kQueRenJiaoJuan =Result ?handIn=0 "
         "?closeTip=页面将在10秒后自动关闭 kJiaoJuan t1000 kJiaoJuan =Result t1000 kJiaoJuan",
         "Review", 2, {"legend=1", "score=本次考试成绩：1分", "cell1=答对", "cell2=未答", "result1=答题正确！", "screen=1"}, //
         "Review", 2, {"legend=1", "score=本次考试成绩：1分", "cell1=答对", "cell2=未答", "result1=答题正确！", "screen=1"});
    // DEF gives 2 points per item, so one right answer scores 2. H S hands in; after 9 s the close
    // tip reads 1 s, and one more second moves the result into review.
    both("the result closes by itself; review moves from the top", "DEF",
         "r n w n E H ?continueExam=1 C =Answering H S t9000 ?closeTip=页面将在1秒后自动关闭 =Result t1000 =Review n q1 n",
         "Review", 2, {"cell2=答错", "memo=__很遗憾，您本次考试得2分，|不及格！祝你下次考试成功！"}, //
         "Review", 2, {"cell2=答错", "tipShown=0", "memo=__很遗憾，您本次考试得2分，|不及格！祝你下次考试成功！"});
    // A car paper runs 2700 s. After 2399 s, 301 s remain ("05:01"); the warning shows at "04:59"
    // and hides 60 s later. The tick after "00:00" raises a confirmation that cannot be left, and
    // S ends the exam.
    both("time-out, under the error tip in 2013", car,
         "t2399000 ?fiveMin=0 ?clock=05:01 t1000 ?fiveMin=0 ?clock=05:00 t1000 ?fiveMin=1 ?clock=04:59 t60000 ?fiveMin=0 "
         "t238000 ?clock=00:01 w n t1000 ?clock=00:00 t1000 =Confirmation ?continueExam=0 C =Confirmation t9000 S",
         "Result", 3, {"memo=__很遗憾，您本次考试得0分，|不及格！祝你下次考试成功！", "clock=00:00", "handIn=0"}, //
         "Result", 2, {"memo=__很遗憾，您本次考试得0分，|不及格！祝你下次考试成功！", "tipShown=0", "screen=0"});
    // Question 1 is a true/false item, so A does nothing and √ and × answer it. Question 41 is a
    // choice item, so √ does nothing and C answers it.
    both("keypad answers by question type", car, "kA ?answer= kDui ?answer=√ kCuo ?answer=× j41 kDui ?answer= kC ?answer=C", //
         "Answering", 41, {}, "Answering", 41, {});
    // Forty-five right answers at 2 points each give 90, a pass, with question 46 on display.
    both("a pass", "DEF", QStringLiteral("r n ").repeated(45) + "H S", //
         "Result", 46, {"memo=__恭喜您，您本次考试得90分，|合格！请准备下一科目的训练和|考试。"}, //
         "Result", 46, {"memo=__恭喜您，您本次考试得90分，|合格！请准备下一科目的训练和|考试。"});
    // The tip allows continuing from 5 s and closes by itself at 10 s, by which time the clock has
    // moved from 45:00 to 44:50.
    QTest::addRow("2013: the error tip counts down and closes by itself")
        << true << car
        << "w n t4000 ?tipContinue=0 ?tipTimer=页面将在6秒后自动关闭，回到考试主页面 t1000 ?tipContinue=1 t4000 "
           "?tipTimer=页面将在1秒后自动关闭，回到考试主页面 =ErrorTip t1000"
        << "Answering" << 2 << QStringList{"clock=44:50", "tipShown=0", "tipTimer=页面将在10秒后自动关闭，回到考试主页面"};
    // After the prompt the confirm key resumes the exam. A twelfth wrong answer raises no second
    // prompt.
    QTest::addRow("2013: the confirm key continues from the fail prompt")
        << true << car << QStringLiteral("w n E ").repeated(11) + "kQueRenJiaoJuan =Answering w n E" << "Answering" << 13
        << QStringList{"confirm=", "handIn=1"};
    // On DEF the sixth wrong answer reaches the threshold. The prompt waits until the tip is
    // closed and then shows over question 7.
    QTest::addRow("2013: the fail prompt waits for the error tip") << true << "DEF"
        << QStringLiteral("w n E ").repeated(5) + "w n =ErrorTip ?confirm= E" << "FailPrompt" << 7 << QStringList{};
    // Hand-in closes a showing tip, and the result closes by itself into review within the 20 s.
    QTest::addRow("2013: hand-in stops the error tip") << true << car << "w n H S t20000" << "Review" << 1
        << QStringList{"tipShown=0", "cell1=答错"};
}

void TestExamCore::examScreen()
{
    QFETCH(bool, newMode);
    QFETCH(QString, bank);
    QFETCH(QString, script);
    QFETCH(QString, state);
    QFETCH(int, question);
    QFETCH(QStringList, texts);
    ManualClock clock;
    auto f = flow(bank, newMode, clock);
    // The flow gets each command's own id, so no ids are shared here, unlike in keyActions.
    std::array<int, exam_keys::CommandCount> ids{};
    for (int c = 0; c < exam_keys::CommandCount; ++c)
        ids[c] = exam_keys::idOf(exam_keys::Command(c));
    // Scripts can only name an answer by question, since the paper is drawn at run time. "@N" and
    // "!N" are replaced by the answer text recorded when that question was answered.
    QHash<QString, QString> chosen; // "@N" / "!N": the wrong / right answer chosen on question N
    auto check = [&](const QString &item, const QString &where) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString name = item.left(eq);
        // Splits at the first '='. '_' and '|' in the expected text stand for a space and a line
        // break.
        QString want = item.mid(eq + 1).replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char('\n'));
        if (want.startsWith(QLatin1Char('@')) || want.startsWith(QLatin1Char('!'))) {
            QVERIFY2(chosen.contains(want), qPrintable(want));
            want = chosen[want];
        }
        const QString got = shown(*f, name);
        QVERIFY2(got == want, qPrintable(QStringLiteral("%1 %2: \"%3\" instead of \"%4\"").arg(where, name, got, want)));
    };
    for (const QString &token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar op = token.at(0);
        const QString arg = token.mid(1);
        // n is the question on display before the token acts, which is the one that r and w
        // answer.
        const int n = f->shownQuestion();
        if (op == u'r' || op == u'w') {
            const ExamItem &it = f->session().item(n);
            const int letter = op == u'r' ? rightLetter(it) : wrongLetter(it);
            std::array<bool, 4> flags{};
            flags[letter] = true;
            // The answer text is derived from a single set flag, the same way the session turns a
            // choice into stored text.
            chosen[(op == u'r' ? QStringLiteral("!") : QStringLiteral("@")) + QString::number(n)] = ExamSession::ChoiceToAnswer(flags, it.testType);
            f->choose(letter);
        } else if (op >= u'a' && op <= u'd') {
            f->choose(op.unicode() - 'a');
        } else if (op == u'n') {
            f->next();
        } else if (op == u'p') {
            f->previous();
        } else if (op == u'j') {
            f->jumpTo(arg.toInt());
        } else if (op == u'g') {
            // gN clicks the cell {(N − 1) % 10, (N − 1) / 10}; for example, g25 clicks {4, 2}.
            f->cellClicked({(arg.toInt() - 1) % 10, (arg.toInt() - 1) / 10});
        } else if (op == u't') {
            clock.advance(arg.toLongLong());
            // The manual clock only moves time forward; advance then lets the flow act on whatever
            // has come due.
            f->advance();
        } else if (op == u'H') {
            f->openHandIn();
        } else if (op == u'S') {
            // Submitting must succeed; an empty result means the exam was not handed in.
            QVERIFY(f->submit().has_value());
        } else if (op == u'C') {
            f->continueExam();
        } else if (op == u'E') {
            f->continueFromErrorTip();
        } else if (op == u'V') {
            f->viewPaper();
        } else if (op == u'k') {
            int id = 0;
            for (int c = 0; c < exam_keys::CommandCount; ++c)
                if (exam_keys::nameOf(exam_keys::Command(c)) == arg)
                    id = ids[c];
            // An id of 0 means no command has that name.
            QVERIFY2(id, qPrintable(token));
            f->keysPressed({id}, ids);
        } else if (op == u'=') {
            QVERIFY2(stateNames.contains(arg), qPrintable(token));
            QVERIFY2(f->state() == stateNames[arg], qPrintable(token));
        } else if (op == u'q') {
            QCOMPARE(f->shownQuestion(), arg.toInt());
        } else if (op == u'?') {
            check(arg, token);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown token ") + token));
        }
        // A failed check inside the lambda returns only from the lambda, so the script stops here
        // at the first failure.
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(stateNames.contains(state));
    QVERIFY2(f->state() == stateNames[state], qPrintable(state));
    QCOMPARE(f->shownQuestion(), question);
    for (const QString &item : texts)
        check(item, QStringLiteral("at the end"));
}

void TestExamCore::announcesQuestionsAndMoves()
{
    // What a reader of the screen follows: each question shown, each question left.
    ManualClock clock;
    auto f = flow(QStringLiteral("DEF"), true, clock);
    QSignalSpy shownSpy(f.get(), &ExamFlow::questionShown);
    QSignalSpy left(f.get(), &ExamFlow::movedOn);
    QSignalSpy changed(f.get(), &ExamFlow::stateChanged);
    f->choose(wrongLetter(f->session().item(1)));
    // The wrong choice changes the state exactly once.
    QCOMPARE(changed.count(), 1);
    f->next();
    QCOMPARE(left.count(), 0); // the error tip still shows question 1
    f->continueFromErrorTip();
    QCOMPARE(left.takeFirst().first().toInt(), 1);
    QCOMPARE(shownSpy.takeFirst().first().toInt(), 2);
    // Jumping to the question already on display emits neither signal.
    f->jumpTo(2); // shown again, not left
    QCOMPARE(shownSpy.count(), 1);
    QCOMPARE(left.count(), 0);
    changed.clear();
    clock.advance(1000);
    f->advance();
    // One second of clock time gives one state change, for the clock's display.
    QCOMPARE(changed.count(), 1); // the clock's second
    f->openHandIn();
    QVERIFY(f->submit());
    // Hand-in reports question 2 as the one left.
    QCOMPARE(left.takeFirst().first().toInt(), 2);
    QVERIFY(!f->submit()); // once
    // After the hand-in, the only timed event left is the result's countdown, 1000 ms away; after
    // stop none remains (-1).
    QCOMPARE(f->msToNextEvent(), 1000); // only the result counts down
    f->stop();
    QCOMPARE(f->msToNextEvent(), -1);
}

// Only the core is tested here, so the run needs no widgets.
QTEST_GUILESS_MAIN(TestExamCore)
#include "test_exam_core.moc"
