// The practice run without a window: answer texts and marking spans, the resume position,
// judging and recording, the notebook rule, the guard, the jump, voice and automatic next.
#include "clock.h"
#include "database.h"
#include "notebook.h"
#include "practice_options.h"
#include "practice_records.h"
#include "practice_run.h"
#include "practice_sets.h"
#include "question_repository.h"
#include "scramble.h"
#include "settings_model.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The bank name is the UserName of every Exercise and NoteBook row the fixture reads or writes,
// and the prefix of the stored resume key (Bank + "Process").
const QString Bank = QStringLiteral("C1C2C3C4");

// The fixture bank with a record row per question, a settings file and a run over the whole
// bank in TestId order (11 12 13 14 21 22 31 41 51 52 61).
struct Fixture
{
    // The tag picks the page whose settings section and rules the run follows: the tests use
    // StudyPage, ZhangJiePage, ZhuanXiangPage, SuiJiPage and QiangHuaPage. Members are built in
    // declaration order, so folder already exists when settings reads its path here.
    explicit Fixture(const QString &tag = QStringLiteral("StudyPage"))
        : settings(folder.settingsPath())
        , options(&settings, tag)
    {
        // The bank file must exist before it is opened.
        folder.buildFixtureBank();
        if (!db.open(folder.databasePath(), Edition::Standard))
            qFatal("cannot open the fixture bank");
        // Copies each TEST question into Exercise under UserName = Bank, so record() always finds
        // one row per question.
        db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, ? FROM TEST"), {Bank});
        // The repository is created before the run, which keeps a reference to it.
        questions = std::make_unique<QuestionRepository>(db, DefaultTextKey);
        // The run takes the clock and the generator by reference; the generator has a fixed seed,
        // so any drawing it does repeats from run to run.
        run = std::make_unique<PracticeRun>(db, *questions, clock, random);
        run->setMode(Bank, tag, &options, &settings);
        // Sounds are kept in the order they are requested, so tests can compare the whole
        // sequence.
        QObject::connect(run.get(), &PracticeRun::soundRequested, [this](const QString &f) { sounds << f; });
        // Only the message text is kept; the first argument is dropped.
        QObject::connect(run.get(), &PracticeRun::message, [this](const QString &, const QString &t) { messages << t; });
    }
    // The second argument false keeps the stored resume position; resumePosition passes true to
    // clear it.
    void start() { run->start(all(), false); }
    void start(const PracticeSet &set) { run->start(set, false); }
    // Every question of the bank, by TestId.
    PracticeSet all()
    {
        QList<int> ids;
        QSqlQuery q = db.exec(QStringLiteral("SELECT TestId FROM TEST ORDER BY TestId"));
        while (q.next())
            ids << q.value(0).toInt();
        // listed() turns the TestId list into a PracticeSet in the order given.
        return listed(ids);
    }
    // Moves to the question with this TestId.
    void showQuestion(int testId)
    {
        // Positions are 1-based, so the walk covers recNo 1 to count() and stops on the first
        // match.
        for (int i = 1; i <= run->count(); ++i) {
            run->moveTo(i);
            if (run->currentTestId() == testId)
                return;
        }
        QFAIL("question not in the set");
    }
    QVariantList record(int testId)
    {
        // Returns [Answer, Pass, Done]. In the tests a stored answer has Done -1 and Pass -1 when
        // right or 0 when wrong; an untouched row has an empty Answer and Done 0.
        QSqlQuery q = db.exec(QStringLiteral("SELECT Answer, Pass, Done FROM Exercise WHERE TestId = ? AND UserName = ?"),
                              {testId, Bank});
        q.next();
        return {q.value(0), q.value(1).toInt(), q.value(2).toInt()};
    }
    int notebookRows(int testId)
    {
        // Notebook adds delete before they insert, so the tests expect this count to be only 0 or
        // 1.
        return db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE TestId = ? AND UserName = ?"), {testId, Bank});
    }

    TempProgramFolder folder;
    Database db;
    SettingsModel settings;
    PracticeOptions options;
    // The clock moves only when advance() is called, so clockText() can be checked exactly.
    ManualClock clock;
    QRandomGenerator random{3};
    std::unique_ptr<QuestionRepository> questions;
    std::unique_ptr<PracticeRun> run;
    QStringList sounds;
    QStringList messages;
};

} // namespace

// QtTest runs each private slot as a test; a slot named X_data supplies the rows that QFETCH reads
// in X.
class TestPracticeRun : public QObject
{
    Q_OBJECT
private slots:
    // Qt test mode sends QStandardPaths locations to test directories, away from the user's real
    // ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void answerText_data();
    void answerText();
    void markingSpans_data();
    void markingSpans();
    void resumePosition_data();
    void resumePosition();
    void judgeAndRecord_data();
    void judgeAndRecord();
    void multipleChoiceGuard();
    void finishedWithoutClickJudgesNothing();
    void jumpMessages_data();
    void jumpMessages();
    void endsOfTheSet();
    void unansweredFirstAndClearing();
    void notebookOutsideItsMode();
    void notebookRemovalPlacement_data();
    void notebookRemovalPlacement();
    void answerAndNotebookInOneTransaction_data();
    void answerAndNotebookInOneTransaction();
    void voicePrompts_data();
    void voicePrompts();
    void automaticNext_data();
    void automaticNext();
    void optionsRestore_data();
    void optionsRestore();
    void clockAndEmptySet();
};

void TestPracticeRun::answerText_data()
{
    // Two free functions are checked: MakeAnswerText builds the stored answer from the four button
    // flags, and MarkedOptions turns a key into the indexes of the option lines to mark.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("flags"); // four 0/1
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("marked");
    // A true/false answer comes from buttons 2 and 3, but its marked lines are 0 and 1. For
    // example, flags "0010" give the first word and mark {0}.
    QTest::newRow("choice") << "选择题" << "0100" << "B" << "C" << QList<int>{2};
    QTest::newRow("multiple, letters in order") << "多选题" << "1101" << "ABD" << "ABD" << QList<int>{0, 1, 3};
    QTest::newRow("true/false right") << "判断题" << "0010" << "正确" << "正确" << QList<int>{0};
    QTest::newRow("true/false wrong") << "判断题" << "0001" << "错误" << "错误" << QList<int>{1};
    // With no button pressed the text is empty, yet the key ACD still marks lines {0, 2, 3}. A
    // type outside the three known ones marks nothing.
    QTest::newRow("nothing chosen") << "多选题" << "0000" << "" << "ACD" << QList<int>{0, 2, 3};
    QTest::newRow("unknown type") << "填空题" << "1000" << "A" << "A" << QList<int>{};
}

void TestPracticeRun::answerText()
{
    QFETCH(QString, type);
    QFETCH(QString, flags);
    QFETCH(QString, answer);
    QFETCH(QString, key);
    QFETCH(QList<int>, marked);
    // Starts all false; each '1' in the flag string sets the matching button.
    std::array<bool, 4> f{};
    for (int i = 0; i < 4; ++i)
        f[i] = flags.at(i) == QLatin1Char('1');
    QCOMPARE(MakeAnswerText(f, type), answer);
    QCOMPARE(MarkedOptions(type, key), marked);
}

void TestPracticeRun::markingSpans_data()
{
    // In the stored text '#' is the line break. The span covers the option's line plus its break,
    // except on the last line.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("breakWidth");
    QTest::addColumn<QString>("covered"); // the characters of the span in the shown text
    const QString choice = QStringLiteral("题干#A.甲#B.乙乙#C.丙丙丙#D.丁");
    // Worked: "题干" plus "\r\n" takes 4 positions, so option A starts at 4 with length 5, which is
    // "A", ".", "甲", "\r", "\n".
    QTest::newRow("A, two-position breaks") << choice << 0 << 2 << "A.甲\r\n";
    QTest::newRow("C, two-position breaks") << choice << 2 << 2 << "C.丙丙丙\r\n";
    QTest::newRow("B, one-position breaks") << choice << 1 << 1 << "B.乙乙\n";
    QTest::newRow("D, last line") << choice << 3 << 1 << "D.丁";
    QTest::newRow("true/false B") << "实习期为6个月。#正确#错误" << 1 << 1 << "错误";
}

void TestPracticeRun::markingSpans()
{
    QFETCH(QString, text);
    QFETCH(int, option);
    QFETCH(int, breakWidth);
    QFETCH(QString, covered);
    // Spans index the text as shown, with breaks one or two characters wide, not the stored '#'
    // text.
    const QString shown = QString(text).replace(QLatin1Char('#'), breakWidth == 2 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    const TextSpan span = SetTestContentColor(option, text, breakWidth);
    QCOMPARE(shown.mid(span.start, span.length), covered);
}

void TestPracticeRun::resumePosition_data()
{
    // Stored is the text under Bank + "Process" before start; recNo is where start lands; savedAt7
    // is what savePosition writes after moving to 7.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("savedAt7"); // what closing on question 7 leaves
    QTest::newRow("resumes") << "StudyPage" << "7" << false << 7 << "7";
    // "11" is the last of the 11 questions, so the run starts over at 1 instead of resuming there.
    QTest::newRow("last of the set starts over") << "StudyPage" << "11" << false << 1 << "7";
    QTest::newRow("not a number counts as 1") << "ZhangJiePage" << "x" << false << 1 << "7";
    QTest::newRow("none stored") << "ZhuanXiangPage" << "<absent>" << false << 1 << "7";
    QTest::newRow("cleared on opening") << "StudyPage" << "7" << true << 1 << "7";
    QTest::newRow("random never resumes") << "SuiJiPage" << "7" << false << 1 << "7";
}

void TestPracticeRun::resumePosition()
{
    QFETCH(QString, tag);
    QFETCH(QString, stored);
    QFETCH(bool, cleared);
    QFETCH(int, recNo);
    QFETCH(QString, savedAt7);
    Fixture f(tag);
    const QString key = Bank + QStringLiteral("Process");
    // "<absent>" is a marker meaning nothing is written, so the key is missing from the section.
    if (stored != QLatin1String("<absent>"))
        storeText(f.settings, tag, key, stored);
    // A true second argument drops the stored position on opening, so the run starts at 1.
    f.run->start(f.all(), cleared);
    QCOMPARE(f.run->recNo(), recNo);
    f.run->moveTo(7);
    f.run->savePosition();
    const bool random = tag == QLatin1String("SuiJiPage");
    QCOMPARE(storedText(f.settings, tag, key), random ? stored : savedAt7);
}

void TestPracticeRun::judgeAndRecord_data()
{
    // Clicks are option-button indexes, with true/false using buttons 2 and 3. Pass is -1 for a
    // right answer and 0 for a wrong one.
    QTest::addColumn<int>("testId");
    QTest::addColumn<QList<int>>("clicks"); // option buttons; -1 = "选择完毕"
    QTest::addColumn<QString>("answer");    // stored answer, "<none>" for no change
    QTest::addColumn<int>("pass");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("inNotebook");
    QTest::newRow("choice wrong") << 13 << QList<int>{0} << "A" << 0 << false << 1;
    // The second click overwrites the stored answer with B and Pass -1. The notebook row from the
    // first, wrong click stays, because this mode never removes rows.
    QTest::newRow("choice wrong then right: kept in the notebook") << 13 << QList<int>{2, 1} << "B" << -1 << true << 1;
    QTest::newRow("multiple in any click order") << 52 << QList<int>{3, 0, 2, -1} << "ACD" << -1 << true << 0;
    QTest::newRow("multiple wrong") << 52 << QList<int>{0, -1} << "A" << 0 << false << 1;
    // Clicking A twice deselects it, so the submit judges an empty answer wrong: nothing is
    // stored, Done stays 0, yet the question still enters the notebook.
    QTest::newRow("multiple toggled off: judged wrong, nothing stored") << 52 << QList<int>{0, 0, -1} << "<none>" << 0 << false << 1;
    QTest::newRow("true/false 错误 wrong") << 11 << QList<int>{3} << "错误" << 0 << false << 1;
    QTest::newRow("true/false 错误 right") << 12 << QList<int>{3} << "错误" << -1 << true << 0;
}

void TestPracticeRun::judgeAndRecord()
{
    QFETCH(int, testId);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, answer);
    QFETCH(int, pass);
    QFETCH(bool, right);
    QFETCH(int, inNotebook);
    Fixture f;
    f.start();
    f.showQuestion(testId);
    // A negative entry stands for the submit button that finishes a multiple-choice answer.
    for (int c : clicks) {
        if (c < 0)
            f.run->submitMultipleChoice();
        else
            f.run->clickOption(c);
    }
    const QVariantList rec = f.record(testId);
    // With nothing stored only Answer and Done are checked; Pass is left as it was.
    if (answer == QLatin1String("<none>")) {
        QVERIFY(rec.at(0).toString().isEmpty());
        QCOMPARE(rec.at(2).toInt(), 0);
    } else {
        QCOMPARE(rec.at(0).toString(), answer);
        QCOMPARE(rec.at(1).toInt(), pass);
        QCOMPARE(rec.at(2).toInt(), -1);
    }
    QCOMPARE(f.run->lastAnswerRight(), right);
    QCOMPARE(f.run->result(), right ? PracticeRun::Result::Right : PracticeRun::Result::Wrong);
    // "仅答错时答案描红" marks the key's lines after a wrong answer only.
    QCOMPARE(f.run->markedOptions().isEmpty(), right || answer == QLatin1String("<none>"));
    // A wrong answer enters the notebook outside the notebook mode.
    QCOMPARE(f.notebookRows(testId), inNotebook);
    // Shown again later, the stored answer comes back.
    f.run->moveTo(1);
    // The question is left and found again, so the answer shown comes from the stored record
    // rather than the current click state.
    f.showQuestion(testId);
    QCOMPARE(f.run->unanswered(), answer == QLatin1String("<none>"));
    if (answer != QLatin1String("<none>"))
        QCOMPARE(f.run->answerText(), answer);
}

void TestPracticeRun::multipleChoiceGuard()
{
    Fixture f;
    f.start();
    f.showQuestion(52);
    const int at = f.run->recNo();
    f.run->clickOption(0);
    f.run->clickOption(1);
    // While a multiple-choice answer has selected options but is not submitted, both moves return
    // false, the position stays, and each refused move posts the message once.
    QVERIFY(!f.run->forward());
    QVERIFY(!f.run->previous());
    QCOMPARE(f.run->recNo(), at);
    QCOMPARE(f.messages, QStringList(2, QStringLiteral("多选题：选择完选项后请点【选择完毕】按钮！")));
    f.run->clickOption(0);
    // The second click on each option deselects it; with nothing selected the guard no longer
    // blocks moves.
    f.run->clickOption(1);   // both deselected: the move is allowed
    QVERIFY(f.run->forward());
    QCOMPARE(f.run->recNo(), at + 1);
}

void TestPracticeRun::finishedWithoutClickJudgesNothing()
{
    Fixture f;
    // This option is switched off so that returning to the question does not bring back the
    // earlier selection. The later submit then has no click of its own.
    f.options.set(PracticeOption::HuanYuanJieGuo, false);
    f.start();
    f.showQuestion(52);
    f.run->clickOption(0);
    // The one-option answer is judged wrong, so exactly one wrong-answer sound plays.
    f.run->submitMultipleChoice();
    QCOMPARE(f.sounds, QStringList{QStringLiteral("错.wav")});
    f.run->forward();
    f.run->previous();
    QCOMPARE(f.run->currentTestId(), 52);
    // Only clicks made during the current showing count. With none, the submit plays nothing and
    // leaves the result None.
    f.run->submitMultipleChoice();   // no option of this showing was clicked
    QCOMPARE(f.sounds, QStringList{QStringLiteral("错.wav")});
    QCOMPARE(f.run->result(), PracticeRun::Result::None);
}

void TestPracticeRun::jumpMessages_data()
{
    // The run holds 11 questions. jump() returns the text to put back in the jump box, and the
    // tests start each row from position 3.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("message");
    QTest::newRow("number") << "5" << 5 << "5" << "";
    // Zero and negative numbers go to 1 without a message; letters and numbers above 11 also go to
    // 1 but post a message.
    QTest::newRow("zero") << "0" << 1 << "1" << "";
    QTest::newRow("negative") << "-3" << 1 << "1" << "";
    QTest::newRow("letters") << "abc" << 1 << "1" << "请输入大于0，并且小于或等于11的数字";
    QTest::newRow("above the count") << "12" << 1 << "1" << "请输入小于或等于11的数字！";
    QTest::newRow("far above the count") << "2000" << 1 << "1" << "请输入小于或等于11的数字！";
    // An empty box leaves the run at 3 and the box empty.
    QTest::newRow("empty does nothing") << "" << 3 << "" << "";
}

void TestPracticeRun::jumpMessages()
{
    QFETCH(QString, typed);
    QFETCH(int, recNo);
    QFETCH(QString, boxText);
    QFETCH(QString, message);
    Fixture f;
    f.start();
    f.run->moveTo(3);
    QCOMPARE(f.run->jump(typed), boxText);
    QCOMPARE(f.run->recNo(), recNo);
    QCOMPARE(f.messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void TestPracticeRun::endsOfTheSet()
{
    Fixture f;
    // Explanations are shown after every answered question, so the test can watch one being
    // cleared.
    f.options.setExplainMode(ExplainMode::EveryQuestion);
    f.start();
    QSignalSpy moved(f.run.get(), &PracticeRun::moved);
    QVERIFY(f.run->bof());
    // At the opening the run reports before-first, so previous() emits no moved signal.
    f.run->previous();          // opening reports before-first: nothing moves
    QCOMPARE(moved.count(), 0);
    f.run->moveTo(11);
    // Position 11 holds TestId 61; button 2 is the first true/false word.
    f.run->clickOption(2);      // answered, flags set
    QVERIFY(!f.run->explanation().isEmpty());
    moved.clear();
    // Forward from the last question emits moved once, stays at 11, sets eof and reloads the
    // stored answer.
    f.run->forward();           // cannot go further: the same question is drawn again
    QCOMPARE(moved.count(), 1);
    QCOMPARE(f.run->recNo(), 11);
    QVERIFY(f.run->eof());
    QCOMPARE(f.run->answerText(), QStringLiteral("正确"));   // restored from the record
    // A second forward while eof emits nothing and only empties the explanation.
    f.run->forward();           // reports after-last: only the explanation is emptied
    QCOMPARE(moved.count(), 1);
    QVERIFY(f.run->explanation().isEmpty());
    f.run->previous();
    QCOMPARE(f.run->recNo(), 10);
}

void TestPracticeRun::unansweredFirstAndClearing()
{
    Fixture f;
    f.start();
    f.run->moveTo(2);
    // Position 2 holds 12 and position 3 holds 13, so two of the 11 are answered.
    f.run->clickOption(3);   // 12 answered
    f.run->moveTo(3);
    f.run->clickOption(0);   // 13 answered wrong
    // The reorder puts the 11 - 2 = 9 unanswered questions first, at positions 1 to 9, and the two
    // answered ones at 10 and 11.
    f.run->unansweredFirst();
    QCOMPARE(f.messages.last(), QStringLiteral("共计9道题未作答！\n点击 确定 按钮，显示未答题内容！"));
    QCOMPARE(f.run->count(), 11);
    f.run->moveTo(10);
    QVERIFY(!f.run->unanswered());      // answered questions come last
    f.run->moveTo(9);
    QVERIFY(f.run->unanswered());
    // Clearing records returns to position 1 and marks every question unanswered, so the next
    // count is 11.
    f.run->clearRecords();
    QCOMPARE(f.run->recNo(), 1);
    QVERIFY(f.run->unanswered());
    f.run->unansweredFirst();
    QVERIFY(f.messages.last().startsWith(QStringLiteral("共计11道题未作答！")));
    // The wrong answer on 13 added a notebook row, and clearing the records leaves it in place.
    QCOMPARE(f.notebookRows(13), 1);    // the notebook is not touched by clearing
}

void TestPracticeRun::notebookOutsideItsMode()
{
    Fixture f;
    // With automatic adding off, a wrong answer does not touch the notebook.
    f.options.set(PracticeOption::AutoAdd, false);
    f.start();
    f.showQuestion(13);
    f.run->clickOption(0);
    QCOMPARE(f.notebookRows(13), 0);      // automatic adding off
    f.run->addToNotebook();
    f.run->addToNotebook();
    // Two adds leave one row, because each add deletes before it inserts.
    QCOMPARE(f.notebookRows(13), 1);      // delete before insert
    f.run->clickOption(1);                // right: never removed outside the notebook mode
    QCOMPARE(f.notebookRows(13), 1);
}

void TestPracticeRun::notebookRemovalPlacement_data()
{
    // QiangHuaPage runs the notebook itself. At is the 1-based position answered or removed; recNo
    // and testId are where the run lands once the set shrinks to 4.
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<int>("testId");
    // Notebook: 11 12 13 14 21 (keys 正确 错误 B A 正确).
    QTest::newRow("right answer on 3 shows the former 4") << 3 << false << 3 << 14;
    // Worked: removing 21 at position 5 leaves 11 12 13 14, so the run shows the new last, 14, at
    // 4. Removing 14 at 4 shows 21, which moved up into 4.
    QTest::newRow("right answer on the last shows the new last") << 5 << false << 4 << 14;
    QTest::newRow("right answer on the next-to-last shows the former last") << 4 << false << 4 << 21;
    // Removing position 1 by hand shows 12, the former second, at 1.
    QTest::newRow("removed by hand") << 1 << true << 1 << 12;
}

void TestPracticeRun::notebookRemovalPlacement()
{
    QFETCH(int, at);
    QFETCH(bool, byButton);
    QFETCH(int, recNo);
    QFETCH(int, testId);
    Fixture f(QStringLiteral("QiangHuaPage"));
    Notebook notebook(f.db, Bank);
    for (int id : {11, 12, 13, 14, 21})
        notebook.add(id);
    f.start(practice_sets::notebookSet(Bank));
    f.run->moveTo(at);
    const int removed = f.run->currentTestId();
    if (byButton) {
        f.run->removeFromNotebook();
    } else {
        // Button 0 is right only for 14 (key A). Then the count drops to 4 and the second click is
        // skipped; otherwise the right button is clicked next.
        f.run->clickOption(0);    // wrong or right: a wrong answer changes nothing
        const QString key = f.run->question().key;
        // Maps the key to its button: the first true/false word is 2, the second is 3, and a
        // letter L is L - 'A'. For example, key B gives 1.
        const int right = key == QStringLiteral("正确") ? 2 : key == QStringLiteral("错误") ? 3 : key.at(0).unicode() - 'A';
        if (f.run->count() == 5)
            f.run->clickOption(right);
    }
    QCOMPARE(f.notebookRows(removed), 0);
    QCOMPARE(f.run->count(), 4);
    QCOMPARE(f.run->recNo(), recNo);
    QCOMPARE(f.run->currentTestId(), testId);
}

void TestPracticeRun::answerAndNotebookInOneTransaction_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("failing"); // the notebook statement that fails, as a full disk would
    // Question 13 (key B): a wrong answer enters the notebook in study mode; a right answer
    // leaves it in the notebook practice.
    QTest::newRow("wrong answer, notebook entry fails") << "StudyPage" << 0 << "INSERT";
    QTest::newRow("right answer, notebook removal fails") << "QiangHuaPage" << 1 << "DELETE";
}

void TestPracticeRun::answerAndNotebookInOneTransaction()
{
    QFETCH(QString, tag);
    QFETCH(int, click);
    QFETCH(QString, failing);
    Fixture f(tag);
    // Before starting, 13 is put in the notebook. All rows are then deleted, and 13 is added again
    // only for QiangHuaPage, so before is 0 in study mode and 1 in notebook mode.
    Notebook(f.db, Bank).add(13);
    f.start(listed({13, 14}));
    f.db.exec(QStringLiteral("DELETE FROM NoteBook"));
    if (tag == QLatin1String("QiangHuaPage"))
        Notebook(f.db, Bank).add(13);
    const int before = f.notebookRows(13);
    // The trigger aborts every INSERT or DELETE on NoteBook. The notebook half of the answer
    // therefore fails, and clickOption throws DatabaseError.
    f.db.exec(QStringLiteral("CREATE TRIGGER fail_note BEFORE %1 ON NoteBook BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .arg(failing));
    QCOMPARE(f.run->currentTestId(), 13);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.run->clickOption(click));
    // Neither half is kept.
    QVERIFY(f.record(13).at(0).toString().isEmpty());
    QCOMPARE(f.record(13).at(2).toInt(), 0);
    QCOMPARE(f.notebookRows(13), before);
    // The connection is whole again: the next answer is stored with its notebook rule.
    f.db.exec(QStringLiteral("DROP TRIGGER fail_note"));
    f.run->clickOption(click);
    // Worked: click 0 stores "A", a wrong answer that adds 13 (1 - 0 = 1). Click 1 stores "B", a
    // right answer in notebook mode that removes it (1 - 1 = 0).
    QCOMPARE(f.record(13).at(0).toString(), QString(QLatin1Char(QLatin1Char('A').unicode() + click)));
    QCOMPARE(f.notebookRows(13), 1 - before);
}

void TestPracticeRun::voicePrompts_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<int>("click");
    QTest::addColumn<bool>("onlyWrong");
    // AtOnce is what plays on the click; after400 is the list once the 400 ms delay has run. A
    // wrong answer plays the wrong-answer sound and then reads the key, while a right one plays
    // only the right-answer sound.
    QTest::addColumn<QStringList>("atOnce");
    QTest::addColumn<QStringList>("after400");
    QTest::newRow("choice wrong: prompt, then the key") << 13 << 0 << false << QStringList{"错.wav"} << QStringList{"错.wav", "B.wav"};
    QTest::newRow("true/false wrong reads 正确") << 11 << 3 << false << QStringList{"错.wav"} << QStringList{"错.wav", "正确.wav"};
    QTest::newRow("right") << 13 << 1 << false << QStringList{"对.wav"} << QStringList{"对.wav"};
    QTest::newRow("right, only when wrong: silent") << 13 << 1 << true << QStringList{} << QStringList{};
    QTest::newRow("multiple: no key read") << 52 << 1 << false << QStringList{} << QStringList{};
}

void TestPracticeRun::voicePrompts()
{
    QFETCH(int, testId);
    QFETCH(int, click);
    QFETCH(bool, onlyWrong);
    QFETCH(QStringList, atOnce);
    QFETCH(QStringList, after400);
    Fixture f;
    f.options.set(PracticeOption::VoiceOnlyCuo, onlyWrong);
    f.start();
    f.showQuestion(testId);
    f.run->clickOption(click);
    if (f.run->question().type == question_types::MultipleChoice) {
        f.run->submitMultipleChoice();
        atOnce = after400 = QStringList{QStringLiteral("错.wav")};
    }
    QCOMPARE(f.sounds, atOnce);
    // The delay timer runs only after a wrong answer, but its interval is 400 in every row.
    QCOMPARE(f.run->soundDelayTimer.isActive(), !f.run->lastAnswerRight());
    QCOMPARE(f.run->soundDelayTimer.interval(), 400);
    // The timeout slots are called directly, so the test never waits for the timers.
    f.run->soundDelayTimeout();
    QCOMPARE(f.sounds, after400);

    // Every-question reading: the key 3000 ms after a move, then 400 ms later.
    f.sounds.clear();
    f.options.set(PracticeOption::VoiceKey, false);
    f.options.set(PracticeOption::VoiceEveryKey, true);
    // Switching on reading every key also switches key reading on.
    QVERIFY(f.options.on(PracticeOption::VoiceKey));    // reading every key turns reading on
    // Position 2 holds 12 with key 错误. The move starts the 3000 ms timer; its timeout starts the
    // 400 ms one, which reads the key.
    f.run->moveTo(2);
    QVERIFY(f.run->tipKeyDelayTimer.isActive());
    QCOMPARE(f.run->tipKeyDelayTimer.interval(), 3000);
    f.run->tipKeyDelayTimeout();
    QVERIFY(f.run->soundDelayTimer.isActive());
    f.run->soundDelayTimeout();
    QCOMPARE(f.sounds, QStringList{QStringLiteral("错误.wav")});
    // With key reading off, the next move plays nothing after both timeouts, so one sound remains.
    f.options.set(PracticeOption::VoiceKey, false);
    f.run->moveTo(3);
    f.run->tipKeyDelayTimeout();
    f.run->soundDelayTimeout();
    QCOMPARE(f.sounds.size(), 1);
}

void TestPracticeRun::automaticNext_data()
{
    QTest::addColumn<QString>("mode"); // as stored
    QTest::addColumn<int>("click");    // on question 13 (key B)
    QTest::addColumn<int>("recNo");
    QTest::newRow("every one, wrong") << "rbAutoNextEveryOne" << 0 << 4;
    QTest::newRow("only right, right") << "rbOnlyRight" << 1 << 4;
    QTest::newRow("only right, wrong") << "rbOnlyRight" << 0 << 3;
    QTest::newRow("manual") << "rbNotAutoNext" << 1 << 3;
    QTest::newRow("missing key") << "" << 1 << 3;
}

void TestPracticeRun::automaticNext()
{
    QFETCH(QString, mode);
    QFETCH(int, click);
    QFETCH(int, recNo);
    Fixture f;
    f.start();
    f.run->moveTo(3);
    // The mode is stored after the run started and before the click, so it is read when the timer
    // fires or later, not at start.
    storeText(f.settings, QStringLiteral("StudyPage"), QStringLiteral("AutoNextMode"), mode);
    f.run->clickOption(click);
    // The 350 ms timer starts on every click, even when the mode is manual or missing; the timeout
    // decides whether to move on from 3 to 4.
    QVERIFY(f.run->autoNextTimer.isActive());
    QCOMPARE(f.run->autoNextTimer.interval(), 350);
    f.run->autoNextTimeout();
    QCOMPARE(f.run->recNo(), recNo);
    QVERIFY(!f.run->autoNextTimer.isActive());
}

void TestPracticeRun::optionsRestore_data()
{
    QTest::addColumn<QString>("stored");  // lines key=value
    // One 0/1 per PracticeOption in declaration order (14 here), then the marking, explain and
    // automatic-next modes as integers.
    QTest::addColumn<QString>("expected"); // the option states as 0/1 in declaration order, then marking, explain, auto next
    // Keys written back while the options are built and restored, duplicates removed, in
    // first-write order.
    QTest::addColumn<QStringList>("written"); // keys written back
    QTest::newRow("fresh section: every 'on unless 0' box on")
        << "" << "11111111111111 1 0 2" << QStringList{"NoteBook", "Tip", "TiShi", "ShowKey", "ShowRW", "Voice", "VoiceOnlyCuo", "VoiceEveryKey", "AutoNext"};
    QTest::newRow("stored choices")
        << "NoteBook=0\nAutoAdd=0\nTip=0\nTiShi=0\nShowKey=0\nShowRW=0\nVoice=0\nVoiceOnlyCuo=0\nVoiceEveryKey=0\nAutoNext=0\n"
           "AllMiaoHong=1\nTipMode=rbJinCuo\nAutoNextMode=rbOnlyRight"
        << "00100000110001 0 1 1" << QStringList{"AutoAdd", "TipMode", "AllMiaoHong", "OnlyErrMiaoHong", "BuMiaoHong", "AutoNextMode"};
    QTest::newRow("two marking boxes stored: the first wins, unknown radio names keep the design")
        << "NoteBook=0\nAutoAdd=1\nAutoRemove=1\nTip=0\nTiShi=0\nShowKey=0\nShowRW=0\nVoice=0\nVoiceRW=1\nVoiceKey=1\nVoiceOnlyCuo=0\nVoiceEveryKey=0\nAutoNext=0\nHuanYuanJieGuo=1\n"
           "AllMiaoHong=1\nBuMiaoHong=1\nTipMode=x\nAutoNextMode=y"
        << "01100000110001 0 0 2" << QStringList{"AllMiaoHong", "OnlyErrMiaoHong", "BuMiaoHong"};
}

void TestPracticeRun::optionsRestore()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QFETCH(QStringList, written);
    TempProgramFolder folder;
    SettingsModel settings(folder.settingsPath());
    for (const QString &line : stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        storeText(settings, QStringLiteral("StudyPage"), line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    QStringList changed;
    // Connected before PracticeOptions is created, so writes made while it is built and restored
    // are counted.
    connect(&settings, &SettingsModel::changed, this, [&](const QString &, const QString &key) { changed << key; });
    PracticeOptions options(&settings, QStringLiteral("StudyPage"));
    options.restore();
    QString states;
    for (int i = 0; i < PracticeOptionCount; ++i)
        states += options.on(static_cast<PracticeOption>(i)) ? QLatin1Char('1') : QLatin1Char('0');
    states += QStringLiteral(" %1 %2 %3").arg(int(options.marking())).arg(int(options.explainMode())).arg(int(options.autoNextMode()));
    QCOMPARE(states, expected);
    changed.removeDuplicates();
    QCOMPARE(changed, written);
    // Unchecking the chosen marking box is refused; checking another chooses it.
    QVERIFY(!options.setMarkingBox(options.marking(), false));
    QVERIFY(options.setMarkingBox(MarkingMode::Never, true));
    QCOMPARE(storedText(settings, QStringLiteral("StudyPage"), QStringLiteral("BuMiaoHong")), QStringLiteral("1"));
}

void TestPracticeRun::clockAndEmptySet()
{
    // No notebook rows were added, so the notebook set is empty.
    Fixture f(QStringLiteral("QiangHuaPage"));
    f.start(practice_sets::notebookSet(Bank));
    QVERIFY(f.run->isEmpty());
    // With no question shown the clock reads zero.
    QCOMPARE(f.run->clockText(), QStringLiteral("00:00:00"));
    f.run->clickOption(0);      // the answer keys do nothing without a question
    QVERIFY(f.sounds.isEmpty());
    QCOMPARE(f.db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook")), 0);

    Fixture g;
    g.start();
    // Worked: 3,661,000 ms is 3661 s, which is 1 h, 1 min and 1 s, so the text is "01:01:01".
    g.clock.advance(3'661'000);
    QCOMPARE(g.run->clockText(), QStringLiteral("01:01:01"));
}

// Runs the tests under a QCoreApplication; no window system is needed.
QTEST_GUILESS_MAIN(TestPracticeRun)
#include "test_practice_run.moc"
