// The exam window driven through its handlers and timer slots: a full exam in each mode, the
// error tip, the fail prompt, hand-in, result, review, retake, keypad commands, the grid's
// painting, the candidate data and accessibility.
#include "answer_grid.h"
#include "exam_fixture.h"
#include "exam_keys.h"
#include "keyboard_schemes.h"
#include "settings_window.h"
#include "start_window.h"
#include "title_func_page.h"
#include "tip_set_btn_window.h"
#include "exam_panels.h"
#include "exam_screen.h"
#include "score_chart.h"
#include "score_history.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

int rightLetter(const ExamItem &it)
{
    const QString key = exam_paper::displayKey(it.key);
    if (key == QStringLiteral("√"))
        return 0;
    if (key == QStringLiteral("×"))
        return 1;
    return key.at(0).unicode() - 'A';
}

// Answers the question on display by its buttons (multiple choice: its letters).
void answer(TFormTest *w, bool right)
{
    const ExamItem &it = w->session()->item(w->session()->current());
    if (it.testType == MultiQuestion && right) {
        for (QChar k : it.key)
            w->pnlTestMain->answerButtons[k.unicode() - 'A']->click();
        return;
    }
    const int letter = right ? rightLetter(it) : (rightLetter(it) == 0 ? 1 : 0);
    w->pnlTestMain->answerButtons[letter]->click();
}

// The colour of the grid at a point of a cell, as painted.
QColor gridPixel(TFormTest *w, GridCell cell, QPoint offset)
{
    TAnswerGrid *grid = w->pnlTestMain->advstrngrd1;
    const QImage image = grid->grab().toImage();
    return image.pixelColor(grid->cellRect(cell).topLeft() + offset);
}

// Whether any red pixel lies in the answer area of a cell.
bool answerIsRed(TFormTest *w, GridCell cell)
{
    TAnswerGrid *grid = w->pnlTestMain->advstrngrd1;
    const QImage image = grid->grab().toImage();
    const QRect r = grid->cellRect(cell);
    for (int y = r.top() + grid->answerTop(); y < r.bottom(); ++y)
        for (int x = r.left() + 2; x < r.right() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

// Stands in for a person at a real message box: while one is open, it presses Enter on it (as
// a keypad's Enter arrives: through the application) up to `keys` times, then closes whatever
// box is still open. Runs from the box's own event loop, as keys and timers do.
struct BoxDriver
{
    explicit BoxDriver(int keys, std::function<void()> whileOpen = {})
        : keysLeft(keys)
        , onOpen(std::move(whileOpen))
    {
        timer.setInterval(40);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++boxesSeen;
            if (onOpen)
                onOpen();
            if (keysLeft > 0) {
                --keysLeft;
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                closedByHand = true;
                box->reject();
            }
        });
        timer.start();
    }
    QTimer timer;
    int keysLeft;
    std::function<void()> onOpen;
    int boxesSeen = 0;
    bool closedByHand = false;
};

} // namespace

class TestExamWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void fullExamIn2013Mode();
    void examIn2012Mode();
    void keypadCommands();
    void shortPoolShowsMessage();
    void candidateData_data();
    void candidateData();
    void accessibleControlsAndQuestion();
    void handInStoresOneExam();
    void keysDuringAMessageBoxGoToTheBox();
    void keypadKeyDoesOneThing_data();
    void keypadKeyDoesOneThing();
    void examModeRule_data();
    void examModeRule();
    void modeLinkSwitchesTheOpenExam();
    void subject4MultipleChoice();
    void clockPanels();
    void timeDrivesTheScreen();
};

void TestExamWindow::fullExamIn2013Mode()
{
    ExamRun run(examSettings(QStringLiteral("1")));
    TFormTest *w = run.exam();
    QVERIFY(w->isVisible());
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->geometry(), QRect(0, 0, 1280, 1024));
    QVERIFY(w->pnlTestNotice->isVisible());
    QCOMPARE(w->pnlTestNotice->lblTestModeNow->text(), QStringLiteral("（当前模式:【2013正式考试模式】答题后不可修改答案）"));
    w->pnlTestNotice->btnEnter->click();
    ExamScreen *s = w->pnlTestMain;
    QVERIFY(s->isVisible() && !w->pnlTestNotice->isVisible());
    QCOMPARE(s->lblTestTime->text(), QStringLiteral("45:00"));
    QVERIFY(s->redtTestContent->toPlainText().startsWith(QStringLiteral("1.")));
    QCOMPARE(s->lblTipInfo->text(), QStringLiteral("判断题，请判断对错！"));
    QCOMPARE(s->answerButtons[0]->text(), QStringLiteral("√"));
    QVERIFY(s->answerButtons[2]->isHidden() && s->answerButtons[3]->isHidden());
    QVERIFY(!s->btnShangTi->isEnabled());
    run.elapse(1000);
    QCOMPARE(s->lblTestTime->text(), QStringLiteral("44:59"));
    QCOMPARE(gridPixel(w, {0, 0}, {27, 32}), TAnswerGrid::CurrentColour);

    // Ten right answers, then a wrong one: the error tip counts down before the next question.
    for (int n = 1; n <= 10; ++n) {
        answer(w, true);
        s->btnXiaTi->click();
    }
    QCOMPARE(run.session().current(), 11);
    answer(w, false);
    s->btnXiaTi->click();
    ErrorTipPanel *tip = w->pnlShowRightKey;
    QVERIFY(tip->isVisible());
    QVERIFY(!s->isEnabled());
    QCOMPARE(run.session().current(), 11);
    QVERIFY(tip->lblErrorShowRightKey->text().startsWith(QStringLiteral("正确答案：")));
    for (int tick = 9; tick >= 6; --tick) {
        run.elapse(1000);
        QVERIFY2(!tip->btnErrorJiXuKaoShi->isEnabled(), qPrintable(QString::number(tick)));
    }
    run.elapse(1000);
    QVERIFY(tip->btnErrorJiXuKaoShi->isEnabled());
    QCOMPARE(tip->lblErrorCloseTimer->text(), QStringLiteral("页面将在5秒后自动关闭，回到考试主页面"));
    tip->btnErrorJiXuKaoShi->click();
    QVERIFY(!tip->isVisible() && s->isEnabled());
    QCOMPARE(run.session().current(), 12);
    QVERIFY(answerIsRed(w, {0, 1})); // wrong in the 2013 mode: red at once
    // Question 11 stays answered: its buttons are shut when shown again.
    s->btnShangTi->click();
    QCOMPARE(run.session().current(), 11);
    QVERIFY(!s->answerButtons[0]->isEnabled());
    s->btnXiaTi->click(); // leaving a wrong one shows the tip again
    QVERIFY(tip->isVisible());
    w->btnErrorJiXuKaoShiClick();

    // Ten more wrong answers: the fail prompt comes at the eleventh, once, after its error tip
    // has closed, and below the question shown then.
    for (int wrong = 2; wrong <= 12; ++wrong) {
        answer(w, false);
        s->btnXiaTi->click();
        QVERIFY(tip->isVisible());
        QVERIFY(!w->pnlKaoShiQueRen->isVisible());
        w->btnErrorJiXuKaoShiClick();
        QCOMPARE(w->pnlKaoShiQueRen->isVisible(), wrong == 11);
        if (wrong == 11) {
            QCOMPARE(w->pnlKaoShiQueRen->lblCaoZuoTiShi->text(), QStringLiteral("操作提示：你考试已不及格！"));
            QVERIFY(s->isEnabled());
            const QRect question(s->grp5->mapTo(w, QPoint(0, 0)), s->grp5->size());
            QVERIFY(!w->pnlKaoShiQueRen->geometry().intersects(question));
            QVERIFY(w->rect().contains(w->pnlKaoShiQueRen->geometry()));
            // The confirm key (Enter) continues the exam from the prompt; it hands nothing in.
            w->WMHotKey({exam_keys::idOf(exam_keys::QueRenKaiShi), exam_keys::idOf(exam_keys::QueRenJiaoJuan)});
            QVERIFY(!w->pnlKaoShiQueRen->isVisible() && !run.session().handedIn());
        }
    }
    // The last answer is wrong and still on display when handing in: the hand-in commits it,
    // closes the tip and stops its count-down, so nothing moves afterwards.
    const int onDisplay = run.session().current();
    answer(w, false);
    s->btnJiaoJuan->click();
    QVERIFY(w->pnlKaoShiQueRen->isVisible() && !s->isEnabled());
    QCOMPARE(w->pnlKaoShiQueRen->lblCaoZuoTiShi->text(), QStringLiteral("操作提示："));
    w->pnlKaoShiQueRen->btnSubmit->click();
    QVERIFY(!tip->isVisible());
    QCOMPARE(run.session().current(), onDisplay);
    QVERIFY(run.session().handedIn());
    QVERIFY(!run.session().clockRunning());
    const QString clockAtHandIn = s->lblTestTime->text();
    ResultPanel *result = w->pnlXinXiTiShi;
    QVERIFY(result->isVisible());
    QCOMPARE(result->lblXueYuanMing->text(), QStringLiteral("张三:"));
    QCOMPARE(result->mmoKaoShiJieGuoTiShi->toPlainText(), QStringLiteral("  很遗憾，您本次考试得10分，\n不及格！祝你下次考试成功！"));
    QCOMPARE(exam_records::scores(run.ctx->db, QStringLiteral("C1C2C3C4")), QList<int>{10});
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE UserName = 'C1C2C3C4'")), 13);
    QCOMPARE(run.windows->main->edtNumberInNotebook->text(), QStringLiteral("13")); // the main window follows
    QVERIFY(!s->btnJiaoJuan->isEnabled() && s->btnReTest->isVisible() && s->btnTuiChu->isVisible());

    // The result counts down and opens the paper for review with the legend; the clock and the
    // error tip's count-down stopped with the hand-in, so nothing else moved meanwhile.
    run.elapse(9000);
    QCOMPARE(result->lblCloseTip->text(), QStringLiteral("页面将在1秒后自动关闭"));
    QVERIFY(result->isVisible());
    QCOMPARE(run.session().current(), onDisplay);
    QCOMPARE(s->lblTestTime->text(), clockAtHandIn);
    run.elapse(1000);
    QVERIFY(!result->isVisible());
    QVERIFY(s->pnlDaTiJieGuoTip->isVisible());
    QCOMPARE(s->pnlDaTiJieGuoTip->lblScore->text(), QStringLiteral("本次考试成绩：10分"));
    QVERIFY(gridPixel(w, {0, 0}, {27, 32}) != TAnswerGrid::CurrentColour); // no cell current
    s->btnXiaTi->click();
    QCOMPARE(run.session().current(), 1);
    QCOMPARE(s->lblTestResult->text(), QStringLiteral("答题正确！"));
    run.flow().jumpTo(11);
    QVERIFY(s->lblTestResult->text().startsWith(QStringLiteral("正确答案:")));
    QVERIFY(!run.session().item(11).yourKey.isEmpty());
    QCOMPARE(s->lblYourKey->text(), run.session().item(11).yourKey);

    // Retake: a fresh paper in the same window.
    const QString firstPaper = run.session().item(1).testId + run.session().item(2).testId + run.session().item(3).testId;
    s->btnReTest->click();
    QVERIFY(!run.session().handedIn() && run.session().canAnswer());
    QCOMPARE(run.session().firstUnanswered(), 1);
    QCOMPARE(run.session().wrongCount(), 0);
    QVERIFY(!s->pnlDaTiJieGuoTip->isVisible() && !s->btnReTest->isVisible());
    QCOMPARE(s->lblTestTime->text(), QStringLiteral("45:00"));
    QVERIFY(firstPaper != run.session().item(1).testId + run.session().item(2).testId + run.session().item(3).testId);
    // "关 闭" on a result, then OK: the window closes and the main window may open another.
    s->btnJiaoJuan->click();
    w->pnlKaoShiQueRen->btnSubmit->click();
    run.dialogs.okAnswer = true;
    result->btnCloseTest->click();
    QCOMPARE(run.dialogs.questions.last().caption, QStringLiteral("确认退出模拟考试"));
    QVERIFY(!w->isVisible());
    QVERIFY(!run.windows->main->examWindowOpen());
}

void TestExamWindow::examIn2012Mode()
{
    ExamRun run(examSettings(QStringLiteral("0"), QStringLiteral("GeRen"), QStringLiteral("XianShiChongKao=0\r\n")), 3);
    TFormTest *w = run.exam();
    QCOMPARE(w->pnlTestNotice->lblTestModeNow->text(), QStringLiteral("（当前模式:【2012年旧模式】答题后可修改答案）"));
    w->pnlTestNotice->btnEnter->click();
    ExamSession &session = run.session();
    ExamScreen *s = w->pnlTestMain;
    QCOMPARE(session.questionCount(), 50);
    // A, then C within 350 ms: the running advance is not restarted and commits C.
    run.flow().jumpTo(21);
    QCOMPARE(s->lblTipInfo->text(), QStringLiteral("选择题，请在备选答案中选择你认为正确的答案！"));
    s->answerButtons[0]->click();
    QVERIFY(run.flow().autoAdvancePending());
    run.elapse(200);
    s->answerButtons[2]->click();
    QCOMPARE(run.flow().msToAutoAdvance(), 150);
    run.elapse(150);
    QCOMPARE(session.item(21).yourKey, QStringLiteral("C"));
    QCOMPARE(session.current(), 22);
    // Answers can change; a wrong one is black until the hand-in.
    run.flow().jumpTo(1);
    answer(w, false);
    run.elapse(350);
    QVERIFY(!w->pnlShowRightKey->isVisible());
    QVERIFY(!answerIsRed(w, {0, 0}));
    s->btnShangTi->click();
    QVERIFY(s->answerButtons[0]->isEnabled());
    answer(w, true);
    run.elapse(350);
    QCOMPARE(session.item(1).daTiJieGuo, QStringLiteral("1"));
    // "下一题" on the last question.
    run.flow().jumpTo(50);
    s->btnXiaTi->click();
    QCOMPARE(run.dialogs.messages.last().text, QStringLiteral("已经是最后一题！"));
    QVERIFY(!s->btnXiaTi->isEnabled());
    QCOMPARE(session.current(), 50);
    // 45 right, one wrong left black: 90 points, a pass; wrong now red.
    for (int n = 1; n <= 46; ++n) {
        run.flow().jumpTo(n);
        answer(w, n <= 45);
        run.elapse(350);
    }
    QVERIFY(!answerIsRed(w, {5, 4}));
    s->btnJiaoJuan->click();
    w->pnlKaoShiQueRen->btnSubmit->click();
    QVERIFY(w->pnlXinXiTiShi->mmoKaoShiJieGuoTiShi->toPlainText().startsWith(QStringLiteral("  恭喜您，您本次考试得90分，")));
    QVERIFY(answerIsRed(w, {5, 4}));
    QVERIFY(!s->btnReTest->isVisible()); // XianShiChongKao=0
    QVERIFY(s->btnTuiChu->isVisible());
    QCOMPARE(run.windows->main->chtStudyHistory->barValue(1), 90);
}

void TestExamWindow::keypadCommands()
{
    // Scheme 5: keypad 1 is A on a choice question and √ on a true/false question; Enter hands in.
    ExamRun run(examSettings(QStringLiteral("1"), QStringLiteral("GeRen"), {},
                             QStringLiteral("A=97|1\r\nB=98|2\r\nC=99|3\r\nD=96|5\r\nDui=97|4\r\nCuo=98|6\r\n"
                                            "ShangTi=109|-\r\nXiaTi=107|+\r\nJiaoJuan=13|/\r\n")),
                5);
    TFormTest *w = run.exam();
    using namespace exam_keys;
    const int keyA = idOf(A), keyEnter = idOf(JiaoJuan);
    // Before the start only confirm-start works; Enter also confirms the hand-in.
    w->WMHotKey({idOf(QueRenKaiShi), idOf(QueRenJiaoJuan)});
    ExamSession &session = run.session();
    QVERIFY(session.isStarted());
    QCOMPARE(run.services.globalKeys->keyOf(idOf(Dui)), 0); // shares A's key, not taken twice
    const bool right = exam_paper::displayKey(session.item(1).key) == QStringLiteral("√");
    w->WMHotKey({right ? keyA : idOf(B)}); // keypad 1 is √, keypad 2 ×
    QCOMPARE(w->pnlTestMain->lblYourKey->text(), right ? QStringLiteral("√") : QStringLiteral("×"));
    w->WMHotKey({idOf(XiaTi)});
    QCOMPARE(session.current(), 2);
    run.flow().jumpTo(18);
    w->WMHotKey({keyA});
    QCOMPARE(w->pnlTestMain->lblYourKey->text(), QStringLiteral("A"));
    // Jumps: question 41, the last, the first unanswered.
    w->WMHotKey({idOf(Di41Ti)});
    QCOMPARE(session.current(), 41);
    w->WMHotKey({idOf(ZuiHouTi)});
    QCOMPARE(session.current(), 50);
    w->WMHotKey({idOf(WeiDa)});
    QCOMPARE(session.current(), 2);
    // A wrong answer: the hand-in key does nothing while "继续考试" is shut, then continues.
    answer(w, false);
    w->WMHotKey({idOf(XiaTi)});
    QVERIFY(w->pnlShowRightKey->isVisible());
    w->WMHotKey({keyEnter, idOf(QueRenJiaoJuan)});
    QVERIFY(w->pnlShowRightKey->isVisible() && !w->pnlKaoShiQueRen->isVisible());
    run.elapse(5000);
    w->WMHotKey({keyEnter, idOf(QueRenJiaoJuan)});
    QVERIFY(!w->pnlShowRightKey->isVisible());
    QCOMPARE(session.current(), 3);
    // One press opens the confirmation, the next confirms.
    w->WMHotKey({keyEnter, idOf(QueRenJiaoJuan)});
    QVERIFY(w->pnlKaoShiQueRen->isVisible() && !session.handedIn());
    w->WMHotKey({keyEnter, idOf(QueRenJiaoJuan)});
    QVERIFY(session.handedIn() && w->pnlXinXiTiShi->isVisible());
    // The result's first seconds ignore the hand-in key.
    w->WMHotKey({keyEnter});
    QVERIFY(w->pnlXinXiTiShi->isVisible());
    run.elapse(1000);
    w->WMHotKey({keyEnter});
    QVERIFY(w->pnlXinXiTiShi->isVisible());
    run.elapse(1000);
    w->WMHotKey({keyEnter});
    QVERIFY(!w->pnlXinXiTiShi->isVisible());
    // Closing releases every key.
    w->btnClose->click();
    for (int c = 0; c < CommandCount; ++c)
        QCOMPARE(run.services.globalKeys->keyOf(idOf(Command(c))), 0);
}

void TestExamWindow::shortPoolShowsMessage()
{
    ExamRun run(examSettings(QStringLiteral("1")), 0, false); // the small fixture bank
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    QCOMPARE(run.dialogs.messages.size(), 1);
    QVariantList values;
    for (const QString &p : run.ctx->bankPartFilter)
        values << p;
    const int pool = run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM TEST WHERE TestType = '判断题' AND ")
                                           + inClause(QStringLiteral("Part"), values.size()),
                                       values);
    QCOMPARE(run.dialogs.messages.first().text,
             QStringLiteral("题库“C1 C2 C3 C4”中的判断题只有%1道，一次考试需要40道，无法开始考试。").arg(pool));
    QVERIFY(w->pnlTestNotice->isVisible() && !w->pnlTestMain->isVisible());
    QCOMPARE(run.flow().state(), ExamState::Notice);
    QCOMPARE(run.flow().msToNextEvent(), -1); // no clock runs
    QCOMPARE(run.services.globalKeys->keyOf(exam_keys::idOf(exam_keys::A)), 0);
}

void TestExamWindow::candidateData_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("carType");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("reason");
    QTest::newRow("personal, class in the bank") << "GeRen" << 0 << "C2" << "驾校考场001考台" << "初次申请";
    QTest::newRow("personal, class not in the bank") << "GeRen" << 2 << "A2B2" << "驾校考场001考台" << "初次申请";
    QTest::newRow("restoration") << "GeRen" << 4 << "恢复驾驶" << "驾校考场001考台" << "恢复驾驶";
    QTest::newRow("subject 4") << "GeRen" << 5 << "全部车型" << "驾校考场001考台" << "初次申请";
    QTest::newRow("school") << "JiaXiao" << 0 << "C1C2C3C4" << "平安驾校考场007考台" << "初次申请";
}

void TestExamWindow::candidateData()
{
    QFETCH(QString, mode);
    QFETCH(int, bank);
    QFETCH(QString, carType);
    QFETCH(QString, room);
    QFETCH(QString, reason);
    ExamRun run(examSettings(QStringLiteral("1"), mode, {}, scheme1Keys,
                             QStringLiteral("[BaseSetJiaXiao]\r\nJiaXiaoJianCheng=平安驾校\r\nKaoTaiHao=007\r\n")),
                bank);
    TFormTest *w = run.exam();
    QCOMPARE(w->pnlTestNotice->lblLoginCarType->text(), carType);
    QCOMPARE(w->pnlTestMain->lblTestCarType->text(), carType);
    QCOMPARE(w->pnlTestNotice->lblLoginJiaXiaoKaoTai->text(), room);
    QCOMPARE(w->pnlTestMain->lblTestYuanYin->text(), reason);
    QCOMPARE(w->pnlTestMain->lblTestXingMing->text(), mode == QLatin1String("GeRen") ? QStringLiteral("张三") : QStringLiteral("学员"));
}

void TestExamWindow::accessibleControlsAndQuestion()
{
    ExamRun run(examSettings(QStringLiteral("1")), 5);
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    run.flow().jumpTo(46); // multiple choice: the check boxes show
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    QCOMPARE(w->pnlTestMain->answerButtons[0]->accessibleName(), QStringLiteral("A"));
    QVERIFY(w->pnlTestMain->checkBoxes[3]->accessibleName().startsWith(QStringLiteral("D.")));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w->pnlTestMain->redtTestContent);
    QVERIFY(iface && iface->textInterface());
    const QString read = iface->textInterface()->text(0, iface->textInterface()->characterCount());
    QVERIFY2(read.startsWith(QStringLiteral("46.")), qPrintable(read));
    QCOMPARE(read, run.session().item(46).testText.section(QLatin1Char('#'), 0, 0));
    run.flow().jumpTo(1);
    QCOMPARE(w->pnlTestMain->answerButtons[0]->accessibleName(), QStringLiteral("正确"));
}

namespace {

// Settings with one fixed scheme's nine keys and the given extra keys.
QString schemeSettings(int scheme, const QString &testMode, const QString &extras)
{
    QString nine;
    for (const auto &[command, value] : keyboard_schemes::fixedSchemeValues(scheme))
        nine += command + QLatin1Char('=') + value + QStringLiteral("\r\n");
    QString text = examSettings(testMode, QStringLiteral("GeRen"), {}, nine);
    const qsizetype from = text.indexOf(QStringLiteral("DiYiTi="));
    const qsizetype to = text.indexOf(QStringLiteral("QueRenJiaoJuan="));
    return text.replace(from, to - from, extras);
}

const QString oldExtras = QStringLiteral("DiYiTi=103|7\r\nDi41Ti=104|8\r\nZuiHouTi=105|9\r\nWeiDa=96|0\r\n");

} // namespace

void TestExamWindow::handInStoresOneExam()
{
    // 2012 mode, 50 questions, all right; the hand-in comes from the last question while the
    // learner's Enter (the confirm key) arrives twice more during any box that opens.
    ExamRun run(examSettings(QStringLiteral("0")), 3);
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    ExamSession &session = run.session();
    for (int n = 1; n <= 49; ++n) {
        session.choose(rightLetter(session.item(n)));
        session.previousOrNext(NavTarget::Next);
    }
    QCOMPARE(session.current(), 50);
    answer(w, true); // its automatic advance waits: the test's clock stands still
    run.dialogs.realBoxes = true;
    BoxDriver person(2);
    w->pnlTestMain->btnJiaoJuan->click();
    w->pnlKaoShiQueRen->btnSubmit->click();
    QTest::qWait(300); // keys still on their way
    QCOMPARE(exam_records::scores(run.ctx->db, QStringLiteral("DEF")), QList<int>{100});
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM Score")), 1);
    QCOMPARE(person.boxesSeen, 0); // no "已经是最后一题！" inside the hand-in
    QVERIFY(session.handedIn() && w->pnlXinXiTiShi->isVisible());
    QCOMPARE(session.item(50).daTiJieGuo, QStringLiteral("1")); // the answer on display counts
    QCOMPARE(session.current(), 50);
    // A confirmation that still arrives finds the exam handed in.
    w->btnSubmitClick();
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM Score")), 1);
}

void TestExamWindow::keysDuringAMessageBoxGoToTheBox()
{
    // Scheme 5: Enter is the hand-in key. While "已经是最后一题！" is open, Enter closes the box and
    // does nothing in the exam.
    ExamRun run(schemeSettings(5, QStringLiteral("1"), oldExtras), 3);
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    run.flow().jumpTo(50);
    run.dialogs.realBoxes = true;
    BoxDriver person(1);
    w->pnlTestMain->btnXiaTi->click();
    QTest::qWait(200);
    QCOMPARE(person.boxesSeen, 1);
    QVERIFY(!person.closedByHand); // the key closed it
    QVERIFY(!w->pnlKaoShiQueRen->isVisible());
    // Without a box the same key hands in as before.
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(w->pnlKaoShiQueRen->isVisible());
}

void TestExamWindow::keypadKeyDoesOneThing_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("keypadDigit");
    QTest::addColumn<QString>("answer"); // empty: the key hands in
    // The extra keys of older settings files lie on answer and hand-in keys of schemes 2–5.
    QTest::newRow("scheme 2, keypad 7: A, not the first question") << 2 << 7 << "A";
    QTest::newRow("scheme 2, keypad 0: hand in, not the first unanswered") << 2 << 0 << "";
    QTest::newRow("scheme 3, keypad 9: C, not the last question") << 3 << 9 << "C";
    QTest::newRow("scheme 4, keypad 8: B, not question 41") << 4 << 8 << "B";
    QTest::newRow("scheme 5, keypad 0: D, not the first unanswered") << 5 << 0 << "D";
}

void TestExamWindow::keypadKeyDoesOneThing()
{
    QFETCH(int, scheme);
    QFETCH(int, keypadDigit);
    QFETCH(QString, answer);
    ExamRun run(schemeSettings(scheme, QStringLiteral("1"), oldExtras));
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    ExamSession &session = run.session();
    run.flow().jumpTo(42); // a choice question; questions before it unanswered
    QTest::keyClick(w, Qt::Key(Qt::Key_0 + keypadDigit), Qt::KeypadModifier);
    QTest::qWait(50);
    QCOMPARE(session.current(), 42);
    if (answer.isEmpty()) {
        QVERIFY(w->pnlKaoShiQueRen->isVisible());
    } else {
        QCOMPARE(w->pnlTestMain->lblYourKey->text(), answer);
        QVERIFY(!w->pnlKaoShiQueRen->isVisible());
    }
}

void TestExamWindow::examModeRule_data()
{
    QTest::addColumn<QString>("line"); // the TestMode line of [TitleFunc]
    QTest::addColumn<bool>("newMode");
    QTest::newRow("missing") << "" << false;
    QTest::newRow("empty") << "TestMode=\r\n" << false;
    QTest::newRow("2") << "TestMode=2\r\n" << false;
    QTest::newRow("0") << "TestMode=0\r\n" << false;
    QTest::newRow("1") << "TestMode=1\r\n" << true;
}

void TestExamWindow::examModeRule()
{
    QFETCH(QString, line);
    QFETCH(bool, newMode);
    ExamRun run(examSettings(QStringLiteral("@")).replace(QStringLiteral("TestMode=@\r\n"), line));
    TFormTest *w = run.exam();
    QCOMPARE(w->pnlTestNotice->lblTestModeNow->text(),
             newMode ? QStringLiteral("（当前模式:【2013正式考试模式】答题后不可修改答案）")
                     : QStringLiteral("（当前模式:【2012年旧模式】答题后可修改答案）"));
    w->pnlTestNotice->btnEnter->click();
    // The commit rule: a wrong answer shows the tip in the 2013 mode and can be changed in 2012.
    answer(w, false); // the 2012 advance waits: the test's clock stands still
    w->pnlTestMain->btnXiaTi->click();
    QCOMPARE(w->pnlShowRightKey->isVisible(), newMode);
    if (newMode)
        w->btnErrorJiXuKaoShiClick();
    run.flow().jumpTo(1);
    QCOMPARE(w->pnlTestMain->answerButtons[0]->isEnabled(), !newMode);
}

void TestExamWindow::modeLinkSwitchesTheOpenExam()
{
    ExamRun run(examSettings(QStringLiteral("1")));
    run.set(QStringLiteral("System"), QStringLiteral("TipYinCangBtn"), QStringLiteral("0"));
    TFormTest *w = run.exam();
    QTest::mouseClick(w->pnlTestNotice->lbl13, Qt::LeftButton);
    TfrmSet *set = run.windows->set;
    QVERIFY(set->isVisible());
    QCOMPARE(set->pgcSet->currentWidget(), static_cast<QWidget *>(set->tsTitleFunc));
    // No balloon over the settings: the start window's hidden-spot tip stays off.
    QVERIFY(!run.windows->login->tmrShowSetBtnTip->isActive());
    QTest::qWait(50);
    QVERIFY(!run.windows->tipSetBtn->isVisible());
    set->tsTitleFunc->rbTestModeOld->click();
    QCOMPARE(w->pnlTestNotice->lblTestModeNow->text(), QStringLiteral("（当前模式:【2012年旧模式】答题后可修改答案）"));
    set->close();
    // The open exam follows the 2012 rule: no tip, answers can change and are black until the hand-in.
    w->pnlTestNotice->btnEnter->click();
    QVERIFY(!run.session().newTestMode());
    answer(w, false);
    QVERIFY(run.flow().autoAdvancePending()); // the 2012 advance
    run.elapse(350);
    QVERIFY(!w->pnlShowRightKey->isVisible());
    QCOMPARE(run.session().current(), 2);
    run.flow().jumpTo(1);
    QVERIFY(w->pnlTestMain->answerButtons[0]->isEnabled());
    QVERIFY(!answerIsRed(w, {0, 0}));
}

void TestExamWindow::subject4MultipleChoice()
{
    ExamRun run(examSettings(QStringLiteral("1")), 5);
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    ExamSession &session = run.session();
    ExamScreen *s = w->pnlTestMain;
    // 45: right, all its letters.
    run.flow().jumpTo(45);
    QCOMPARE(session.item(45).testType, MultiQuestion);
    answer(w, true);
    s->btnXiaTi->click();
    QCOMPARE(session.item(45).daTiJieGuo, QStringLiteral("1"));
    QVERIFY(!w->pnlShowRightKey->isVisible());
    // 46: A, D, A leaves D; made wrong where D is the key.
    QCOMPARE(session.current(), 46);
    for (int letter : {0, 3, 0})
        s->checkBoxes[letter]->click();
    QCOMPARE(s->lblYourKey->text(), QStringLiteral("D"));
    QVERIFY(!s->checkBoxes[0]->isChecked() && s->checkBoxes[3]->isChecked());
    if (exam_paper::displayKey(session.item(46).key) == QStringLiteral("D"))
        s->checkBoxes[1]->click();
    s->btnXiaTi->click();
    QCOMPARE(session.item(46).daTiJieGuo, QStringLiteral("0"));
    QVERIFY(w->pnlShowRightKey->isVisible());
    w->btnErrorJiXuKaoShiClick();
    // 47: one letter short of the key (or a wrong single letter) is wrong.
    const QString key47 = exam_paper::displayKey(session.item(47).key);
    const int first = key47.at(0).unicode() - 'A';
    s->answerButtons[key47.size() > 1 ? first : (first + 1) % 4]->click();
    s->btnXiaTi->click();
    QCOMPARE(session.item(47).daTiJieGuo, QStringLiteral("0"));
    w->btnErrorJiXuKaoShiClick();
    s->btnJiaoJuan->click();
    w->pnlKaoShiQueRen->btnSubmit->click();
    // One right multiple choice: 2 points; the two wrong ones in the notebook by their DuoXuan ids.
    QCOMPARE(exam_records::scores(run.ctx->db, QStringLiteral("WM")), QList<int>{2});
    for (int n : {46, 47})
        QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE UserName = 'WM' AND TestId = ?"),
                                   {session.item(n).testId.toLongLong()}),
                 1);
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE UserName = 'WM'")), 2);
}

void TestExamWindow::clockPanels()
{
    ExamRun run(examSettings(QStringLiteral("1")), 4); // HF: 30 minutes
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    ExamScreen *s = w->pnlTestMain;
    QCOMPARE(s->lblTestTime->text(), QStringLiteral("30:00"));
    while (s->lblTestTime->text() != QStringLiteral("05:00"))
        run.elapse(1000);
    QVERIFY(!s->pnl5MinTip->isVisible());
    run.elapse(1000); // five minutes left: the warning, centred on the exam screen
    QCOMPARE(s->lblTestTime->text(), QStringLiteral("04:59"));
    QTRY_VERIFY(s->pnl5MinTip->isVisible());
    QCOMPARE(s->pnl5MinTip->pos(), QPoint((s->width() - s->pnl5MinTip->width()) / 2, (s->height() - s->pnl5MinTip->height()) / 2));
    while (s->lblTestTime->text() != QStringLiteral("03:59"))
        run.elapse(1000);
    QVERIFY(!s->pnl5MinTip->isVisible()); // a minute later it goes by itself
    while (s->lblTestTime->text() != QStringLiteral("00:00"))
        run.elapse(1000);
    QVERIFY(!w->pnlKaoShiQueRen->isVisible());
    run.elapse(1000); // time is up: the confirmation, without "继续考试"
    QVERIFY(w->pnlKaoShiQueRen->isVisible());
    QVERIFY(!w->pnlKaoShiQueRen->btnContinue->isEnabled());
    QVERIFY(!s->isEnabled());
    QVERIFY(!run.session().clockRunning());
    QCOMPARE(s->lblTestTime->text(), QStringLiteral("00:00"));
    w->pnlKaoShiQueRen->btnSubmit->click();
    QVERIFY(w->pnlXinXiTiShi->isVisible());
    QVERIFY(w->pnlXinXiTiShi->mmoKaoShiJieGuoTiShi->toPlainText().startsWith(QStringLiteral("  很遗憾，您本次考试得0分，")));
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM Score")), 0);
}

void TestExamWindow::timeDrivesTheScreen()
{
    // The window's one timer forwards the time: on the system clock the 2012 advance moves on,
    // the clock counts and the result counts down by themselves.
    ExamRun run(examSettings(QStringLiteral("0")), 3, true, true);
    TFormTest *w = run.exam();
    w->pnlTestNotice->btnEnter->click();
    ExamScreen *s = w->pnlTestMain;
    QElapsedTimer elapsed;
    elapsed.start();
    answer(w, true);
    QTRY_COMPARE_WITH_TIMEOUT(run.session().current(), 2, 2000);
    QVERIFY2(elapsed.elapsed() >= 340, qPrintable(QString::number(elapsed.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(s->lblTestTime->text(), QStringLiteral("44:59"), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(s->lblTestTime->text(), QStringLiteral("44:58"), 3000);
    s->btnJiaoJuan->click();
    w->pnlKaoShiQueRen->btnSubmit->click();
    QCOMPARE(w->pnlXinXiTiShi->lblCloseTip->text(), QStringLiteral("页面将在10秒后自动关闭"));
    QTRY_COMPARE_WITH_TIMEOUT(w->pnlXinXiTiShi->lblCloseTip->text(), QStringLiteral("页面将在9秒后自动关闭"), 3000);
    const QString clock = s->lblTestTime->text();
    QTest::qWait(1200);
    QCOMPARE(s->lblTestTime->text(), clock); // stopped by the hand-in
    w->close();
    QCOMPARE(run.flow().msToNextEvent(), -1);
}

QTEST_MAIN(TestExamWindow)
#include "test_exam_window.moc"
