// The exam in the core: drawing and preparing the paper, the commit rules of both modes, the
// fail prompt, the clock, scoring, the score history and the notebook, the keypad plan.
#include "bank.h"
#include "database.h"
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
#include <QSet>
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
    Q_ASSERT(key.size() >= 1 && key.at(0) >= u'A' && key.at(0) <= u'D');
    return key.at(0).unicode() - 'A';
}
int wrongLetter(const ExamItem &it)
{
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

private:
    std::unique_ptr<ExamSession> session(const char *bank, bool newMode, bool shuffle = false, quint32 seed = 1);

    TempProgramFolder m_folder;
    Database m_db;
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
    const int rounds = 21000;
    for (int i = 0; i < rounds; ++i) {
        const QVector<int> block = exam_paper::drawWithoutReplacement(7, 3, random);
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
        const QString type = n <= judge ? JudgeQuestion : n <= judge + choice ? ChoiceQuestion : MultiQuestion;
        QCOMPARE(it.testType, type);
        QVERIFY2(!seen.contains(type + it.testId), qPrintable(it.testId)); // no question twice
        seen.insert(type + it.testId);
        QVERIFY(it.testText.startsWith(QString::number(n) + QLatin1Char('.')));
        QVERIFY(it.yourKey.isEmpty());
        QCOMPARE(it.daTiJieGuo, QStringLiteral("0"));
        // The item is the stored question of that id.
        const Question stored = type == MultiQuestion ? QuestionRepository(m_db, DefaultTextKey).multipleChoiceByTestId(it.testId.toInt())
                                                      : QuestionRepository(m_db, DefaultTextKey).byTestId(it.testId.toInt());
        QCOMPARE(stored.type, type);
        QCOMPARE(it.key, stored.key);
        if (type == ChoiceQuestion) {
            QCOMPARE(it.testText.count(QLatin1Char('\n')), 4); // stem and four options on lines
            QVERIFY(!it.testText.contains(QLatin1Char('#')));
        } else if (type == MultiQuestion) {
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
    QCOMPARE(message, QStringLiteral("题库“C1 C2 C3 C4”中的判断题只有3道，一次考试需要40道，无法开始考试。"));
    QVERIFY(!s.isStarted());
    QVERIFY(!s.clockRunning());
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
        QCOMPARE(lines.size(), 4);
        QStringList storedOptions = stored.options();
        QSet<QString> right, shownRight;
        for (QChar k : stored.key)
            right.insert(storedOptions[k.unicode() - 'A'].mid(2));
        for (QChar k : it.key)
            shownRight.insert(lines[k.unicode() - 'A'].mid(2));
        QCOMPARE(shownRight, right); // the key letters point at the same option texts
        QVERIFY(std::is_sorted(it.key.begin(), it.key.end()));
        for (int i = 0; i < 4; ++i)
            QVERIFY(lines[i].startsWith(QChar(u'A' + i) + QStringLiteral(".")));
        if (lines != storedOptions)
            ++moved;
    }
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
    QTest::newRow("2012 changes to right") << false << "w r" << "r" << true;
    QTest::newRow("2012 changes to wrong") << false << "r w" << "w" << true;
    QTest::newRow("2012 keeps when left empty") << false << "r -" << "r" << true;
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
        s->jumpTo(n);
        QCOMPARE(s->current(), n);
        if (v != QLatin1String("-") && s->answerButtonsEnabled(n))
            s->choose(v == QLatin1String("r") ? rightLetter(s->item(n)) : wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
        if (newMode && s->isWronglyAnswered(n))
            s->continueAfterTip();
        QCOMPARE(s->current(), n + 1);
    }
    const ExamItem &it = s->item(n);
    QCOMPARE(it.yourKey.isEmpty(), committed.isEmpty());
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
    s->cellClicked({4, 2});
    QCOMPARE(tip.count(), 2);
    QCOMPARE(s->current(), 25);
    QCOMPARE(shown.count(), 0);
    s->continueAfterTip();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toInt(), 25);
    // 2012: no tip, the wrong answer stays black (just committed).
    auto old = session("C1C2C3C4", false);
    QSignalSpy oldTip(old.get(), &ExamSession::errorTipWanted);
    QSignalSpy advance(old.get(), &ExamSession::autoAdvanceWanted);
    old->choose(wrongLetter(old->item(1)));
    QCOMPARE(advance.count(), 1);
    old->previousOrNext(NavTarget::Next);
    QCOMPARE(oldTip.count(), 0);
    QCOMPARE(old->current(), 2);
}

void TestExamCore::failPromptOnceAtThreshold_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("promptAt"); // wrong answers
    QTest::newRow("100 questions: 11 points") << "C1C2C3C4" << 11;
    QTest::newRow("50 questions: 12 points") << "DEF" << 6;
}

void TestExamCore::failPromptOnceAtThreshold()
{
    QFETCH(QString, bank);
    QFETCH(int, promptAt);
    auto s = session(bank.toLatin1().constData(), true);
    QSignalSpy prompt(s.get(), &ExamSession::failPromptWanted);
    for (int n = 1; n <= promptAt + 2; ++n) {
        QCOMPARE(s->current(), n);
        s->choose(wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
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
    s->previousOrNext(NavTarget::Last);
    QCOMPARE(s->current(), 1);
    QCOMPARE(boundary.takeFirst().first().toString(), QStringLiteral("已经是第一题！"));
    s->jumpTo(10);
    s->previousOrNext(NavTarget::Next);
    QCOMPARE(s->currentCell(), (GridCell{0, 1})); // end of a row: first cell of the next
    s->previousOrNext(NavTarget::Last);
    QCOMPARE(s->currentCell(), (GridCell{9, 0}));
    s->jumpTo(50);
    s->previousOrNext(NavTarget::Next);
    QCOMPARE(s->current(), 50);
    QCOMPARE(boundary.takeFirst().first().toString(), QStringLiteral("已经是最后一题！"));
    // A click on an empty cell commits the question left and shows nothing new.
    s->jumpTo(3);
    s->choose(rightLetter(s->item(3)));
    s->cellClicked({2, 7});
    QCOMPARE(s->current(), 3);
    QCOMPARE(s->item(3).daTiJieGuo, QStringLiteral("1"));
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
    while (s->remainingSeconds() > 0)
        s->tick();
    QCOMPARE(s->clockText(), QStringLiteral("00:00"));
    QCOMPARE(timeUp.count(), 0); // "00:00" stands for one tick
    QCOMPARE(warning.count(), 2);
    QCOMPARE(warning.at(0).first().toBool(), true);
    QCOMPARE(warning.at(1).first().toBool(), false);
    s->tick();
    QCOMPARE(timeUp.count(), 1);
    s->tick();
    QCOMPARE(timeUp.count(), 1);
    // A retake in the same window warns no more.
    s->start(BuildBankPartFilter(m_db, QStringLiteral("HF")), DefaultTextKey, false);
    QCOMPARE(s->clockText(), QStringLiteral("30:00"));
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
    s->tick();
    QCOMPARE(s->clockText(), QStringLiteral("05:00"));
    QVERIFY(shownAt.isEmpty());
    s->tick();
    QCOMPARE(shownAt, QStringList{"05:00"});
    QCOMPARE(s->clockText(), QStringLiteral("04:59"));
    while (s->remainingSeconds() > 240)
        s->tick();
    QVERIFY(hiddenAt.isEmpty());
    s->tick();
    QCOMPARE(hiddenAt, QStringList{"04:00"});
    while (s->remainingSeconds() > 0)
        s->tick();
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
    m_db.exec(QStringLiteral("DELETE FROM Score"));
    m_db.exec(QStringLiteral("DELETE FROM NoteBook"));
    m_db.exec(QStringLiteral("DELETE FROM Memory"));
    auto s = session(bank.toLatin1().constData(), false);
    for (int n = 1; n <= right + wrong; ++n) {
        s->choose(n <= right ? rightLetter(s->item(n)) : wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
    }
    QCOMPARE(s->HandIn().value_or(-1), score);
    QVERIFY(!s->HandIn()); // once
    QCOMPARE(ExamSession::passes(score), passes);
    QVERIFY(!s->canAnswer() && s->handedIn() && !s->clockRunning());
    QCOMPARE(exam_records::scores(m_db, bank), score ? QList<int>{score} : QList<int>{});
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
    s->choose(before.daTiJieGuo == QLatin1String("1") ? wrongLetter(before) : rightLetter(before));
    s->previousOrNext(NavTarget::Next);
    QCOMPARE(s->item(1).yourKey, before.yourKey);
    QCOMPARE(s->item(1).daTiJieGuo, before.daTiJieGuo);
}

void TestExamCore::historyShiftsTenSlots()
{
    m_db.exec(QStringLiteral("DELETE FROM Score"));
    for (int i = 1; i <= 12; ++i)
        exam_records::recordScore(m_db, QStringLiteral("HF"), 80 + i);
    exam_records::recordScore(m_db, QStringLiteral("DEF"), 50);
    QCOMPARE(exam_records::scores(m_db, QStringLiteral("HF")), (QList<int>{83, 84, 85, 86, 87, 88, 89, 90, 91, 92}));
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM Score WHERE Part = 'HF'")), 10);
    QCOMPARE(m_db.count(QStringLiteral("SELECT COUNT(*) FROM Score WHERE Part = 'HF' AND Class = 9 AND Score = 92")), 1);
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
    QVERIFY_THROWS_EXCEPTION(DatabaseError, exam_records::recordScore(m_db, QStringLiteral("WM"), 99));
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
    for (int n = 1; n <= 10; ++n) {
        s->choose(n <= 5 ? rightLetter(s->item(n)) : wrongLetter(s->item(n)));
        s->previousOrNext(NavTarget::Next);
    }
    m_db.exec(QStringLiteral("CREATE TRIGGER fail_hand_in BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .arg(failing));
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
        storeText(settings, QStringLiteral("ShortKey"), exam_keys::nameOf(exam_keys::Command(c)),
                              (c < codes.size() ? codes[c] : QString::number(112 + c)) + QStringLiteral("|x"));
    const auto plan = exam_keys::examStartPlan(settings);
    QVERIFY(plan);
    QCOMPARE(plan->ids[exam_keys::Dui], duiId);
    QCOMPARE(plan->ids[exam_keys::Cuo], cuoId);
    QCOMPARE(plan->registrations.size(), registered);
    QCOMPARE(plan->registrations.first().virtualKey, codes[0].toInt());
    for (const auto &r : plan->registrations)
        QVERIFY(r.id != exam_keys::idOf(exam_keys::QueRenKaiShi)); // taken when the window shows
    // One unreadable value: no plan, and its name.
    storeText(settings, QStringLiteral("ShortKey"), QStringLiteral("WeiDa"), QStringLiteral("|0"));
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
    ids[A] = 1, ids[B] = 2, ids[C] = 3, ids[D] = 4, ids[Dui] = 1, ids[Cuo] = 2;
    ids[ShangTi] = 7, ids[XiaTi] = 8, ids[JiaoJuan] = 9, ids[Di41Ti] = 12, ids[QueRenKaiShi] = 14, ids[QueRenJiaoJuan] = 14;
    ScreenState st;
    st.started = screen != QLatin1String("notice");
    st.running = st.started;
    st.choiceQuestion = screen == QLatin1String("choice") || screen == QLatin1String("errorTip");
    st.judgeQuestion = screen == QLatin1String("judge");
    st.answerEnabled = {true, true, true, true};
    st.errorTip = screen == QLatin1String("errorTip") || screen == QLatin1String("failPromptTip");
    st.errorTipContinueEnabled = st.errorTip;
    st.failPrompt = screen.startsWith(QLatin1String("failPrompt"));
    st.confirmShown = screen == QLatin1String("confirm") || st.failPrompt;
    st.noticeShown = screen == QLatin1String("notice");
    st.questionCount = 50;
    QCOMPARE(actionsFor(pressed, ids, st), expected);
}

QTEST_GUILESS_MAIN(TestExamCore)
#include "test_exam_core.moc"
