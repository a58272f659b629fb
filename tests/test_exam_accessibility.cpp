// The exam as a screen reader is told it: the clock's value and its cadence, the answer grid
// as a table of cells, the error tip and the fail prompt as alerts, the result.
#include "answer_grid.h"
#include "exam_fixture.h"
#include "exam_panels.h"
#include "exam_screen.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// The button index that answers the item right: "√" is button 0, "×" button 1, and any other key
// counts from 'A' by its first letter, so a key of "C" gives 2.
int rightLetter(const ExamItem &it)
{
    const QString key = exam_paper::displayKey(it.key);
    if (key == QStringLiteral("√"))
        return 0;
    if (key == QStringLiteral("×"))
        return 1;
    return key.at(0).unicode() - 'A';
}

// Answers the question on display right or wrong by one button and moves on.
void answerAndGoOn(TFormTest *w, bool right)
{
    // Reads the session's current question, so the call answers whatever question is on display at
    // the time.
    const ExamItem &it = w->session()->item(w->session()->current());
    // A wrong button is 0 unless 0 is the right one, in which case it is 1. For a true/false item
    // that is the other mark; for a choice item it is A or B.
    const int letter = right ? rightLetter(it) : (rightLetter(it) == 0 ? 1 : 0);
    w->pnlTestMain->answerButtons[letter]->click();
    // btnXiaTi moves on after the click. In the mode that judges at once, a wrong answer can raise
    // the error tip instead, which the callers check for and close.
    w->pnlTestMain->btnXiaTi->click();
}

// Every check in this file reads a widget through the accessible interface Qt builds for it, as a
// screen reader would.
QAccessibleInterface *face(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

QString cellName(TFormTest *w, int n)
{
    // The grid's children are its cells in question order, so question n is child n − 1. A missing
    // child gives an empty name, and the comparison then fails without a null dereference.
    QAccessibleInterface *grid = face(w->pnlTestMain->advstrngrd1);
    QAccessibleInterface *cell = grid->child(n - 1);
    return cell ? cell->text(QAccessible::Name) : QString();
}

} // namespace

class TestExamAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void clockToldEachMinuteThenEachTenSeconds();
    void gridCellsTellWhatIsPainted_data();
    void gridCellsTellWhatIsPainted();
    void errorTipAndFailPromptAreAlerts();
};

void TestExamAccessibility::clockToldEachMinuteThenEachTenSeconds()
{
    ExamRun run(examSettings(QStringLiteral("1")), 4); // HF: 30 minutes
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    QLabel *clock = w->pnlTestMain->lblTestTime;
    QAccessibleInterface *told = face(clock);
    QVERIFY(told->valueInterface());
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("剩余时间"));
    // The clock's range is counted in seconds: 30 × 60 = 1800.
    QCOMPARE(told->valueInterface()->maximumValue().toInt(), 1800);
    // Seconds gone → what is told: whole minutes, and each ten seconds in the last five.
    const struct { int gone; const char *words; int value; } rows[] = {
        {0, "30分0秒", 1800},   {1, "30分0秒", 1800},   {59, "30分0秒", 1800}, {60, "29分0秒", 1740},
        {61, "29分0秒", 1740},  {1499, "5分1秒", 1501}, {1500, "5分0秒", 300}, {1509, "5分0秒", 300},
        {1510, "4分50秒", 290}, {1795, "10秒", 10},     {1800, "0秒", 0},
    };
    // The told value is the remaining time rounded up: to a whole minute while more than 300 s
    // remain, and to ten seconds after that. With 1 s gone, 1799 s remain and 30分0秒 (1800) is
    // told. With 1509 s gone, 291 s remain and 300 is told. With 1795 s gone, 5 s remain and 10 is
    // told.
    int gone = 0;
    for (const auto &row : rows) {
        // The exam clock moves one second at a time, so every tick on the way to the row's mark
        // happens. gone carries over from row to row, which means the rows must stay in ascending
        // order.
        while (gone < row.gone) {
            run.elapse(1000);
            ++gone;
        }
        const QString at = QStringLiteral("after %1 s").arg(gone);
        // 5分1秒 is never told: a minute step earlier (6分0秒) is what stands then.
        const QString words = row.gone == 1499 ? QStringLiteral("6分0秒") : QString::fromUtf8(row.words);
        // With 1499 s gone, 1800 − 1499 = 301 s remain. That is still above the five-minute line,
        // so the time rounds up to a whole minute: 6 × 60 = 360.
        const int value = row.gone == 1499 ? 360 : row.value;
        // The words are read from the Description and the seconds from the value interface. The
        // failure message shows what was actually told.
        QVERIFY2(told->text(QAccessible::Description) == words,
                 qPrintable(at + QStringLiteral(": ") + told->text(QAccessible::Description)));
        QVERIFY2(told->valueInterface()->currentValue().toInt() == value, qPrintable(at));
    }
}

void TestExamAccessibility::gridCellsTellWhatIsPainted_data()
{
    QTest::addColumn<QString>("testMode");
    QTest::addColumn<bool>("verdictBeforeHandIn");
    QTest::newRow("2013: the verdict at once") << QStringLiteral("1") << true;
    QTest::newRow("2012: the verdict after hand-in") << QStringLiteral("0") << false;
}

void TestExamAccessibility::gridCellsTellWhatIsPainted()
{
    QFETCH(QString, testMode);
    QFETCH(bool, verdictBeforeHandIn);
    ExamRun run(examSettings(testMode));
    TFormTest *w = run.exam();
    QAccessibleInterface *grid = face(w->pnlTestMain->advstrngrd1);
    // The grid has no cells until btnEnter starts the paper.
    QCOMPARE(grid->childCount(), 0);   // no paper yet
    w->pnlTestNotice->btnEnter->click();
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->childCount(), 100);
    QVERIFY(grid->tableInterface());
    QCOMPARE(grid->tableInterface()->rowCount(), 10);
    QCOMPARE(grid->tableInterface()->columnCount(), 10);
    QCOMPARE(cellName(w, 1), QStringLiteral("第1题 未答"));
    QVERIFY(grid->child(0)->state().selected);
    // cellAt(9, 9) is the hundredth cell, the last of the 10 × 10 table.
    QCOMPARE(grid->tableInterface()->cellAt(9, 9)->text(QAccessible::Name), QStringLiteral("第100题 未答"));

    answerAndGoOn(w, true);
    // Closes the error tip only if it appeared, so that the next answer goes to the following
    // question in both modes.
    if (w->pnlShowRightKey->isVisible())
        w->btnErrorJiXuKaoShiClick();
    answerAndGoOn(w, false);
    if (w->pnlShowRightKey->isVisible())
        w->btnErrorJiXuKaoShiClick();
    // Session items are numbered from 1, unlike the grid's children, which are numbered from 0.
    const QString first = run.session().item(1).yourKey, second = run.session().item(2).yourKey;
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QCOMPARE(cellName(w, 1), QStringLiteral("第1题 已答 ") + first + (verdictBeforeHandIn ? QStringLiteral(" 答对") : QString()));
    QCOMPARE(cellName(w, 2), QStringLiteral("第2题 已答 ") + second + (verdictBeforeHandIn ? QStringLiteral(" 答错") : QString()));
    QCOMPARE(cellName(w, 3), QStringLiteral("第3题 未答"));
    // After two moves the selection sits on question 3 alone, and the table's first selected cell
    // is that same child.
    QVERIFY(grid->child(2)->state().selected && !grid->child(0)->state().selected);
    QCOMPARE(grid->tableInterface()->selectedCells().value(0), grid->child(2));

    w->pnlTestMain->btnJiaoJuan->click();
    w->pnlKaoShiQueRen->btnSubmit->click();
    QCOMPARE(cellName(w, 1), QStringLiteral("第1题 已答 ") + first + QStringLiteral(" 答对"));
    QCOMPARE(cellName(w, 2), QStringLiteral("第2题 已答 ") + second + QStringLiteral(" 答错"));
    // After hand-in, an unanswered question is also told as wrong.
    QCOMPARE(cellName(w, 3), QStringLiteral("第3题 未答 答错"));
    // The result: score and pass or fail text, told when the panel shows.
    QAccessibleInterface *result = face(w->pnlXinXiTiShi);
    QCOMPARE(result->role(), QAccessible::Dialog);
    // Only question 1 was right, so the score told is 1 point and the text says the exam is
    // failed.
    QVERIFY(result->text(QAccessible::Description).contains(QStringLiteral("很遗憾，您本次考试得1分，不及格")));
}

void TestExamAccessibility::errorTipAndFailPromptAreAlerts()
{
    ExamRun run(examSettings(QStringLiteral("1")));
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    // Both interfaces are fetched once and read again later, so their role and text follow
    // whatever the panel shows at the time of reading.
    QAccessibleInterface *tip = face(w->pnlShowRightKey), *confirm = face(w->pnlKaoShiQueRen);
    QCOMPARE(tip->role(), QAccessible::AlertMessage);
    for (int wrong = 1; wrong <= 11; ++wrong) {
        answerAndGoOn(w, false);
        QVERIFY(w->pnlShowRightKey->isVisible());
        const QString shown = w->pnlShowRightKey->lblErrorShowRightKey->text();
        // "正确答案：" is five characters long, so a size above 5 means a key follows the label.
        QVERIFY(shown.startsWith(QStringLiteral("正确答案：")) && shown.size() > 5);
        QCOMPARE(tip->text(QAccessible::Description), shown);
        w->btnErrorJiXuKaoShiClick();
    }
    // The eleventh wrong answer: the fail prompt, an alert that says so.
    QVERIFY(w->pnlKaoShiQueRen->isVisible());
    QCOMPARE(confirm->role(), QAccessible::AlertMessage);
    QCOMPARE(confirm->text(QAccessible::Description), QStringLiteral("操作提示：你考试已不及格！"));
    // The same panel is reused after the fail prompt. Its accessible role changes from alert to
    // dialog when it shows the hand-in confirmation.
    w->pnlKaoShiQueRen->btnContinue->click();
    // The hand-in confirmation is a dialog, told by its two choices.
    w->pnlTestMain->btnJiaoJuan->click();
    QCOMPARE(confirm->role(), QAccessible::Dialog);
    QVERIFY(confirm->text(QAccessible::Description).contains(QStringLiteral("点击【确认交卷】")));
}

QTEST_MAIN(TestExamAccessibility)
#include "test_exam_accessibility.moc"
