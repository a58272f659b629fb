// The practice window on the fixture bank: opening and resuming, answering through the
// buttons and the keypad, marking, voice prompts, the notebook's empty state, a corrupt text,
// a missing picture, font sizes and accessible names.
#include "answer_buttons.h"
#include "fonts.h"
#include "function_panel.h"
#include "main_window.h"
#include "picture_panel.h"
#include "practice_options.h"
#include "settings_keys.h"
#include "practice_window.h"
#include "scramble.h"
#include "start_window.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// Settings text the fixture starts with unless told otherwise: a BaseSet section and a System
// section with CRLF line endings, passed whole to ProgramRun as the settings file's content.
const QString personal = QStringLiteral("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n");

// Remembers which files would play.
class RecordingSound : public SoundPlayer
{
public:
    // Keeps only the file name, so tests compare against bare names such as "错.wav" whatever
    // folder the program plays from.
    void play(const QString &path) override { played << QFileInfo(path).fileName(); }
    // Stopping is not recorded; the list only grows until a test clears it through played().
    void stop() override {}
    // Names in the order play was called, so a test can check both which prompts sounded and their
    // sequence.
    QStringList played;
};

// Config.ini as a fresh installation has it: written by qbank from content/Config.ini.in, as
// the build lays out the program folder.
const QString Shipped = QStringLiteral("shipped");

// A bank chosen (the car bank unless told); a practice of one mode opened and started.
struct PracticeRunFixture : ProgramRun
{
    // Only the exact Shipped marker takes the qbank path: the run then starts from empty settings
    // text, and qbank writes Config.ini from the template into settingsPath() before start(). Any
    // other string is the settings content itself. bank is the index of the login button clicked,
    // 0 unless told.
    explicit PracticeRunFixture(const QString &settings = personal, int bank = 0)
        : ProgramRun(settings == Shipped ? QString() : settings)
    {
        // The Config.ini must exist before start(), because the program reads its settings when it
        // starts.
        if (settings == Shipped) {
            QString output;
            // A nonzero exit from qbank stops the whole test binary through qFatal, with qbank's
            // collected output in the message, since no test could run on a half-written file.
            if (runQbank({QStringLiteral("config"), QStringLiteral(DRAVENKO_CONTENT_DIR "/Config.ini.in"), folder.settingsPath()},
                         &output) != 0)
                qFatal("qbank config failed: %s", qPrintable(output));
        }
        // Installed before start() so the program plays through the recording player; played()
        // casts to RecordingSound and relies on this order.
        services.sound = std::make_unique<RecordingSound>();
        if (!start())
            qFatal("the program did not start");
        // The login window is shown before its bank button is clicked, as a learner would see it.
        windows->login->show();
        windows->login->bankButton[bank]->click();
    }
    // mode is a pointer to a TFormMain button member, sequential practice by default. After the
    // click the window is taken from windows->review, and the start timer's slot is called at once
    // so the run begins without waiting on a real timer.
    TFormReView *open(QPushButton *TFormMain::*mode = &TFormMain::btnShunXuLianXi)
    {
        (windows->main->*mode)->click();
        TFormReView *w = windows->review;
        // Calling the slot directly keeps the tests synchronous; without it the window would hold
        // no question yet.
        w->tmrClickStartTimer();
        return w;
    }
    // A reference, so tests can clear the list between phases; the static_cast holds only because
    // the constructor installed a RecordingSound.
    QStringList &played() { return static_cast<RecordingSound &>(*services.sound).played; }
    // Adds one NoteBook row per id for user C1C2C3C4, in the order given.
    void notebook(const QList<int> &testIds)
    {
        for (int id : testIds)
            ctx->db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (?, 'C1C2C3C4')"), {id});
    }
    // Answer stored for one question of user C1C2C3C4; when the query gives no value, toString()
    // yields an empty string, which tests compare with QString() for "not judged".
    QString stored(int testId)
    {
        return ctx->db.scalar(QStringLiteral("SELECT Answer FROM Exercise WHERE TestId = ? AND UserName = 'C1C2C3C4'"), {testId}).toString();
    }
};

} // namespace

// Each slot builds its own PracticeRunFixture, so no test sees the records, settings or windows of
// another.
class TestPracticeWindow : public QObject
{
    Q_OBJECT
private slots:
    // Test mode sends QStandardPaths to test locations, so the runs never write into the user's
    // real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void opensResumesAndRecords();
    void markingLines_data();
    void markingLines();
    void keypadReleaseHandledOnce_data();
    void keypadReleaseHandledOnce();
    void voicePromptsThroughTheSoundService();
    void emptyNotebookAndClearing();
    void corruptTextAndMissingPicture();
    void unknownTypeCannotBeAnswered();
    void fontSizeFallsBackAndShowingGoesOn();
    void accessibleNames();
    void shippedSettingsHideTheKeyBeforeAnswering();
    void numberBoxShowsTheCurrentQuestion_data();
    void numberBoxShowsTheCurrentQuestion();
    void fontButtonsLeaveNoSelection();
    void notebookExplanationWithAutomaticNext_data();
    void notebookExplanationWithAutomaticNext();
    void showAnswerAndResultBoxes();
    void multipleChoiceToggles();
    void optionGroupsKeepTheirCaptionsApart();
    void recordsClearedAtOpening_data();
    void recordsClearedAtOpening();
    void answerResultIsTold_data();
    void answerResultIsTold();
    void escapeLeavesThePractice_data();
    void escapeLeavesThePractice();
};

namespace {

// The option lines drawn red, bold and underlined (0 = first line).
QList<int> redLines(QTextEdit *box)
{
    // Samples one character per block: the cursor's charFormat is that of the character before its
    // position, so position()+1 reads the block's first character. For a block at position 10 the
    // cursor goes to 11 and reports character 10. A line counts only when red, bold and underlined
    // all hold; red alone does not.
    QList<int> found;
    int line = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next(), ++line) {
        QTextCursor c(b);
        c.setPosition(b.position() + 1);
        const QTextCharFormat f = c.charFormat();
        if (f.foreground().color() == Qt::red && f.fontWeight() == QFont::Bold && f.fontUnderline())
            found << line;
    }
    return found;
}

} // namespace

// One sequential run on the car bank: move by the number box, answer wrong, reject a number above
// the count, see the stored answer again, close, and reopen at the saved position.
void TestPracticeWindow::opensResumesAndRecords()
{
    PracticeRunFixture run;
    TFormReView *w = run.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("考题学习"));
    // The count box shows 7, the number of questions in this run; question 3 is TestId 13.
    QCOMPARE(w->DBEditGongDao->text(), QStringLiteral("7"));
    // On the first question there is no previous one, so Button1 is disabled while Button2 is not.
    QVERIFY(!w->pnlGongNeng->Button1->isEnabled());   // question 1: no previous
    QVERIFY(w->pnlGongNeng->Button2->isEnabled());
    // Emptied first, so the single typed "3" is the whole number and moves the run to question 3.
    w->edtDiDao->setText(QString());
    QTest::keyClicks(w->edtDiDao, QStringLiteral("3"));
    QCOMPARE(w->run()->currentTestId(), 13);
    // LabelWeiZuoDa shows while the question has no answer yet.
    QVERIFY(w->LabelWeiZuoDa->isVisibleTo(w));
    w->pnlGongNeng->answers->btn[0]->click();       // key B: wrong
    // Button A's picture changes to its second bitmap once chosen.
    QCOMPARE(w->pnlGongNeng->answers->bitmapOf(0), QStringLiteral("a2.bmp"));
    QCOMPARE(run.stored(13), QStringLiteral("A"));
    // Typed after "3", the box holds "39", more than the 7 questions: a message names the limit
    // and the run stands at question 1.
    QTest::keyClicks(w->edtDiDao, QStringLiteral("9"));   // "39": above the count
    QCOMPARE(run.dialogs.messages.last().text, QStringLiteral("请输入小于或等于7的数字！"));
    QCOMPARE(w->run()->recNo(), 1);
    w->run()->moveTo(3);
    // Returning to question 3 shows the answer stored before.
    QCOMPARE(w->run()->answerText(), QStringLiteral("A"));   // the stored answer is shown again
    w->close();
    // Closing saves the position under StudyPage, key C1C2C3C4Process.
    QCOMPARE(storedText(run.ctx->settings, QStringLiteral("StudyPage"), QStringLiteral("C1C2C3C4Process")), QStringLiteral("3"));
    TFormReView *again = run.open();
    // Opening again resumes at the saved question, and the number box shows it too.
    QCOMPARE(again->run()->recNo(), 3);
    QCOMPARE(again->edtDiDao->text(), QStringLiteral("3"));
}

// Each row names the one StudyPage flag set to "1", the question shown, the button clicked and the
// lines expected marked.
void TestPracticeWindow::markingLines_data()
{
    QTest::addColumn<QString>("markingKey");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<int>("click");       // -1: none
    QTest::addColumn<QList<int>>("marked"); // marked lines (0 = stem)
    QTest::newRow("always, true/false 错误") << "AllMiaoHong" << 2 << -1 << QList<int>{2};
    QTest::newRow("always, choice B") << "AllMiaoHong" << 3 << -1 << QList<int>{2};
    QTest::newRow("only wrong, unanswered") << "OnlyErrMiaoHong" << 3 << -1 << QList<int>{};
    QTest::newRow("only wrong, answered wrong") << "OnlyErrMiaoHong" << 3 << 2 << QList<int>{2};
    // Button 1 is B, the right answer, so nothing is marked.
    QTest::newRow("only wrong, answered right") << "OnlyErrMiaoHong" << 3 << 1 << QList<int>{};
    // With BuMiaoHong even the wrong answer A leaves every line plain.
    QTest::newRow("never") << "BuMiaoHong" << 3 << 0 << QList<int>{};
}

void TestPracticeWindow::markingLines()
{
    QFETCH(QString, markingKey);
    QFETCH(int, recNo);
    QFETCH(int, click);
    QFETCH(QList<int>, marked);
    PracticeRunFixture run;
    // Only the row's marking key is set to "1"; the others keep the fixture's settings.
    run.set(QStringLiteral("StudyPage"), markingKey, QStringLiteral("1"));
    TFormReView *w = run.open();
    w->run()->moveTo(recNo);
    if (click >= 0)
        w->pnlGongNeng->answers->btn[click]->click();
    // Every character of a marked line is red, bold and underlined; no other character is.
    QList<int> found;
    int line = 0;
    for (QTextBlock b = w->mmoContent->document()->begin(); b.isValid(); b = b.next(), ++line) {
        // No line is empty, which keeps position()+i+1 inside its own block.
        QVERIFY(!b.text().isEmpty());
        // The first character decides whether a line counts as marked; every later character must
        // agree, so a partly styled line fails.
        for (int i = 0; i < b.text().size(); ++i) {
            QTextCursor c(b);
            c.setPosition(b.position() + i + 1);
            const QTextCharFormat f = c.charFormat();
            const bool on = f.foreground().color() == Qt::red && f.fontWeight() == QFont::Bold && f.fontUnderline();
            if (i == 0 && on)
                found << line;
            QCOMPARE(on, found.contains(line));
        }
    }
    // found fills in line order, so it compares directly with the ascending lists in the data.
    QCOMPARE(found, marked);
}

// scheme is the ShortKey/FangAn value; the same keypad key does different things under different
// schemes, as the rows show.
void TestPracticeWindow::keypadReleaseHandledOnce_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("key");       // keypad key
    QTest::addColumn<int>("recNo");     // question shown
    QTest::addColumn<QString>("answer"); // stored for it, or ">" / "<" for a move
    QTest::newRow("1: keypad 1 answers A") << "1" << int(Qt::Key_1) << 3 << "A";
    QTest::newRow("1: keypad 5 answers D") << "1" << int(Qt::Key_5) << 3 << "D";
    // Question 1 is true/false, so keypad 4 under scheme 1 stores 正确.
    QTest::newRow("1: keypad 4 answers 正确") << "1" << int(Qt::Key_4) << 1 << "正确";
    QTest::newRow("1: + moves on") << "1" << int(Qt::Key_Plus) << 3 << ">";
    // Under scheme 3, keypad 1 moves back a question instead of answering.
    QTest::newRow("3: keypad 1 moves back") << "3" << int(Qt::Key_1) << 3 << "<";
    QTest::newRow("4: keypad 8 answers B") << "4" << int(Qt::Key_8) << 3 << "B";
    // Question 2 is true/false; keypad 3 under scheme 4 stores 错误.
    QTest::newRow("4: keypad 3 answers 错误") << "4" << int(Qt::Key_3) << 2 << "错误";
}

// A single key release must give exactly one judgement or one move, whichever the scheme binds to
// the key.
void TestPracticeWindow::keypadReleaseHandledOnce()
{
    QFETCH(QString, scheme);
    QFETCH(int, key);
    QFETCH(int, recNo);
    QFETCH(QString, answer);
    PracticeRunFixture run;
    run.set(QStringLiteral("ShortKey"), QStringLiteral("FangAn"), scheme);
    // ShowRW is switched on so a judgement also updates the result display.
    run.set(QStringLiteral("StudyPage"), QStringLiteral("ShowRW"), QStringLiteral("1"));
    TFormReView *w = run.open();
    w->show();
    w->run()->moveTo(recNo);
    const int testId = w->run()->currentTestId();
    // The release is sent to the "下一题" button, the widget holding focus during practice, with the
    // keypad modifier set.
    QPushButton *focused = w->pnlGongNeng->Button2;   // the focus on "下一题"
    int judged = 0;
    // recordsChanged is counted; a handler running twice for one release would show as 2.
    connect(w, &TFormReView::recordsChanged, this, [&] { ++judged; });
    QTest::keyRelease(focused, Qt::Key(key), Qt::KeypadModifier);
    if (answer == QLatin1String(">") || answer == QLatin1String("<")) {
        // ">" expects one question forward, "<" one back, and no judgement at all.
        QCOMPARE(w->run()->recNo(), recNo + (answer == QLatin1String(">") ? 1 : -1));
        QCOMPARE(judged, 0);
    } else {
        QCOMPARE(run.stored(testId), answer);
        QCOMPARE(judged, 1);
        // Answering by key stores the answer but leaves the run on the same question.
        QCOMPARE(w->run()->recNo(), recNo);
    }
}

// Question 3 has key B; button 2 (C) is wrong, so 错.wav plays at once and the key's own file only
// after the delay timer.
void TestPracticeWindow::voicePromptsThroughTheSoundService()
{
    PracticeRunFixture run;
    TFormReView *w = run.open();
    w->run()->moveTo(3);                               // key B
    w->pnlGongNeng->answers->btn[2]->click();
    QCOMPARE(run.played(), QStringList{QStringLiteral("错.wav")});
    // The delay timeout is called directly instead of waiting for the real timer.
    w->run()->soundDelayTimeout();
    QCOMPARE(run.played(), (QStringList{QStringLiteral("错.wav"), QStringLiteral("B.wav")}));
    // In the empty state the answer keys do nothing.
    run.played().clear();
    // No NoteBook rows were inserted in this test, so the one question counted here comes from the
    // wrong answer above.
    TFormReView *notebook = run.open(&TFormMain::btnQiangHuaLianXi);
    QVERIFY(notebook->run()->count() == 1);
    notebook->pnlGongNeng->ButtonRemoveFromNoteBook->click();
    // Removing the only question leaves the notebook run empty.
    QVERIFY(notebook->run()->isEmpty());
    // Scheme 1 binds keypad 1 to A, so the release below would answer if the empty state allowed
    // it.
    run.set(QStringLiteral("ShortKey"), QStringLiteral("FangAn"), QStringLiteral("1"));
    QTest::keyRelease(notebook->pnlGongNeng->Button2, Qt::Key_1, Qt::KeypadModifier);
    QVERIFY(run.played().isEmpty());
}

void TestPracticeWindow::emptyNotebookAndClearing()
{
    PracticeRunFixture run;
    // okAnswer makes the confirmation dialog answer yes, so clearing goes through.
    run.dialogs.okAnswer = true;
    run.ctx->db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (13, 'C1C2C3C4'), (22, 'C1C2C3C4')"));
    TFormReView *w = run.open(&TFormMain::btnQiangHuaLianXi);
    QCOMPARE(w->run()->count(), 2);
    QVERIFY(w->pnlGongNeng->grpQiangHuaLianXi->isVisibleTo(w->pnlGongNeng));
    // Button3 is not shown in the notebook practice.
    QVERIFY(!w->pnlGongNeng->Button3->isVisibleTo(w->pnlGongNeng));   // "未答题" only in sequential and random
    w->pnlGongNeng->btnQingKongQuanBu->click();
    // A question is asked before clearing, then a message follows once it is done.
    QCOMPARE(run.dialogs.questions.last().text, QStringLiteral("确定要全部清空吗？"));
    QCOMPARE(run.dialogs.messages.last().text, QStringLiteral("已经清空完毕？"));
    // After clearing, the count shows 0, the timer 00:00:00 and the content box is empty.
    QCOMPARE(w->DBEditGongDao->text(), QStringLiteral("0"));
    QCOMPARE(w->Edit2->text(), QStringLiteral("00:00:00"));
    QVERIFY(w->mmoContent->toPlainText().isEmpty());
    // Each answer, move, removal and clearing control and the number box is disabled; the object
    // name in a failure message tells which one was not.
    for (QWidget *c : std::initializer_list<QWidget *>{w->pnlGongNeng->answers->btn[0], w->pnlGongNeng->Button1,
                                                       w->pnlGongNeng->Button2, w->pnlGongNeng->ButtonRemoveFromNoteBook,
                                                       w->pnlGongNeng->btnQingKongQuanBu, w->edtDiDao})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    // The count has no user filter, so no NoteBook row of any user is left.
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook")), 0);
}

void TestPracticeWindow::corruptTextAndMissingPicture()
{
    PracticeRunFixture run;
    // The text of TestId 12 is overwritten with '%%%', content the window cannot read as a
    // question.
    run.ctx->db.exec(QStringLiteral("UPDATE TEST SET TestContent = '%%%' WHERE TestId = 12"));
    // The picture file is removed from the run's folder before the window opens.
    QFile::remove(run.folder.file(QStringLiteral("image/sign_stop.png")));
    TFormReView *w = run.open();
    w->run()->moveTo(2);
    // Question 2 shows a text with "损坏" instead of its content.
    QVERIFY(w->mmoContent->toPlainText().contains(QStringLiteral("损坏")));
    w->pnlGongNeng->Button2->click();   // the run goes on
    QCOMPARE(w->run()->currentTestId(), 13);
    w->pnlGongNeng->Button2->click();   // 14: its picture is missing
    QCOMPARE(w->run()->currentTestId(), 14);
    // With its picture gone, Image1 is hidden for question 14.
    QVERIFY(w->pictures->Image1->isHidden());
    // Question 21 holds an animation: the replay button shows and the movie is loaded at speed 50,
    // not yet running.
    w->pnlGongNeng->Button2->click();   // 21: an animation, held until "播放"
    QVERIFY(!w->pictures->btnRePlay->isHidden());
    QVERIFY(w->pictures->movie());
    QCOMPARE(w->pictures->movie()->speed(), 50);
    QCOMPARE(w->pictures->movie()->state(), QMovie::NotRunning);
    w->pictures->btnRePlay->click();
    // Clicking "播放" sets the speed to 30 and starts the movie.
    QCOMPARE(w->pictures->movie()->speed(), 30);
    QCOMPARE(w->pictures->movie()->state(), QMovie::Running);
    // Neither the corrupt text nor the missing picture raised a message dialog.
    QVERIFY(run.dialogs.messages.isEmpty());
}

void TestPracticeWindow::unknownTypeCannotBeAnswered()
{
    PracticeRunFixture run;
    // TestId 13 is given a type the program does not know.
    run.ctx->db.exec(QStringLiteral("UPDATE TEST SET TestType = '填空题' WHERE TestId = 13"));
    TFormReView *w = run.open();
    AnswerButtons *answers = w->pnlGongNeng->answers;
    w->run()->moveTo(2);   // 12, a true/false question: its two buttons
    // On a true/false question buttons 2 and 3 are visible.
    QVERIFY(!answers->btn[2]->isHidden() && !answers->btn[3]->isHidden());
    w->run()->moveTo(3);   // 13, of a type the program does not know
    QCOMPARE(w->run()->currentTestId(), 13);
    QVERIFY(w->mmoContent->toPlainText().contains(QStringLiteral("无法识别")));
    // On the unknown type each answer button is hidden or disabled.
    for (QPushButton *b : answers->btn)
        QVERIFY(b->isHidden() || !b->isEnabled());
    // Both the run's clickOption, the path a keypad key takes, and a button click are tried;
    // neither stores an answer nor sets a result.
    w->run()->clickOption(2);   // as a key of the keypad would
    answers->btn[2]->click();
    QVERIFY(run.stored(13).isEmpty());
    QCOMPARE(w->run()->result(), PracticeRun::Result::None);
    w->pnlGongNeng->Button2->click();   // the run goes on
    QCOMPARE(w->run()->currentTestId(), 14);
    // Moving on to 14 gives the answer buttons back.
    QVERIFY(!answers->btn[0]->isHidden() && answers->btn[0]->isEnabled());
}

void TestPracticeWindow::fontSizeFallsBackAndShowingGoesOn()
{
    PracticeRunFixture run;
    // "abc" is not a number, so the window falls back to point size 14 for the question text.
    run.set(QStringLiteral("StudyPage"), QStringLiteral("TiMuFont"), QStringLiteral("abc"));
    // A valid 15 is taken as it is for the explanation box.
    run.set(QStringLiteral("StudyPage"), QStringLiteral("ZhuJieFont"), QStringLiteral("15"));
    run.set(QStringLiteral("TitleFunc"), QStringLiteral("SuoDingSheZhi"), QStringLiteral("1"));
    TFormReView *w = run.open();
    QCOMPARE(w->mmoContent->font().pointSize(), 14);
    QCOMPARE(w->mmoExplain->font().pointSize(), 15);
    // With SuoDingSheZhi at 1 GroupBox2 is hidden, a step after the font fallback, so a bad size
    // does not stop the rest of the showing.
    QVERIFY(w->pnlGongNeng->GroupBox2->isHidden());   // a later step of showing still ran
    // Switched back to 0 before clicking, as the font buttons are clicked next.
    run.set(QStringLiteral("TitleFunc"), QStringLiteral("SuoDingSheZhi"), QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        w->btnTiMuBig->click();
    // Three clicks from the fallback 14 store 17: 14, 15, 16, 17.
    QCOMPARE(storedText(run.ctx->settings, QStringLiteral("StudyPage"), QStringLiteral("TiMuFont")), QStringLiteral("17"));
}

void TestPracticeWindow::accessibleNames()
{
    PracticeRunFixture run;
    TFormReView *w = run.open();
    AnswerButtons *a = w->pnlGongNeng->answers;
    // Question 1 is true/false, so buttons 2 and 3 are named 正确 and 错误.
    QCOMPARE(a->btn[2]->accessibleName(), QStringLiteral("正确"));   // question 1: true/false
    QCOMPARE(a->btn[3]->accessibleName(), QStringLiteral("错误"));
    w->run()->moveTo(3);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(a->btn[i]->accessibleName(), QString(QLatin1Char('A' + i)));
    QCOMPARE(a->btnDuoXuanTiJiaoDaAn->accessibleName(), QStringLiteral("选择完毕"));
    // Shown so the content box's accessible interface and its text interface are available.
    w->show();
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(w->mmoContent);
    QVERIFY(text && text->textInterface());
    // Reads the whole text, from character 0 to characterCount(), as a screen reader would.
    const QString read = text->textInterface()->text(0, text->textInterface()->characterCount());
    QVERIFY(read.contains(QStringLiteral("实习期是多长时间？")));
    QVERIFY(read.contains(QStringLiteral("12个月")));
}

void TestPracticeWindow::shippedSettingsHideTheKeyBeforeAnswering()
{
    // Settings come from the Config.ini written by qbank from the template, not from the personal
    // text.
    PracticeRunFixture run(Shipped);
    // Every practice section of the shipped file: no key shown, read or marked before answering.
    for (const char *tag : keys::practice::AllTags) {
        PracticeOptions options(&run.ctx->settings, QLatin1String(tag));
        options.restore();
        QVERIFY2(!options.on(PracticeOption::ShowKey), tag);
        QVERIFY2(!options.on(PracticeOption::VoiceEveryKey), tag);
        QVERIFY2(options.explainMode() != ExplainMode::EveryQuestion, tag);
        QVERIFY2(options.marking() != MarkingMode::Always, tag);
    }
    // Both sequential and random practice are checked with these shipped settings.
    for (auto mode : {&TFormMain::btnShunXuLianXi, &TFormMain::btnSuiJiLianXi}) {
        TFormReView *w = run.open(mode);
        PracticeFunctionPanel *p = w->pnlGongNeng;
        // Checked on the first question and again after one move forward.
        for (int step = 0; step < 2; ++step) {   // the first question and after a move
            // The question has notes, so an empty explanation box comes from the settings, not
            // from missing text.
            QVERIFY(!w->run()->question().notes.isEmpty());
            QVERIFY(!p->DBEditDaAn->isVisibleTo(p));
            QVERIFY(!p->lblCanKao->isVisibleTo(p));
            QVERIFY(w->mmoExplain->toPlainText().isEmpty());
            QCOMPARE(redLines(w->mmoContent), QList<int>{});
            // The key-tip delay timer is not running either, so no key is read later.
            QVERIFY(!w->run()->tipKeyDelayTimer.isActive());
            p->Button2->click();
        }
        QVERIFY(run.played().isEmpty());
        // The learner can still switch the answer on.
        QVERIFY(p->grpTiShi->isVisibleTo(p) && p->CheckBoxCanKao->isEnabled());
        // A wrong answer shows the explanation and the marking and reads the key.
        const bool trueFalse = w->run()->question().type == question_types::TrueFalse;
        const QString key = w->run()->question().key;
        const int wrong = trueFalse ? (key == QStringLiteral("正确") ? 3 : 2) : (key == QStringLiteral("A") ? 1 : 0);
        p->answers->btn[wrong]->click();
        // After the wrong answer the explanation box holds the question's notes exactly.
        QCOMPARE(w->mmoExplain->toPlainText(), w->run()->question().notes);
        QVERIFY(!redLines(w->mmoContent).isEmpty());
        // After the delay the key's file follows 错.wav, named as the key text plus ".wav".
        w->run()->soundDelayTimeout();
        QCOMPARE(run.played(), (QStringList{QStringLiteral("错.wav"), key + QStringLiteral(".wav")}));
        run.played().clear();
        w->close();
        // The next mode meets no earlier answer (a restored wrong answer shows its explanation).
        run.ctx->db.exec(QStringLiteral("UPDATE Exercise SET Answer = '', Done = 0, Pass = 0"));
    }
}

// from is the question shown before typing, typed replaces the box's text, recNo is where the run
// must end up.
void TestPracticeWindow::numberBoxShowsTheCurrentQuestion_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("recNo");
    // A number above the 7 questions, zero, a negative number or letters all send the run to
    // question 1.
    QTest::newRow("2000 on question 1") << 1 << "2000" << 1;
    QTest::newRow("2000 on question 4") << 4 << "2000" << 1;
    QTest::newRow("0 on question 1") << 1 << "0" << 1;
    QTest::newRow("0 on question 3") << 3 << "0" << 1;
    QTest::newRow("-3 on question 1") << 1 << "-3" << 1;
    QTest::newRow("letters") << 5 << "x" << 1;
    // A valid number moves straight to that question.
    QTest::newRow("a number") << 1 << "6" << 6;
}

void TestPracticeWindow::numberBoxShowsTheCurrentQuestion()
{
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(int, recNo);
    PracticeRunFixture run;
    TFormReView *w = run.open();
    w->run()->moveTo(from);
    QCOMPARE(w->edtDiDao->text(), QString::number(from));
    // Selecting all makes the typed text replace the old number instead of adding to it.
    w->edtDiDao->selectAll();
    QTest::keyClicks(w->edtDiDao, typed);
    QCOMPARE(w->run()->recNo(), recNo);
    // The box then shows the question actually reached, not what was typed.
    QCOMPARE(w->edtDiDao->text(), QString::number(recNo));
    // And after every move.
    w->pnlGongNeng->Button2->click();
    QCOMPARE(w->edtDiDao->text(), QString::number(recNo + 1));
    w->pnlGongNeng->Button1->click();
    QCOMPARE(w->edtDiDao->text(), QString::number(recNo));
}

void TestPracticeWindow::fontButtonsLeaveNoSelection()
{
    PracticeRunFixture run;
    // Marking always is on so the marked line can be checked to keep its format while the size
    // changes.
    run.set(QStringLiteral("StudyPage"), QStringLiteral("AllMiaoHong"), QStringLiteral("1"));
    TFormReView *w = run.open();
    w->run()->moveTo(3);   // key B
    QCOMPARE(redLines(w->mmoContent), QList<int>{2});
    const int size = w->mmoContent->font().pointSize();
    // Bigger, bigger, smaller: one step bigger in all.
    for (QPushButton *b : {w->btnTiMuBig, w->btnTiMuBig, w->btnTiMuSmall}) {
        b->click();
        QVERIFY(!w->mmoContent->textCursor().hasSelection());
        QCOMPARE(redLines(w->mmoContent), QList<int>{2});
    }
    // Every character took the new size, the marked ones too.
    for (QTextBlock b = w->mmoContent->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        c.setPosition(b.position() + 1);
        QCOMPARE(c.charFormat().fontPointSize(), qreal(size + 1));
    }
}

void TestPracticeWindow::notebookExplanationWithAutomaticNext_data()
{
    // tipMode is the radio button name stored under QiangHuaPage/TipMode.
    QTest::addColumn<QString>("tipMode");
    QTest::addColumn<bool>("box");            // the explanation box shown
    QTest::addColumn<bool>("beforeAnswer");   // explanation on a question not yet answered
    QTest::addColumn<bool>("afterWrong");
    // Each question: the box shows, with text before the answer and after a wrong one.
    QTest::newRow("逐题显示") << "rbZhuTi" << true << true << true;
    // Only when wrong: the box shows, but its text appears only after a wrong answer.
    QTest::newRow("仅当答错时") << "rbJinCuo" << true << false << true;
    // Never: the box is hidden and stays empty.
    QTest::newRow("不显示") << "rbBuXianShi" << false << false << false;
}

void TestPracticeWindow::notebookExplanationWithAutomaticNext()
{
    QFETCH(QString, tipMode);
    QFETCH(bool, box);
    QFETCH(bool, beforeAnswer);
    QFETCH(bool, afterWrong);
    PracticeRunFixture run;
    run.set(QStringLiteral("QiangHuaPage"), QStringLiteral("TipMode"), tipMode);
    // The automatic next moves on after every answer.
    run.set(QStringLiteral("QiangHuaPage"), QStringLiteral("AutoNextMode"), QStringLiteral("rbAutoNextEveryOne"));
    // Three notebook questions in this order; their keys are B, A and B.
    run.notebook({13, 14, 22});   // keys B, A, B
    TFormReView *w = run.open(&TFormMain::btnQiangHuaLianXi);
    PracticeFunctionPanel *p = w->pnlGongNeng;
    // The first automatic-next radio button reflects the AutoNextMode setting.
    QVERIFY(p->autoNext[0]->isChecked());
    QCOMPARE(w->mmoExplain->isVisibleTo(w), box);
    // The explanation text is kept whether or not the box shows.
    const auto explained = [w] { return !w->mmoExplain->toPlainText().isEmpty(); };
    QCOMPARE(w->run()->currentTestId(), 13);
    QCOMPARE(explained(), beforeAnswer);
    // A is wrong for key B, so 13 stays in the notebook and the count stays 3.
    p->answers->btn[0]->click();   // wrong: stays in the notebook
    QCOMPARE(explained(), afterWrong);
    QCOMPARE(w->run()->count(), 3);
    // QTRY_COMPARE polls, letting the real automatic-next timer fire and bring question 14.
    QTRY_COMPARE(w->run()->recNo(), 2);   // the automatic next, a real timer
    QCOMPARE(w->run()->currentTestId(), 14);
    QCOMPARE(explained(), beforeAnswer);
    // A is right for 14, so it leaves the notebook; 22 moves up to position 2 and the count drops
    // to 2.
    p->answers->btn[0]->click();   // right: leaves the notebook, 22 takes its place
    QCOMPARE(w->run()->count(), 2);
    QCOMPARE(w->run()->currentTestId(), 22);
    QCOMPARE(w->DBEditGongDao->text(), QStringLiteral("2"));
    QCOMPARE(w->edtDiDao->text(), QStringLiteral("2"));
    // After the last question the automatic next has nowhere to go, so the run stays on 22.
    QTest::qWait(500);   // the automatic next finds no question after the last
    QCOMPARE(w->run()->currentTestId(), 22);
    QCOMPARE(w->mmoExplain->isVisibleTo(w), box);
    // Two rows are left for this user: 13, answered wrong, and 22.
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE UserName = 'C1C2C3C4'")), 2);
}

void TestPracticeWindow::showAnswerAndResultBoxes()
{
    PracticeRunFixture run;
    // Both key display and result display start off.
    run.set(QStringLiteral("StudyPage"), QStringLiteral("ShowKey"), QStringLiteral("0"));
    run.set(QStringLiteral("StudyPage"), QStringLiteral("ShowRW"), QStringLiteral("0"));
    TFormReView *w = run.open();
    PracticeFunctionPanel *p = w->pnlGongNeng;
    w->run()->moveTo(3);   // key B
    QVERIFY(!p->DBEditDaAn->isVisibleTo(p) && !p->lblCanKao->isVisibleTo(p));
    // Ticking the answer checkbox shows the key B and saves ShowKey as "1".
    p->CheckBoxCanKao->click();
    QVERIFY(p->DBEditDaAn->isVisibleTo(p) && p->lblCanKao->isVisibleTo(p));
    QCOMPARE(p->DBEditDaAn->text(), QStringLiteral("B"));
    QCOMPARE(storedText(run.ctx->settings, QStringLiteral("StudyPage"), QStringLiteral("ShowKey")), QStringLiteral("1"));
    p->CheckBoxCanKao->click();
    QVERIFY(!p->DBEditDaAn->isVisibleTo(p) && !p->lblCanKao->isVisibleTo(p));
    // The result image: never while "显示对错" is off, after judging while it is on.
    p->answers->btn[0]->click();
    QVERIFY(!p->imgResult->isVisibleTo(p) && !p->lblJieGuo->isVisibleTo(p));
    // Switched on after judging, the result shows at once with the wrong picture for the answer
    // given.
    p->chkDuiCuo->click();
    QVERIFY(p->lblJieGuo->isVisibleTo(p));
    QVERIFY(p->imgResult->isVisibleTo(p));
    QCOMPARE(p->imgResult->property("bitmap").toString(), QStringLiteral("wrong.bmp"));
    // On the next, unanswered question the label shows but the image does not.
    p->Button2->click();   // not yet answered
    QVERIFY(p->lblJieGuo->isVisibleTo(p) && !p->imgResult->isVisibleTo(p));
    // Question 14 has key A, so button B is wrong and the image shows again.
    p->answers->btn[1]->click();   // 14: key A, wrong
    QVERIFY(p->imgResult->isVisibleTo(p));
    p->chkDuiCuo->click();
    // Switching off hides both and saves ShowRW as "0".
    QVERIFY(!p->imgResult->isVisibleTo(p) && !p->lblJieGuo->isVisibleTo(p));
    QCOMPARE(storedText(run.ctx->settings, QStringLiteral("StudyPage"), QStringLiteral("ShowRW")), QStringLiteral("0"));
}

void TestPracticeWindow::multipleChoiceToggles()
{
    // Bank 5 is subject 4, where question 52 has key ACD.
    PracticeRunFixture run(personal, 5);   // subject 4: question 52, key ACD
    TFormReView *w = run.open();
    AnswerButtons *a = w->pnlGongNeng->answers;
    // Steps forward until 52 or the last question; the compare below fails if 52 was never
    // reached.
    while (w->run()->currentTestId() != 52 && w->run()->recNo() < w->run()->count())
        w->pnlGongNeng->Button2->click();
    QCOMPARE(w->run()->currentTestId(), 52);
    // A on, D on, A off again: only D remains chosen.
    for (int button : {0, 3, 0})
        a->btn[button]->click();
    QCOMPARE(w->run()->selected(), (std::array<bool, 4>{false, false, false, true}));
    for (int i = 0; i < 4; ++i)   // the pictures: only D chosen
        QCOMPARE(a->bitmapOf(i), QStringLiteral("%1%2.bmp").arg(QChar('a' + i)).arg(i == 3 ? 2 : 1));
    QCOMPARE(run.stored(52), QString());           // nothing judged before "选择完毕"
    // Only "选择完毕" judges; D alone against ACD is wrong.
    a->btnDuoXuanTiJiaoDaAn->click();
    QCOMPARE(w->run()->result(), PracticeRun::Result::Wrong);
    // This bank's records are stored under user WM, not C1C2C3C4.
    QCOMPARE(run.ctx->db.scalar(QStringLiteral("SELECT Answer FROM Exercise WHERE TestId = 52 AND UserName = 'WM'")).toString(),
             QStringLiteral("D"));
}

void TestPracticeWindow::optionGroupsKeepTheirCaptionsApart()
{
    // The program's own look: its fonts decide the captions' widths.
    installLook();
    // The scope guard removes the style sheet even when a failed check returns early, so later
    // tests get the plain look.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    PracticeRunFixture run;
    TFormReView *w = run.open();
    w->show();
    PracticeFunctionPanel *p = w->pnlGongNeng;
    QCOMPARE(p->autoNext[0]->text(), QStringLiteral("全部自动翻题"));
    for (QGroupBox *g : {p->grpTiShi, p->grpYuYin, p->grpAutoNextSet, p->grpTiJie, p->GroupBox2}) {
        // Direct children only, so the controls compared are the ones the group lays out itself.
        const QList<QWidget *> controls = g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *a : controls) {
            // The whole caption is inside the control, the control inside its group.
            QVERIFY2(a->width() >= a->sizeHint().width(), qPrintable(a->objectName()));
            QVERIFY2(g->rect().contains(a->geometry()), qPrintable(a->objectName()));
            // Neighbours on one row do not run into each other.
            for (QWidget *b : controls)
                if (a != b && a->y() == b->y())
                    QVERIFY2(a->geometry().right() < b->x() || b->geometry().right() < a->x(),
                             qPrintable(a->objectName() + QLatin1Char('/') + b->objectName()));
        }
    }
}

void TestPracticeWindow::recordsClearedAtOpening_data()
{
    // The flag is TitleFunc/QingKongXueXiJiLu, read when the practice opens.
    QTest::addColumn<QString>("flag");
    QTest::newRow("cleared") << "1";
    QTest::newRow("kept") << "0";
}

void TestPracticeWindow::recordsClearedAtOpening()
{
    QFETCH(QString, flag);
    const bool cleared = flag == QLatin1String("1");
    PracticeRunFixture run;
    // With "1" the records are cleared when the window opens.
    run.set(QStringLiteral("TitleFunc"), QStringLiteral("QingKongXueXiJiLu"), flag);
    // A saved position of 3 and an answer A on TestId 13 are laid in before opening.
    run.set(QStringLiteral("StudyPage"), QStringLiteral("C1C2C3C4Process"), QStringLiteral("3"));
    run.ctx->db.exec(QStringLiteral("UPDATE Exercise SET Answer = 'A', Done = -1, Pass = 0 WHERE UserName = 'C1C2C3C4' AND TestId = 13"));
    TFormReView *w = run.open();
    // Cleared, the run starts at question 1 and the answer and Done marks are gone; kept, it
    // resumes at 3 with A stored and one question done.
    QCOMPARE(w->run()->recNo(), cleared ? 1 : 3);
    QCOMPARE(w->edtDiDao->text(), cleared ? QStringLiteral("1") : QStringLiteral("3"));
    QCOMPARE(run.stored(13), cleared ? QString() : QStringLiteral("A"));
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE UserName = 'C1C2C3C4' AND Done <> 0")),
             cleared ? 0 : 1);
    w->run()->moveTo(3);
    // After clearing, question 3 is again shown as not answered.
    QCOMPARE(w->LabelWeiZuoDa->isVisibleTo(w), cleared);   // the stored answer is gone with the records
    QCOMPARE(w->run()->answerText(), cleared ? QString() : QStringLiteral("A"));
}

void TestPracticeWindow::answerResultIsTold_data()
{
    // button is the index clicked on question 3, showKey the StudyPage/ShowKey value, told the
    // accessible name expected on the result image.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("showKey");
    QTest::addColumn<QString>("told");
    // Question 3: key B.
    QTest::newRow("right") << 1 << QStringLiteral("1") << QStringLiteral("回答正确");
    // A is wrong; with the key shown the told text names the key B.
    QTest::newRow("wrong, key shown") << 0 << QStringLiteral("1") << QStringLiteral("回答错误，正确答案是B");
    // C is wrong; with the key hidden the told text does not name it.
    QTest::newRow("wrong, key hidden") << 2 << QStringLiteral("0") << QStringLiteral("回答错误");
}

void TestPracticeWindow::answerResultIsTold()
{
    QFETCH(int, button);
    QFETCH(QString, showKey);
    QFETCH(QString, told);
    PracticeRunFixture run;
    run.set(QStringLiteral("StudyPage"), QStringLiteral("ShowRW"), QStringLiteral("1"));
    run.set(QStringLiteral("StudyPage"), QStringLiteral("ShowKey"), showKey);
    TFormReView *w = run.open();
    // Shown so accessible interfaces exist for the panel's widgets.
    w->show();
    w->run()->moveTo(3);
    PracticeFunctionPanel *p = w->pnlGongNeng;
    p->answers->btn[button]->click();
    // The result image tells the judgement through its accessible name.
    QAccessibleInterface *result = QAccessible::queryAccessibleInterface(p->imgResult);
    QCOMPARE(result->text(QAccessible::Name), told);
    // Only the clicked button's description is 已选; the others have none.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QAccessible::queryAccessibleInterface(p->answers->btn[i])->text(QAccessible::Description),
                 i == button ? QStringLiteral("已选") : QString());
    // The next question has no choice yet: nothing stays told as chosen.
    p->Button2->click();
    // After moving on, the button chosen before has no description left.
    QCOMPARE(p->answers->btn[button]->accessibleDescription(), QString());
}

void TestPracticeWindow::escapeLeavesThePractice_data()
{
    // keyA, when given, is stored as ShortKey/A, the binding for answer A under the custom scheme.
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("keyA");
    QTest::addColumn<bool>("closes");
    // Scheme 1 with its fixed keys: Escape closes the window.
    QTest::newRow("fixed scheme") << QStringLiteral("1") << QString() << true;
    // Scheme 6 binding A to "65|A" leaves Escape free, so it still closes.
    QTest::newRow("custom scheme without Escape") << QStringLiteral("6") << QStringLiteral("65|A") << true;
    // Scheme 6 binding A to "27|Esc": Escape answers A and the window stays open.
    QTest::newRow("custom scheme answers A with Escape") << QStringLiteral("6") << QStringLiteral("27|Esc") << false;
}

void TestPracticeWindow::escapeLeavesThePractice()
{
    QFETCH(QString, scheme);
    QFETCH(QString, keyA);
    QFETCH(bool, closes);
    PracticeRunFixture run;
    run.set(QStringLiteral("ShortKey"), QStringLiteral("FangAn"), scheme);
    if (!keyA.isEmpty())
        run.set(QStringLiteral("ShortKey"), QStringLiteral("A"), keyA);
    TFormReView *w = run.open();
    w->show();
    // The window must be exposed and active for the key click to reach it as a real key press
    // would.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    w->run()->moveTo(3);
    const int testId = w->run()->currentTestId();
    // Sent to the "下一题" button, where focus rests during practice.
    QTest::keyClick(w->pnlGongNeng->Button2, Qt::Key_Escape);
    QCOMPARE(w->isVisible(), !closes);
    if (!closes)
        QCOMPARE(run.stored(testId), QStringLiteral("A"));   // the key kept its command
}

// QTEST_MAIN creates the application and runs every private slot in declaration order; the moc
// include provides the meta-object code for the Q_OBJECT class in this file.
QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
