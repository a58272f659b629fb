/*
 * Drives the program's start window through Qt Test and checks what each start leaves behind. Each
 * private slot builds a fresh ProgramRun from a settings text and starts it, then inspects the
 * created windows, the program context, the database and the dialogs recorded in run.dialogs.
 * Except where a refused start-up is the case under test, run.start must return true before
 * run.windows is used. Answers to prompts are queued in run.dialogs before the action that asks
 * for them. The questions, inputs and messages shown are then read back from that same object.
 * Slots ending in _data supply table rows that their same-named slot reads with QFETCH.
 */
#include "admin_password.h"
#include "scramble.h"
#include "database.h"
#include "gbk.h"
#include "login_help_window.h"
#include "main_window.h"
#include "settings_window.h"
#include "start_window.h"
#include "tip_set_btn_window.h"
#include "tip_window.h"
#include "translations.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPointer>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

namespace {

// Settings shared by most tests: INI sections with CRLF line ends, personal mode (GeRen), the
// PassWord value that the password rows treat as no password, and area 11, which localChapter
// pairs with the province 河南.
const QString baseSettings = QStringLiteral("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n");


// Returns whatever the context database's count gives for the statement, with values bound to its
// ? placeholders in order, so the result reflects what the started program itself wrote.
int rows(ProgramRun &run, const QString &sql, const QVariantList &values = {})
{
    return run.ctx->db.count(sql, values);
}

} // namespace

// Each slot is run as a separate test case, and every ProgramRun inside a slot is destroyed when
// the slot returns.
class TestStartWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsAndCaptions();
    void startWindowControls();
    void unusableDatabaseStopsStartUp_data();
    void unusableDatabaseStopsStartUp();
    void moduleLayouts_data();
    void moduleLayouts();
    void localChapter_data();
    void localChapter();
    void chooseEachBank_data();
    void chooseEachBank();
    void secondChoiceAndSwitching();
    void pictureAndSubjectFourCaption();
    void bankWithoutPartsIsRefused();
    void passwordGates_data();
    void passwordGates();
    void maskedPromptOnRealInputBox();
    void legacyPasswordIsRewrittenAsHash();
    void tipsFollowTheirKeys();
    void scrollingText();
    void resolutionPromptOncePerInstallation_data();
    void resolutionPromptOncePerInstallation();
    void hotSpotAndSubjectFourTip();
    void notebookClearedAtStart();
    void autostartEntryFollowsSetting();
    void versionNoticeFromLocalServer();
    void bankChoiceIsAllOrNothing_data();
    void bankChoiceIsAllOrNothing();
    void unreadableSettingsUseDeclaredValues();
    void settingsFileReadOnceAtStart();
    void activationRefresh_data();
    void activationRefresh();
    void buttonBarActions();
    void exitPasswordAskedOnceThroughEventLoop();
    void legacyPasswordWrongAnswerRefused();
    void operableControlsHaveAccessibleNames();
    void practiceAndExamWindowsFreshPerRun();
    void standardButtonsInChinese();
};

// Test mode redirects QStandardPaths locations to test-only folders. This keeps anything written
// through them away from real user data, and it must be enabled before any ProgramRun starts.
void TestStartWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestStartWindow::windowsAndCaptions()
{
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    const AppWindows &w = *run.windows;
    // Pairs each created window with its expected title. The picture detail window must have an
    // empty title, and the QVERIFY in the loop fails first if any window was not created.
    const QList<QPair<QWidget *, QString>> expected{
        {reinterpret_cast<QWidget *>(w.login), QStringLiteral("欢迎使用Dravenko")},
        {reinterpret_cast<QWidget *>(w.test.get()), QStringLiteral("模拟考试")},
        {reinterpret_cast<QWidget *>(w.main.get()), QStringLiteral("Morlisset")},
        {reinterpret_cast<QWidget *>(w.set.get()), QStringLiteral("设置")},
        {reinterpret_cast<QWidget *>(w.loginHelp.get()), QStringLiteral("学车须知")},
        {reinterpret_cast<QWidget *>(w.review.get()), QStringLiteral("考题学习")},
        {reinterpret_cast<QWidget *>(w.tip.get()), QStringLiteral("设置按钮提示")},
        {reinterpret_cast<QWidget *>(w.tipSetBtn.get()), QStringLiteral("辅助设置按钮提示")},
        {reinterpret_cast<QWidget *>(w.showPicDetail.get()), QString()}};
    for (const auto &[window, caption] : expected) {
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), caption);
    }
    // The main window's named controls exist for the bank selection to fill.
    for (const char *name : {"pgc1", "lblKaoShiShuoMing", "edtStudyTimes", "edtSoftVol"})
        QVERIFY2(w.main->findChild<QWidget *>(QLatin1String(name)), name);
    // Before any bank is chosen, the main window's page control already holds exactly four tabs.
    QCOMPARE(w.main->pgc1->count(), 4);
}

void TestStartWindow::startWindowControls()
{
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    TFormLogin *login = run.windows->login;
    // Client size with no MoKuai key, which is the all-six-banks layout; moduleLayouts covers the
    // narrower layouts.
    QCOMPARE(login->size(), QSize(744, 334));
    // Each entry gives an object name, its geometry relative to its parent, and the text to
    // expect. An empty text skips the comparison for labels and group boxes.
    struct Control { const char *name; QRect rect; QString text; };
    const Control controls[] = {
        {"GroupBox1", QRect(27, 72, 697, 161), QStringLiteral("选择-题库类型")},
        {"ButtonC1C2C3C4", QRect(16, 104, 105, 33), QStringLiteral("C1 C2 C3 C4")},
        {"ButtonA1A3B1", QRect(128, 104, 105, 33), QStringLiteral("A1 A3 B1")},
        {"ButtonA2B2", QRect(240, 104, 105, 33), QStringLiteral("A2 B2")},
        {"ButtonDEF", QRect(352, 104, 105, 33), QStringLiteral("D E F")},
        {"ButtonHF", QRect(464, 104, 105, 33), QStringLiteral("恢复驾照")},
        {"ButtonWM", QRect(576, 104, 105, 33), QStringLiteral("科目四")},
        {"img1", QRect(8, 32, 105, 65), QString()},
        {"img6", QRect(576, 32, 105, 65), QString()},
        {"btnLoginHelp", QRect(16, 16, 73, 25), QStringLiteral("学车须知")},
        {"btnSet", QRect(104, 16, 73, 25), QStringLiteral("设置")},
        {"btnSetFenBianLv", QRect(216, 264, 75, 25), QStringLiteral("设置分辨率")},
        {"ButtonExit", QRect(632, 264, 75, 25), QStringLiteral("退出")},
        {"ButtonEnter", QRect(632, 32, 75, 25), QStringLiteral("进入")},
        {"pnlHideSet", QRect(712, 312, 25, 20), QString()},
        {"pnlButtonText", QRect(16, 12, 585, 33), QString()},
        {"Label1", QRect(181, 314, 390, 18), QStringLiteral("题库依据公安部令第162号、第163号（2022年4月1日起施行）。")},
    };
    for (const Control &c : controls) {
        QWidget *widget = login->findChild<QWidget *>(QLatin1String(c.name));
        QVERIFY2(widget, c.name);
        QCOMPARE(widget->geometry(), c.rect);
        // Push buttons are always compared, even against an empty text, while labels and group
        // boxes are compared only when a text is given.
        if (auto *b = qobject_cast<QPushButton *>(widget))
            QCOMPARE(b->text(), c.text);
        else if (auto *l = qobject_cast<QLabel *>(widget); l && !c.text.isEmpty())
            QCOMPARE(l->text(), c.text);
        else if (auto *g = qobject_cast<QGroupBox *>(widget); g && !c.text.isEmpty())
            QCOMPARE(g->title(), c.text);
    }
    // Tab reaches them for the keyboard; a click does not move the focus.
    for (const char *name : {"ButtonC1C2C3C4", "ButtonWM", "btnLoginHelp", "btnSet", "ButtonExit", "ButtonEnter"})
        QCOMPARE(login->findChild<QPushButton *>(QLatin1String(name))->focusPolicy(), Qt::TabFocus);
    // The enter button, the subject-four tip and the scrolling-text panel all begin hidden, while
    // the first bank picture already has a pixmap.
    QVERIFY(login->ButtonEnter->isHidden());
    QVERIFY(login->lblKM4Tip->isHidden());
    QVERIFY(login->pnlButtonText->isHidden());
    QVERIFY(!login->img[0]->pixmap().isNull());
    // The build's own version, year.month.day.
    QCOMPARE(login->lblSoftVol->text(), QStringLiteral("版本: %1 正式版").arg(QLatin1String(DRAVENKO_PROJECT_VERSION)));
    // Checks the shape apart from the build constant: a 20xx year, a month from 1 to 12 and a day
    // from 1 to 31, with no leading zeros. A malformed version constant therefore fails here even
    // though the comparison above it passes.
    QVERIFY(QRegularExpression(QStringLiteral("^版本: 20\\d\\d\\.(1[0-2]|[1-9])\\.([12]\\d|3[01]|[1-9]) 正式版$"))
                .match(login->lblSoftVol->text()).hasMatch());
    QVERIFY(login->lblSoftVol->text() != QStringLiteral("版本: 2014.1.1 正式版"));
    // The statement of the rules the bank follows fits its label.
    QVERIFY(login->Label1->sizeHint().width() <= login->Label1->width());
    // The version label uses RGB colour 0, 169, 218.
    QCOMPARE(login->lblSoftVol->palette().color(QPalette::WindowText), QColor(0, 169, 218));
    // The outer width is 8 more than the 744 client width, so the label is centred in 752.
    QCOMPARE(login->lblSoftVol->x(), (752 - login->lblSoftVol->width()) / 2); // the outer width
    // Expected intervals are in milliseconds. Right after start only tmrLoadingSet runs, at 80000
    // ms, and the other four wait for their trigger.
    const QList<QPair<QTimer *, int>> timers{{login->tmrScrollButtonText, 25}, {login->tmrShowTip, 10},
                                             {login->tmrShowSetBtnTip, 10}, {login->tmrShowCarTypeHelp, 500},
                                             {login->tmrLoadingSet, 80000}};
    for (const auto &[timer, interval] : timers) {
        QCOMPARE(timer->interval(), interval);
        QCOMPARE(timer->isActive(), timer == login->tmrLoadingSet);
    }
    // Without the marker picture the run is the standard edition and uses the database in the
    // program folder.
    QCOMPARE(run.ctx->edition, Edition::Standard);
    QCOMPARE(run.ctx->databasePath, run.folder.databasePath());

    // The diskless-workstation edition is told by a marker picture.
    ProgramRun wp(baseSettings);
    // The file is left empty, so only its presence at that path decides the edition.
    QFile marker(wp.folder.file(QStringLiteral("image/picture_663.jpg")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QVERIFY(wp.start());
    QCOMPARE(wp.ctx->edition, Edition::Workstation);
    QCOMPARE(wp.windows->login->lblSoftVol->text(), QStringLiteral("版本: %1 无盘站版").arg(QLatin1String(DRAVENKO_PROJECT_VERSION)));
}

void TestStartWindow::unusableDatabaseStopsStartUp_data()
{
    // An empty byte array means no database file is written at all. The 2048 'Z' bytes make a file
    // that exists but is not a database.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("找不到题库文件");
    QTest::newRow("not a database") << QByteArray(2048, 'Z') << QStringLiteral("不是题库文件");
}

void TestStartWindow::unusableDatabaseStopsStartUp()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // With false no bank is placed at the database path, which the missing row needs. The row's
    // bytes then decide what lies there.
    ProgramRun run(baseSettings, false);
    if (!bytes.isEmpty()) {
        QFile f(run.folder.databasePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // start must fail, yet the start window still exists and holds the error. The error names the
    // database path with the platform's native separators.
    QVERIFY(!run.start());
    const QString error = run.windows->login->startupError();
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(error.contains(QDir::toNativeSeparators(run.folder.databasePath())));
    QVERIFY(!run.windows->main); // no further window is created
}

void TestStartWindow::moduleLayouts_data()
{
    // Each row maps a MoKuai value to the client width, the x of each of the six pictures, the
    // group box width and the exit button's x. Both an empty value and an unknown value fall back
    // to the full 744 layout with all six banks.
    QTest::addColumn<QString>("moKuai");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<QList<int>>("pictureX"); // -1: hidden
    QTest::addColumn<int>("groupWidth");
    QTest::addColumn<int>("exitX");
    // XHKM shows the first four pictures at 150 px steps from 36 to 486. XHK shows three pictures
    // at 170 px steps from 66, and a single bank stands alone at 235.
    QTest::newRow("XHKM") << "XHKM" << 672 << QList<int>{36, 186, 336, 486, -1, -1} << 625 << 560;
    QTest::newRow("XHK") << "XHK" << 622 << QList<int>{66, 236, 406, -1, -1, -1} << 575 << 510;
    QTest::newRow("M") << "M" << 622 << QList<int>{-1, -1, -1, 235, -1, -1} << 575 << 510;
    QTest::newRow("F") << "F" << 622 << QList<int>{-1, -1, -1, -1, 235, -1} << 575 << 510;
    QTest::newRow("W") << "W" << 622 << QList<int>{-1, -1, -1, -1, -1, 235} << 575 << 510;
    QTest::newRow("absent") << "" << 744 << QList<int>{8, 128, 240, 352, 464, 576} << 697 << 632;
    QTest::newRow("other") << "XYZ" << 744 << QList<int>{8, 128, 240, 352, 464, 576} << 697 << 632;
}

void TestStartWindow::moduleLayouts()
{
    QFETCH(QString, moKuai);
    QFETCH(int, clientWidth);
    QFETCH(QList<int>, pictureX);
    QFETCH(int, groupWidth);
    QFETCH(int, exitX);
    // Only MoKuai varies here; PassWord and Area match baseSettings.
    ProgramRun run(QStringLiteral("[BaseSet]\r\nMoKuai=%1\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n").arg(moKuai));
    QVERIFY(run.start());
    TFormLogin *login = run.windows->login;
    QCOMPARE(login->width(), clientWidth);
    // A picture and its bank button share the same visibility, and hidden ones are not checked for
    // position.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(login->img[i]->isHidden(), pictureX[i] < 0);
        QCOMPARE(login->bankButton[i]->isHidden(), pictureX[i] < 0);
        if (pictureX[i] >= 0) {
            QCOMPARE(login->img[i]->x(), pictureX[i]);
            if (pictureX[i] != 8) // the design places the first button 8 right of its picture
                QCOMPARE(login->bankButton[i]->x(), pictureX[i]);
        }
    }
    QCOMPARE(login->GroupBox1->width(), groupWidth);
    QCOMPARE(login->grpSet->width(), groupWidth);
    // The text panel is 112 narrower than the group: in the full layout 697 − 112 = 585, the width
    // startWindowControls expects.
    QCOMPARE(login->pnlButtonText->width(), groupWidth - 112);
    QCOMPARE(login->ButtonExit->x(), exitX);
    // Centring uses the outer width, 8 more than the client width. For XHK, 622 + 8 = 630, and
    // (630 − 575) / 2 = 27, the same x as the full layout's (752 − 697) / 2.
    const int outer = clientWidth + 8;
    QCOMPARE(login->GroupBox1->x(), (outer - groupWidth) / 2);
    QCOMPARE(login->grpSet->x(), (outer - groupWidth) / 2);
    QCOMPARE(login->Label1->x(), (outer - 390) / 2);
}

void TestStartWindow::localChapter_data()
{
    // area is the System Area value, part the expected province name, and count the local question
    // count. enabled is the value expected in the C1C2C3C4, A1A3B1 and A2B2 columns of the local
    // Config row.
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("enabled");
    QTest::newRow("province with questions") << "11" << QStringLiteral("河南") << 1 << 5;
    // A province without questions, an absent key and a non-number all give a count of 0 and
    // disable the local row for the car banks.
    QTest::newRow("province without questions") << "28" << QStringLiteral("西藏") << 0 << 0;
    QTest::newRow("absent") << "" << QString() << 0 << 0;
    QTest::newRow("not a number") << "abc" << QString() << 0 << 0;
}

void TestStartWindow::localChapter()
{
    QFETCH(QString, area);
    QFETCH(QString, part);
    QFETCH(int, count);
    QFETCH(int, enabled);
    ProgramRun run(QStringLiteral("[BaseSet]\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=%1\r\n").arg(area));
    {
        // Another bank's column of the local row must stay as it was.
        Database db;
        // This Database goes out of scope before run.start, and the DEF value of 7 it writes must
        // survive the program's update of the local row.
        QVERIFY(db.open(run.folder.databasePath(), Edition::Standard));
        db.exec(QStringLiteral("UPDATE Config SET DEF = 7 WHERE AreaName = ?"), {QStringLiteral("地方")});
    }
    QVERIFY(run.start());
    QCOMPARE(run.ctx->localAreaName, part);
    QCOMPARE(run.ctx->localQuestionCount, count);
    // Reads the local row after start. PartName is the province plus 地方性法规, PartNumber equals the
    // local count, and Part holds the province name.
    QSqlQuery q = run.ctx->db.exec(
        QStringLiteral("SELECT PartName, PartNumber, Part, C1C2C3C4, A1A3B1, A2B2, DEF FROM Config WHERE AreaName = ?"),
        {QStringLiteral("地方")});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), part + QStringLiteral("地方性法规"));
    QCOMPARE(q.value(1).toInt(), count);
    QCOMPARE(q.value(2).toString(), part);
    QVERIFY2(!q.value(2).isNull(), "the part is stored as text, never NULL");
    QCOMPARE(q.value(3).toInt(), enabled);
    QCOMPARE(q.value(4).toInt(), enabled);
    QCOMPARE(q.value(5).toInt(), enabled);
    QCOMPARE(q.value(6).toInt(), 7);
}

void TestStartWindow::chooseEachBank_data()
{
    // button indexes bankButton and code is the bank code the context records. tabWidth is the
    // drawn width of the first tab, and pagesShown covers pages 0 to 2. exerciseRows is the number
    // of Exercise rows written for the choice.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<bool>("pagesShown");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("exerciseRows");
    // exam100 is the exam-terms tail shared by the three car banks, while the other three rows
    // spell out their own terms.
    const QString exam100 = QStringLiteral(" 考试题数:100题 考试时间:45分钟  每题1分，至少答对90题过关。");
    const QString allCars = QStringLiteral("说明：当前题库适用驾照类型:小型汽车（C1 C2 C3 C4）、客车（A1 A3 B1）、货车（A2 B2） 总题库数:");
    // C1C2C3C4 totals 7 questions, 6 general and 1 local, matching its 7 Exercise rows. A1A3B1
    // adds 1 special question for 8.
    QTest::newRow("C1C2C3C4") << 0 << "C1C2C3C4" << QStringLiteral("科目一 （C1 C2 C3 C4）") << 249 << true
        << QStringLiteral("说明：当前题库适用驾照类型:小型汽车（C1 C2 C3 C4） 总题库数:7题（通用题库6 地方题库1 ）。") + exam100 << 7;
    QTest::newRow("A1A3B1") << 1 << "A1A3B1" << QStringLiteral("科目一 （A1 A3 B1）") << 249 << true
        << QStringLiteral("说明：当前题库适用驾照类型:客车（A1 A3 B1） 总题库数:8题（通用题库6 专用题库1 地方题库1 ）。") + exam100 << 8;
    QTest::newRow("A2B2") << 2 << "A2B2" << QStringLiteral("科目一 （A2 B2）") << 249 << true
        << QStringLiteral("说明：当前题库适用驾照类型:货车（A2 B2） 总题库数:7题（通用题库6 地方题库1 ）。") + exam100 << 7;
    QTest::newRow("DEF") << 3 << "DEF" << QStringLiteral("科目一 （D E F）") << 249 << false
        << QStringLiteral("说明：当前题库适用驾照类型:摩托车（D E F） 总题库数:1题。 考试题数:50题 考试时间:30分钟  每题2分，至少答对45题过关。") << 1;
    QTest::newRow("HF") << 4 << "HF" << QStringLiteral("恢复驾照") << 249 << false
        << allCars + QStringLiteral("6题。 考试题数:50题 考试时间:30分钟  每题2分，至少答对45题过关。") << 4;
    QTest::newRow("WM") << 5 << "WM" << QStringLiteral("科目四 （安全文明驾驶）") << 300 << false
        << allCars + QStringLiteral("2题。 考试题数:50题 考试时间:45分钟  每题2分，至少答对45题过关。") << 2;
}

void TestStartWindow::chooseEachBank()
{
    QFETCH(int, button);
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(int, tabWidth);
    QFETCH(bool, pagesShown);
    QFETCH(QString, description);
    QFETCH(int, exerciseRows);
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    w.login->show();
    // A real mouse click on a shown window, so the button's handler runs just as it would for a
    // user.
    QTest::mouseClick(w.login->bankButton[button], Qt::LeftButton);
    QCOMPARE(run.ctx->currentBankCode, code);
    QVERIFY(run.windows->login->bankOpen());
    QVERIFY(w.main->isVisible());
    QCOMPARE(w.main->pgc1->tabText(0), caption);
    // This is the tab width as the tab bar draws it, not a width set on a widget; subject four is
    // wider at 300.
    QCOMPARE(w.main->pgc1->tabBar()->tabRect(0).width(), tabWidth); // as drawn
    for (int page = 0; page < 3; ++page)
        QCOMPARE(w.main->isPageVisible(page), pagesShown);
    QCOMPARE(w.main->lblKaoShiShuoMing->text(), description);
    // The two counts together show that every Exercise row belongs to the chosen bank.
    QCOMPARE(rows(run, QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE UserName = ?"), {code}), exerciseRows);
    QCOMPARE(rows(run, QStringLiteral("SELECT COUNT(*) FROM Exercise")), exerciseRows);
    // The first choice of a bank in a fresh run shows a study count of 1.
    QCOMPARE(w.main->edtStudyTimes->text(), QStringLiteral("1"));
    QVERIFY(run.dialogs.messages.isEmpty());
}

void TestStartWindow::secondChoiceAndSwitching()
{
    ProgramRun run(baseSettings);
    // chkKM3 set to 0 hides page 1 of the main window while pages 0 and 2 stay visible.
    run.set(QStringLiteral("TitleFunc"), QStringLiteral("chkKM3"), QStringLiteral("0"));
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    w.login->show();
    w.login->bankButton[0]->click();
    QCOMPARE(w.main->edtStudyTimes->text(), QStringLiteral("1"));
    QVERIFY(w.main->isPageVisible(0));
    QVERIFY(!w.main->isPageVisible(1)); // 科目三 switched off in the settings
    QVERIFY(w.main->isPageVisible(2));
    // Back at the start window after closing the main window: the same bank again.
    w.main->close();
    QVERIFY(!run.windows->login->bankOpen());
    QVERIFY(!run.ctx->db.isOpen()); // closed by the main window; reopened by the next statement
    w.login->bankButton[0]->click();
    // Choosing the same bank again raises the study count to 2. Exercise is refilled to the same 7
    // rows rather than doubled.
    QCOMPARE(w.main->edtStudyTimes->text(), QStringLiteral("2"));
    QCOMPARE(rows(run, QStringLiteral("SELECT COUNT(*) FROM Exercise")), 7);

    // Switching to DEF while the car bank's main window and an exam are open.
    reinterpret_cast<QWidget *>(w.test.get())->show();
    w.login->bankButton[3]->click();
    QCOMPARE(run.ctx->currentBankCode, QStringLiteral("DEF"));
    QVERIFY(w.main->isVisible());
    QVERIFY(!reinterpret_cast<QWidget *>(w.test.get())->isVisible());
    QCOMPARE(w.main->pgc1->tabText(0), QStringLiteral("科目一 （D E F）"));
    QCOMPARE(w.main->edtStudyTimes->text(), QStringLiteral("1"));
    // Only the DEF rows are counted, and they must number 1 after the switch.
    QCOMPARE(rows(run, QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE UserName = 'DEF'")), 1);

    // A main window hidden some other way must not make the press repeat itself.
    w.main->hide();
    // The press still reaches the HF bank and shows the main window again.
    w.login->bankButton[4]->click();
    QCOMPARE(run.ctx->currentBankCode, QStringLiteral("HF"));
    QVERIFY(w.main->isVisible());

    // Without an Account row the study-count box stays empty.
    run.ctx->db.exec(QStringLiteral("DELETE FROM Account WHERE UserName = 'WM'"));
    w.login->bankButton[5]->click();
    // With WM's Account row deleted, choosing WM leaves the study-count box empty instead of
    // showing a number.
    QCOMPARE(w.main->edtStudyTimes->text(), QString());
}

void TestStartWindow::pictureAndSubjectFourCaption()
{
    ProgramRun run(baseSettings);
    // KM4Title renames the subject-four button once FormActivate has run, and the same title leads
    // the main tab's caption.
    run.set(QStringLiteral("TitleFunc"), QStringLiteral("KM4Title"), QStringLiteral("安全文明驾驶考试"));
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    w.login->show();
    w.login->FormActivate();
    QCOMPARE(w.login->bankButton[5]->text(), QStringLiteral("安全文明驾驶考试"));
    // Clicking a picture chooses the same bank as its button: img[5] gives WM and img[1] gives
    // A1A3B1.
    QTest::mouseClick(w.login->img[5], Qt::LeftButton);
    QCOMPARE(run.ctx->currentBankCode, QStringLiteral("WM"));
    QCOMPARE(w.main->pgc1->tabText(0), QStringLiteral("安全文明驾驶考试 （安全文明驾驶）"));
    QTest::mouseClick(w.login->img[1], Qt::LeftButton);
    QCOMPARE(run.ctx->currentBankCode, QStringLiteral("A1A3B1"));
}

void TestStartWindow::bankWithoutPartsIsRefused()
{
    ProgramRun run(baseSettings);
    {
        Database db;
        QVERIFY(db.open(run.folder.databasePath(), Edition::Standard));
        // Setting HF to 0 in every Config row leaves the recovery bank with no parts before the
        // program starts.
        db.exec(QStringLiteral("UPDATE Config SET HF = 0"));
    }
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    w.login->show();
    w.login->bankButton[4]->click();
    // Exactly one message is shown, and it names 恢复驾照. No main window opens and no Exercise rows
    // are written.
    QCOMPARE(run.dialogs.messages.size(), 1);
    QVERIFY(run.dialogs.messages.first().text.contains(QStringLiteral("恢复驾照")));
    QVERIFY(!w.main->isVisible());
    QVERIFY(!run.windows->login->bankOpen());
    QCOMPARE(rows(run, QStringLiteral("SELECT COUNT(*) FROM Exercise")), 0);
    // The Times lookup for HF must also give 0, so no visit was recorded for the refused bank.
    QCOMPARE(rows(run, QStringLiteral("SELECT Times FROM Account WHERE UserName = 'HF'")), 0);
}

void TestStartWindow::passwordGates_data()
{
    QTest::addColumn<QString>("stored");      // "<absent>", "<unreadable>", "<hash>" or a raw value
    QTest::addColumn<bool>("protectedExit");
    QTest::addColumn<QString>("action");      // set, spot, exit, close
    QTest::addColumn<QString>("typed");       // "<cancel>" or the text typed
    QTest::addColumn<bool>("allowed");        // settings opened / program ends / close accepted
    QTest::addColumn<QString>("prompt");      // empty: no input box
    QTest::addColumn<bool>("masked");
    // The exit prompt text really ends with a doubled colon, and every prompt is compared exactly
    // as written.
    const QString adminPrompt = QStringLiteral("请输入管理员密码：    ");
    const QString spotPrompt = QStringLiteral("请输入口令：    ");
    const QString exitPrompt = QStringLiteral("请输入退出口令：：    ");
    // TnVsbA== is the stored value these rows treat as no password: the action goes ahead with no
    // input box at all.
    QTest::newRow("set: no password") << "TnVsbA==" << false << "set" << "" << true << "" << false;
    QTest::newRow("set: key absent") << "<absent>" << false << "set" << "" << false << "" << false;
    QTest::newRow("set: file unreadable") << "<unreadable>" << false << "set" << "" << false << "" << false;
    // The check is case-sensitive, so Secret is refused against secret; in the exit rows the
    // prefix secre is refused as well.
    QTest::newRow("set: right") << "<hash>" << false << "set" << "secret" << true << adminPrompt << true;
    QTest::newRow("set: wrong") << "<hash>" << false << "set" << "Secret" << false << adminPrompt << true;
    QTest::newRow("set: cancelled") << "<hash>" << false << "set" << "<cancel>" << false << adminPrompt << true;
    // A value that is not Base64, such as Faile, is not taken as a password either. No prompt
    // appears, yet the settings still stay closed.
    QTest::newRow("set: not Base64 is no password") << "Faile" << false << "set" << "Faile" << false << "" << false;
    QTest::newRow("spot: right") << "<hash>" << false << "spot" << "secret" << true << spotPrompt << false;
    QTest::newRow("spot: no password") << "TnVsbA==" << false << "spot" << "" << true << "" << false;
    // protectedExit sets both Mode=JiaXiao and ExitNeedPS=1, and without it exit and close need
    // nothing even when a hash is stored.
    QTest::newRow("exit: unprotected") << "<hash>" << false << "exit" << "" << true << "" << false;
    QTest::newRow("exit: right") << "<hash>" << true << "exit" << "secret" << true << exitPrompt << false;
    QTest::newRow("exit: wrong") << "<hash>" << true << "exit" << "secre" << false << exitPrompt << false;
    QTest::newRow("exit: no password") << "TnVsbA==" << true << "exit" << "" << true << "" << false;
    // With the key absent, a protected exit is refused while closing the window is accepted, and
    // neither case asks anything.
    QTest::newRow("exit: key absent") << "<absent>" << true << "exit" << "" << false << "" << false;
    QTest::newRow("close: unprotected") << "<hash>" << false << "close" << "" << true << "" << false;
    QTest::newRow("close: right") << "<hash>" << true << "close" << "secret" << true << exitPrompt << false;
    QTest::newRow("close: wrong") << "<hash>" << true << "close" << "x" << false << exitPrompt << false;
    QTest::newRow("close: key absent") << "<absent>" << true << "close" << "" << true << "" << false;
}

void TestStartWindow::passwordGates()
{
    QFETCH(QString, stored);
    QFETCH(bool, protectedExit);
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(bool, allowed);
    QFETCH(QString, prompt);
    QFETCH(bool, masked);

    QString settings = QStringLiteral("[BaseSet]\r\nMode=%1\r\nExitNeedPS=%2\r\n").arg(
        protectedExit ? QStringLiteral("JiaXiao") : QStringLiteral("GeRen"), protectedExit ? QStringLiteral("1") : QStringLiteral("0"));
    // For <hash> PassWord holds the admin_password hash of secret. <absent> writes no PassWord
    // key, and <unreadable> writes no file at all.
    if (stored == QLatin1String("<hash>"))
        settings += QStringLiteral("PassWord=") + admin_password::hash(QStringLiteral("secret")) + QStringLiteral("\r\n");
    else if (!stored.startsWith(QLatin1Char('<')))
        settings += QStringLiteral("PassWord=") + stored + QStringLiteral("\r\n");
    ProgramRun run(stored == QLatin1String("<unreadable>") ? QString() : settings);
    if (stored == QLatin1String("<unreadable>"))
        QVERIFY(QDir().mkpath(run.folder.settingsPath())); // a folder where the file should be
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    // For <cancel> no answer is queued, so the recorded input box gets nothing back.
    if (typed != QLatin1String("<cancel>"))
        run.dialogs.typed.enqueue(typed);
    w.login->show();
    // The spy counts programEndRequested. An exit succeeds when it fires once, and a close must
    // fire it exactly when the close is accepted.
    QSignalSpy ended(w.login, &TFormLogin::programEndRequested);

    bool result = false;
    if (action == QLatin1String("set")) {
        QTest::mouseClick(w.login->btnSet, Qt::LeftButton);
        result = w.set->isVisible();
    } else if (action == QLatin1String("spot")) {
        // The hidden spot reacts to a double-click, not to a single one.
        QTest::mouseDClick(w.login->pnlHideSet, Qt::LeftButton);
        result = w.set->isVisible();
    } else if (action == QLatin1String("exit")) {
        QTest::mouseClick(w.login->ButtonExit, Qt::LeftButton);
        result = ended.count() == 1;
    } else {
        result = w.login->close();
        QCOMPARE(ended.count(), result ? 1 : 0);
        QCOMPARE(w.login->isVisible(), !result);
    }
    QCOMPARE(result, allowed);
    // Every prompt is captioned 您是管理员吗？. Only the settings-button prompt masks its input; the spot
    // and exit prompts show plain text.
    if (prompt.isEmpty()) {
        QVERIFY(run.dialogs.inputs.isEmpty());
    } else {
        QCOMPARE(run.dialogs.inputs.size(), 1);
        QCOMPARE(run.dialogs.inputs.first().caption, QStringLiteral("您是管理员吗？"));
        QCOMPARE(run.dialogs.inputs.first().text, prompt);
        QCOMPARE(run.dialogs.inputs.first().masked, masked);
    }
    if (allowed && (action == QLatin1String("set") || action == QLatin1String("spot"))) {
        // The start window moves to the left edge and the settings window stands beside it.
        QCOMPARE(w.login->x(), 0);
        // The settings window's x equals the start window's frame width, so it stands right of the
        // whole frame.
        QCOMPARE(w.set->x(), w.login->frameGeometry().width());
    }
}

void TestStartWindow::maskedPromptOnRealInputBox()
{
    // pw is hashed and the box below is answered with wrong, so the settings must stay closed in
    // both passes.
    const QString settings = QStringLiteral("[BaseSet]\r\nPassWord=%1\r\n").arg(admin_password::hash(QStringLiteral("pw")));
    // The pass with false uses the settings button, and the pass with true uses the hidden spot.
    for (bool spot : {false, true}) {
        // Each pass builds its own folder, bank, settings and windows without ProgramRun, so
        // nothing carries over from one pass to the next.
        TempProgramFolder folder;
        folder.buildFixtureBank();
        folder.writeSettings(settings);
        ProgramContext ctx(folder.path());
        Dialogs dialogs; // the real input box
        Services services;
        AppWindows w(ctx, dialogs, services);
        QVERIFY(w.createAll());
        w.login->show();
        QString echo, ok, cancel, label;
        // Fires while the modal box runs its own event loop. It reads the echo mode, button texts
        // and label, then types wrong and accepts. If no modal box is active after 100 ms, the
        // strings stay empty and the comparisons below fail.
        QTimer::singleShot(100, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!box)
                return;
            echo = box->textEchoMode() == QLineEdit::Password ? QStringLiteral("masked") : QStringLiteral("clear");
            ok = box->okButtonText();
            cancel = box->cancelButtonText();
            label = box->labelText();
            box->setTextValue(QStringLiteral("wrong"));
            box->accept();
        });
        // Each call blocks until the input box is closed by the timer above.
        if (spot)
            w.login->pnlHideSetDblClick();
        else
            w.login->btnSetClick();
        QCOMPARE(echo, spot ? QStringLiteral("clear") : QStringLiteral("masked"));
        QCOMPARE(ok, QStringLiteral("确定"));
        QCOMPARE(cancel, QStringLiteral("取消"));
        QCOMPARE(label, spot ? QStringLiteral("请输入口令：    ") : QStringLiteral("请输入管理员密码：    "));
        QVERIFY(!w.set->isVisible());
    }
}

void TestStartWindow::legacyPasswordIsRewrittenAsHash()
{
    // An installation from before kept the password in Base64.
    const QString legacy = QString::fromLatin1(gbk::encode(QStringLiteral("驾校2014")).toBase64());
    ProgramRun run(QStringLiteral("[BaseSet]\r\nPassWord=%1\r\n").arg(legacy));
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    // Three answers for three prompts: the right legacy password, the same text checked against
    // the new hash, and finally a wrong one.
    run.dialogs.typed << QStringLiteral("驾校2014") << QStringLiteral("驾校2014") << QStringLiteral("wrong");
    w.login->btnSetClick();
    QVERIFY(w.set->isVisible());
    // After the first right answer the stored value is a pbkdf2-sha256 hash and no longer contains
    // the Base64 text.
    const QString stored = storedText(run.ctx->settings, keys::PassWord);
    QVERIFY2(stored.startsWith(QStringLiteral("pbkdf2-sha256$")), qPrintable(stored));
    QVERIFY(!stored.contains(legacy));
    w.set->hide();
    // The second prompt is checked against the new hash and passes, while the third gets the wrong
    // answer and is refused.
    w.login->btnSetClick();
    QVERIFY(w.set->isVisible());
    w.set->hide();
    w.login->btnSetClick();
    QVERIFY(!w.set->isVisible());
}

void TestStartWindow::tipsFollowTheirKeys()
{
    {
        ProgramRun run(baseSettings);
        // Each key set to 0 turns its tip on. TipSetBtn starts the settings-button tip, Help the
        // learner notice opened by tmrShowCarTypeHelp, and TipYinCangBtn the hidden-spot tip.
        run.set(QStringLiteral("System"), QStringLiteral("TipSetBtn"), QStringLiteral("0"))
            .set(QStringLiteral("System"), QStringLiteral("Help"), QStringLiteral("0"))
            .set(QStringLiteral("System"), QStringLiteral("TipYinCangBtn"), QStringLiteral("0"));
        QVERIFY(run.start());
        AppWindows &w = *run.windows;
        w.login->show();
        QVERIFY(w.login->tmrShowTip->isActive());
        QVERIFY(w.login->tmrShowCarTypeHelp->isActive());
        // The timer slot is called directly instead of waiting for the 10 ms interval.
        w.login->tmrShowTipTimer();
        QVERIFY(reinterpret_cast<QWidget *>(w.tip.get())->isVisible());
        const QRect frame = w.login->frameGeometry();
        // The tip stands 15 px right of btnSet's right edge at 104 + 73, and 8 px below the top of
        // grpSet, both measured from the frame.
        QCOMPARE(reinterpret_cast<QWidget *>(w.tip.get())->pos(),
                 QPoint(frame.left() + 104 + 73 + 15, frame.top() + w.login->grpSet->y() + 8));
        // tmrShowCarTypeHelp fires by itself after 500 ms, shows the learner notice, and is
        // inactive afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(reinterpret_cast<QWidget *>(w.loginHelp.get())->isVisible(), 2000);
        QVERIFY(!w.login->tmrShowCarTypeHelp->isActive());
        // Opening the settings ends the settings-button tip; the hidden-spot tip starts after it.
        w.login->btnSetClick();
        QVERIFY(!w.login->tmrShowTip->isActive());
        QVERIFY(!reinterpret_cast<QWidget *>(w.tip.get())->isVisible());
        QVERIFY(w.login->tmrShowSetBtnTip->isActive());
        w.login->tmrShowSetBtnTipTimer();
        QWidget *spotTip = reinterpret_cast<QWidget *>(w.tipSetBtn.get());
        QVERIFY(spotTip->isVisible());
        const QRect moved = w.login->frameGeometry(); // the settings moved the start window
        // The spot tip's right edge lies 7 px right of the spot's x of 712, and its top 18 px
        // above the spot's y of 312, taken from the moved frame.
        QCOMPARE(spotTip->pos(), QPoint(moved.left() + 712 - spotTip->width() + 7, moved.top() + 312 - 18));
        // While its tip is up, the hidden spot is drawn as a sunken panel.
        QCOMPARE(w.login->pnlHideSet->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    }
    {
        // Absent keys, or any other value than "0", show nothing.
        ProgramRun run(baseSettings);
        run.set(QStringLiteral("System"), QStringLiteral("TipSetBtn"), QStringLiteral("1"))
            .set(QStringLiteral("System"), QStringLiteral("TipYinCangBtn"), QStringLiteral("2"));
        QVERIFY(run.start());
        AppWindows &w = *run.windows;
        w.login->show();
        QVERIFY(!w.login->tmrShowTip->isActive());
        QVERIFY(!w.login->tmrShowCarTypeHelp->isActive());
        // An answer is queued in case btnSetClick asks for one; either way tmrShowSetBtnTip must
        // stay off.
        run.dialogs.typed << QStringLiteral("anything");
        w.login->btnSetClick();
        QVERIFY(!w.login->tmrShowSetBtnTip->isActive());
    }
}

void TestStartWindow::scrollingText()
{
    ProgramRun run(baseSettings);
    // A school shows its own text in place of the buttons.
    run.set(QStringLiteral("BaseSet"), QStringLiteral("Mode"), QStringLiteral("JiaXiao"))
        .set(QStringLiteral("TitleFunc"), QStringLiteral("SetBarShowText"), QStringLiteral("1"))
        .set(QStringLiteral("TitleFunc"), QStringLiteral("ScrollText"), QStringLiteral("欢迎参加驾校培训"));
    QVERIFY(run.start());
    TFormLogin *login = run.windows->login;
    login->show();
    QLabel *text = login->lblButtonText;
    // In school mode with SetBarShowText 1, the label carries the ScrollText value.
    QCOMPARE(text->text(), QStringLiteral("欢迎参加驾校培训"));
    // The text begins just past the panel, at the panel's x plus its width.
    QCOMPARE(text->x(), login->pnlButtonText->x() + login->pnlButtonText->width());
    const int start = text->x();
    // Two ticks move the text 2 px left, so each tick steps exactly 1 px.
    login->tmrScrollButtonTextTimer();
    login->tmrScrollButtonTextTimer();
    QCOMPARE(text->x(), start - 2);
    // With only 1 px still visible, the next tick moves the text fully out. It then jumps to x
    // equal to the panel's width.
    text->move(-text->width() + 1, text->y());
    login->tmrScrollButtonTextTimer();
    QCOMPARE(text->x(), login->pnlButtonText->width()); // re-enters from the right
}

void TestStartWindow::resolutionPromptOncePerInstallation_data()
{
    // An empty storedSWB means no SWB key. prompted says whether the one-time question appears at
    // the first showing. swbAfter is the SWB value read back, which also decides whether
    // btnSetFenBianLv is visible.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("storedSWB");
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<bool>("prompted");
    QTest::addColumn<QString>("swbAfter");

    // A screen under 768 in height sets SWB to 1 whether OK or cancel is chosen, and a stored 0
    // becomes 1 without a question. A large screen keeps SWB as stored.
    QTest::newRow("netbook, first start, OK") << QSize(1024, 600) << "" << true << true << "1";
    QTest::newRow("netbook, first start, cancel") << QSize(1024, 600) << "" << false << true << "1";
    QTest::newRow("netbook, SWB 0 becomes 1") << QSize(1024, 600) << "0" << true << false << "1";
    QTest::newRow("netbook, asked before") << QSize(1024, 600) << "1" << true << false << "1";
    QTest::newRow("large screen") << QSize(1280, 1024) << "" << true << false << "";
    QTest::newRow("large screen, button kept") << QSize(1280, 1024) << "1" << true << false << "1";
}

void TestStartWindow::resolutionPromptOncePerInstallation()
{
    QFETCH(QSize, screen);
    QFETCH(QString, storedSWB);
    QFETCH(bool, answerOk);
    QFETCH(bool, prompted);
    QFETCH(QString, swbAfter);

    // Formats the size as the prompt writes it, for example 1024X600.
    const QString size = QStringLiteral("%1X%2").arg(screen.width()).arg(screen.height());
    ProgramRun run(baseSettings);
    if (!storedSWB.isEmpty())
        run.set(QStringLiteral("BaseSet"), QStringLiteral("SWB"), storedSWB);
    // onScreen sets the screen size the program sees, and okAnswer sets how every recorded
    // question is answered.
    run.onScreen(screen);
    run.dialogs.okAnswer = answerOk;
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    w.login->show();
    QCOMPARE(run.dialogs.questions.size(), prompted ? 1 : 0);
    QCOMPARE(storedText(run.ctx->settings, keys::SWB), swbAfter);
    QCOMPARE(w.login->btnSetFenBianLv->isVisible(), swbAfter == QLatin1String("1"));
    if (prompted) {
        const QString text = run.dialogs.questions.first().text;
        QCOMPARE(run.dialogs.questions.first().caption, QStringLiteral("提示：设置分辨率"));
        QVERIFY2(text.startsWith(QStringLiteral("您当前系统的分辨率为:") + size + QStringLiteral(" 小于1024X768，分辨率太小，用户体验不好。\n")),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("\n\n本提示只显示1次，下次打开软件时将不再显示！")));
        // Answering OK records exactly one switch to 1024X768, while cancel records none.
        QCOMPARE(run.displayMode().changes, answerOk ? QList<QSize>{QSize(1024, 768)} : QList<QSize>{});
        // Shown again (as at the next start): no second prompt.
        w.login->hide();
        w.login->show();
        QCOMPARE(run.dialogs.questions.size(), 1);
    }
    // The button tests apply only where btnSetFenBianLv is visible.
    if (!w.login->btnSetFenBianLv->isVisible())
        return;
    // The button offers the other size; OK switches to it.
    run.displayMode().changes.clear();
    const int before = run.dialogs.questions.size();
    w.login->btnSetFenBianLvClick();
    QCOMPARE(run.dialogs.questions.size(), before + 1);
    // On a small screen the button offers 1024X768, and on a large one it offers 1024X600; the
    // large-screen text is compared in full.
    const bool small = screen.height() < 768;
    if (small) {
        QVERIFY(run.dialogs.questions.last().text.contains(QStringLiteral("需要切换到：1024X768（使用本软件时推荐使用此分辨率）吗？")));
    } else {
        QCOMPARE(run.dialogs.questions.last().text,
                 QStringLiteral("您当前系统的分辨率为：") + size + QStringLiteral("  （使用本软件时推荐分辨率至少：1024X768）\n需要切换到：1024X600吗？\n"
                                "切换到:1024X600 点【确定】 否则点【取消】\n\n（提示：一般上网本的默认分辨率是1024X600）"));
    }
    QCOMPARE(run.displayMode().changes,
             answerOk ? QList<QSize>{small ? QSize(1024, 768) : QSize(1024, 600)} : QList<QSize>{});
}

void TestStartWindow::hotSpotAndSubjectFourTip()
{
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    TFormLogin *login = run.windows->login;
    login->show();
    // FormMouseMove takes global coordinates, so the spot's centre is mapped from the start
    // window.
    const QPoint spot = login->mapToGlobal(login->pnlHideSet->geometry().center());
    login->FormMouseMove(spot);
    QCOMPARE(login->pnlHideSet->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    login->FormMouseMove(login->mapToGlobal(QPoint(5, 5)));
    // Moving away from the spot removes its frame entirely.
    QCOMPARE(login->pnlHideSet->frameShape(), QFrame::NoFrame);

    // Picture and button geometries are relative to GroupBox1, so they are mapped through it.
    login->FormMouseMove(login->GroupBox1->mapToGlobal(login->img[5]->geometry().center()));
    QVERIFY(login->lblKM4Tip->isVisible());
    // The tip stands 10 px in from GroupBox1's right edge.
    QCOMPARE(login->lblKM4Tip->x(), login->GroupBox1->width() - login->lblKM4Tip->width() - 10);
    login->FormMouseMove(login->GroupBox1->mapToGlobal(login->img[0]->geometry().center()));
    // Over any other bank's picture the tip is hidden again.
    QVERIFY(!login->lblKM4Tip->isVisible());
    login->FormMouseMove(login->GroupBox1->mapToGlobal(login->bankButton[5]->geometry().center()));
    QVERIFY(login->lblKM4Tip->isVisible());
    login->bankButton[3]->click(); // pressing a bank hides it
    QVERIFY(!login->lblKM4Tip->isVisible());

    // A custom subject-4 title: no explanation.
    run.ctx->settings.write(keys::KM4Title, QStringLiteral("科目四考试"));
    login->FormMouseMove(login->GroupBox1->mapToGlobal(login->img[5]->geometry().center()));
    QVERIFY(!login->lblKM4Tip->isVisible());
}

void TestStartWindow::notebookClearedAtStart()
{
    // With flag 1, NoteBook is emptied at the first showing across every bank. With flag 0, both
    // inserted rows remain.
    for (const QString &flag : {QStringLiteral("1"), QStringLiteral("0")}) {
        ProgramRun run(baseSettings);
        run.set(QStringLiteral("TitleFunc"), QStringLiteral("QingKongQiangHuaLianXi"), flag);
        {
            Database db;
            QVERIFY(db.open(run.folder.databasePath(), Edition::Standard));
            // Inserts one row each for two different banks before the program opens the file.
            db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (11, 'C1C2C3C4'), (41, 'DEF')"));
        }
        QVERIFY(run.start());
        run.windows->login->show();
        QCOMPARE(rows(run, QStringLiteral("SELECT COUNT(*) FROM NoteBook")), flag == QLatin1String("1") ? 0 : 2);
    }
}

void TestStartWindow::autostartEntryFollowsSetting()
{
    // The start window asks the desktop at every showing, from the stored setting.
    for (const bool on : {true, false}) {
        // The on pass stores AutoStart=1, and the off pass uses baseSettings, which has no
        // AutoStart key.
        ProgramRun run(on ? QStringLiteral("[BaseSet]\r\nAutoStart=1\r\nPassWord=TnVsbA==\r\n") : baseSettings);
        QVERIFY(run.start());
        run.windows->login->show();
        // Exactly one call per showing, carrying the stored value; a missing key gives false.
        QCOMPARE(run.autostart().calls, QList<bool>{on});
    }
}

void TestStartWindow::versionNoticeFromLocalServer()
{
    // A local TCP server answers each request with a fixed HTTP response that the program reads as
    // its software information file.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            // Content-Length is computed from the body so the client reads all of it. Connection:
            // close and the disconnect end the exchange.
            const QByteArray body = "Dravenko SoftVol {-2014.3.1-} -=";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
    ProgramRun run(baseSettings);
    // SoftInfoUrl points at the port the server actually listened on.
    run.set(QStringLiteral("System"), QStringLiteral("SoftInfoUrl"), QStringLiteral("http://127.0.0.1:%1/softinfo.txt").arg(server.serverPort()));
    QVERIFY(run.start());
    TFormLogin *login = run.windows->login;
    QVERIFY(login->tmrLoadingSet->isActive());
    // Calling the slot by hand starts the lookup and stops the timer. The reply arrives
    // asynchronously, so QTRY_COMPARE keeps the event loop running for up to 5 s.
    login->tmrLoadingSetTimer();
    QVERIFY(!login->tmrLoadingSet->isActive()); // once per run
    QTRY_COMPARE_WITH_TIMEOUT(run.ctx->latestVersion, QStringLiteral("2014.3.1"), 5000);
}

// Generates the main function that runs every private slot of TestStartWindow, including the ones
// defined below this line.
QTEST_MAIN(TestStartWindow)
void TestStartWindow::bankChoiceIsAllOrNothing_data()
{
    // Each row breaks the database after a good first choice, either by leaving HF without parts
    // or by removing the Account table that the visit count needs.
    QTest::addColumn<QString>("breakage");
    QTest::newRow("bank without parts") << "UPDATE Config SET HF = 0";
    QTest::newRow("visit count fails") << "DROP TABLE Account";
}

void TestStartWindow::bankChoiceIsAllOrNothing()
{
    QFETCH(QString, breakage);
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    w.login->show();
    w.login->bankButton[0]->click();
    QVERIFY(w.main->isVisible());
    // Saves the car bank's part filter before the database is broken.
    const QStringList carParts = run.ctx->bankPartFilter;
    // The breaking statement runs on the program's own connection while the main window is open.
    run.ctx->db.exec(breakage);

    w.login->bankButton[4]->click(); // 恢复驾照
    QCOMPARE(run.dialogs.messages.size(), 1);
    QVERIFY(!w.main->isVisible());
    QVERIFY(!run.windows->login->bankOpen());
    // The refused bank is not the current one; the selection is the last good one.
    QCOMPARE(run.ctx->currentBankCode, QStringLiteral("C1C2C3C4"));
    QCOMPARE(run.ctx->bankPartFilter, carParts);
    // The main window still shows the car bank's caption from the last good choice.
    QCOMPARE(w.main->pgc1->tabText(0), QStringLiteral("科目一 （C1 C2 C3 C4）"));
}

void TestStartWindow::unreadableSettingsUseDeclaredValues()
{
    // An empty settings text writes no file, and the folder made below sits at the settings path
    // so reading fails.
    ProgramRun run{QString()};
    QVERIFY(QDir().mkpath(run.folder.settingsPath())); // a folder where the file should be
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    // Question texts are unscrambled with the built-in key, not with the text "Faile".
    QCOMPARE(run.ctx->textKey(), QByteArray(DefaultTextKey));
    w.login->show();
    w.login->FormActivate();
    // The title and the subject-four button fall back to Dravenko and 科目四.
    QCOMPARE(w.login->lblSoftTitle->text(), QStringLiteral("Dravenko"));
    QCOMPARE(w.login->bankButton[5]->text(), QStringLiteral("科目四"));
    w.login->bankButton[5]->click();
    QCOMPARE(w.main->pgc1->tabText(0), QStringLiteral("科目四 （安全文明驾驶）"));
}

void TestStartWindow::settingsFileReadOnceAtStart()
{
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    run.windows->login->show();
    run.windows->login->bankButton[0]->click();
    // Starting, showing and choosing a bank together load the settings file only once.
    QCOMPARE(run.ctx->settings.file().loadCount(), 1);
    // A change by another program is seen at the next read.
    QTest::qWait(20);
    {
        // A second Settings object on the same path writes the title and is destroyed at the end
        // of the block, before the program reads again.
        Settings other(run.folder.settingsPath());
        QVERIFY(other.writeSetting(QStringLiteral("TitleFunc"), QStringLiteral("SoftTitle"), QStringLiteral("某某驾校")));
    }
    // The read after the outside change reloads the file once, bringing the count to 2.
    QCOMPARE(run.ctx->settings.text(keys::SoftTitle), QStringLiteral("某某驾校"));
    QCOMPARE(run.ctx->settings.file().loadCount(), 2);
}

void TestStartWindow::activationRefresh_data()
{
    // textBar is SetBarShowText, hideHelp is HideHelpBtn and hideSet is HideSetBtn. barOnTop says
    // whether pnlButtonText ends up as the last child of grpSet.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("textBar");
    QTest::addColumn<QString>("hideHelp");
    QTest::addColumn<QString>("hideSet");
    QTest::addColumn<bool>("barOnTop");
    QTest::addColumn<bool>("helpShown");
    QTest::addColumn<bool>("setShown");
    QTest::newRow("school, text bar") << "JiaXiao" << "1" << "1" << "1" << true << true << true;
    QTest::newRow("school, buttons") << "JiaXiao" << "0" << "0" << "0" << false << true << true;
    QTest::newRow("school, help hidden") << "JiaXiao" << "0" << "1" << "0" << false << false << true;
    QTest::newRow("school, set hidden") << "JiaXiao" << "" << "0" << "1" << false << true << false;
    // Personal mode keeps the buttons even with SetBarShowText 1, but it still honours both hide
    // keys; an empty hide value shows its button.
    QTest::newRow("personal ignores the text bar") << "GeRen" << "1" << "1" << "1" << false << false << false;
    QTest::newRow("personal, all shown") << "GeRen" << "1" << "0" << "" << false << true << true;
}

void TestStartWindow::activationRefresh()
{
    QFETCH(QString, mode);
    QFETCH(QString, textBar);
    QFETCH(QString, hideHelp);
    QFETCH(QString, hideSet);
    QFETCH(bool, barOnTop);
    QFETCH(bool, helpShown);
    QFETCH(bool, setShown);
    ProgramRun run(baseSettings);
    run.set(QStringLiteral("BaseSet"), QStringLiteral("Mode"), mode)
        .set(QStringLiteral("TitleFunc"), QStringLiteral("SetBarShowText"), textBar)
        .set(QStringLiteral("TitleFunc"), QStringLiteral("HideHelpBtn"), hideHelp)
        .set(QStringLiteral("TitleFunc"), QStringLiteral("HideSetBtn"), hideSet)
        .set(QStringLiteral("TitleFunc"), QStringLiteral("SoftTitle"), QStringLiteral("某某驾校理论培训"));
    QVERIFY(run.start());
    TFormLogin *login = run.windows->login;
    login->show();
    login->FormActivate();
    QCOMPARE(login->lblSoftTitle->text(), QStringLiteral("某某驾校理论培训"));
    // Qt keeps a widget's children in stacking order, so the last child is the one drawn on top.
    const QObjectList stack = login->grpSet->children();
    QCOMPARE(stack.last() == login->pnlButtonText, barOnTop);
    // With the text bar on top, button visibility is not checked.
    if (!barOnTop) {
        QCOMPARE(login->btnLoginHelp->isVisible(), helpShown);
        QCOMPARE(login->btnSet->isVisible(), setShown);
    }
    // A title changed in the settings shows at the next activation.
    QVERIFY(run.ctx->settings.write(keys::SoftTitle, QStringLiteral("新标题")));
    login->FormActivate();
    QCOMPARE(login->lblSoftTitle->text(), QStringLiteral("新标题"));
}

void TestStartWindow::buttonBarActions()
{
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    w.login->show();
    QTest::mouseClick(w.login->btnLoginHelp, Qt::LeftButton);
    QVERIFY(reinterpret_cast<QWidget *>(w.loginHelp.get())->isVisible());
    // A double-click at (650, 30) inside grpSet must leave it at 585 × 57.
    QTest::mouseDClick(w.login->grpSet, Qt::LeftButton, {}, QPoint(650, 30));
    QCOMPARE(w.login->grpSet->size(), QSize(585, 57));
}

void TestStartWindow::exitPasswordAskedOnceThroughEventLoop()
{
    ProgramRun run(QStringLiteral("[BaseSet]\r\nMode=JiaXiao\r\nExitNeedPS=1\r\nPassWord=%1\r\n")
                       .arg(admin_password::hash(QStringLiteral("secret"))));
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    // The right password, then a wrong one that a second question would get.
    run.dialogs.typed << QStringLiteral("secret") << QStringLiteral("wrong");
    // The connection is queued, so quit runs after the click handler returns; exec then ends with
    // 0.
    QObject::connect(w.login, &TFormLogin::programEndRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    w.login->show();
    // The click is posted for when exec runs, so the exit prompt is raised from inside the running
    // event loop.
    QTimer::singleShot(0, w.login->ButtonExit, &QPushButton::click);
    // The guard ends the loop with 2 after 5 s, so a hang fails the comparison instead of blocking
    // the test run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    guard.start(5000);
    const int result = QApplication::exec();
    QCOMPARE(result, 0);
    // Only one input box may appear, even though a second answer is waiting in the queue.
    QCOMPARE(run.dialogs.inputs.size(), 1);
    QVERIFY(!w.login->isVisible());
}

void TestStartWindow::legacyPasswordWrongAnswerRefused()
{
    const QString legacy = QString::fromLatin1(gbk::encode(QStringLiteral("驾校2014")).toBase64());
    ProgramRun run(QStringLiteral("[BaseSet]\r\nPassWord=%1\r\n").arg(legacy));
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    // A prefix of the legacy password is refused, and so is an unrelated answer.
    run.dialogs.typed << QStringLiteral("驾校") << QStringLiteral("anything");
    w.login->btnSetClick();
    QVERIFY(!w.set->isVisible());
    w.login->btnSetClick();
    QVERIFY(!w.set->isVisible());
    // Both refusals leave the stored legacy value as it was.
    QCOMPARE(storedText(run.ctx->settings, keys::PassWord), legacy); // unchanged until the right answer
}

void TestStartWindow::operableControlsHaveAccessibleNames()
{
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    const QList<QWidget *> windows{w.login, reinterpret_cast<QWidget *>(w.main.get()), reinterpret_cast<QWidget *>(w.set.get()),
                                   reinterpret_cast<QWidget *>(w.loginHelp.get()), reinterpret_cast<QWidget *>(w.tip.get()),
                                   reinterpret_cast<QWidget *>(w.tipSetBtn.get())};
    // Collects every unnamed control so that one failure reports them all together.
    QStringList unnamed;
    for (QWidget *window : windows) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            // Operable: buttons, boxes, edits, tabs, and pictures that act on a click.
            const bool operable = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                || qobject_cast<QTabBar *>(control) || control->cursor().shape() == Qt::PointingHandCursor
                || control == w.login->pnlHideSet;
            if (!operable)
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            // A control counts as unnamed when it has no accessible interface or a Name that is
            // blank after trimming. Each failure is reported as window.control(class).
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << window->objectName() + QLatin1Char('.') + control->objectName() + QLatin1Char('(')
                        + QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(')');
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    // A picture button is named for what it stands for.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.login->img[3])->text(QAccessible::Name), QStringLiteral("D E F"));
}

void TestStartWindow::practiceAndExamWindowsFreshPerRun()
{
    ProgramRun run(baseSettings);
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    // A QPointer becomes null once its object is destroyed, so these show whether the first
    // windows were deleted.
    QPointer<QWidget> firstPractice = reinterpret_cast<QWidget *>(w.review.get());
    QPointer<QWidget> firstExam = reinterpret_cast<QWidget *>(w.test.get());
    // Each call replaces the window held in AppWindows, and the previous one must be gone
    // afterwards.
    TFormReView *practice = w.newPracticeWindow();
    TFormTest *exam = w.newExamWindow();
    QVERIFY(firstPractice.isNull());
    QVERIFY(firstExam.isNull());
    // AppWindows now holds exactly the windows just returned.
    QCOMPARE(w.review, practice);
    QCOMPARE(w.test, exam);
    // Switching banks closes the newest ones.
    w.login->show();
    w.login->bankButton[0]->click();
    reinterpret_cast<QWidget *>(w.test.get())->show();
    w.login->bankButton[1]->click();
    // Choosing another bank hides the exam window created most recently.
    QVERIFY(!reinterpret_cast<QWidget *>(w.test.get())->isVisible());
}

void TestStartWindow::standardButtonsInChinese()
{
    // installChineseTranslation must return true, and the box is built only after it.
    QVERIFY(installChineseTranslation());
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("继续吗？"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    // Yes and No are compared by their first character only, so any trailing accelerator or suffix
    // goes unchecked.
    QCOMPARE(box.button(QMessageBox::Yes)->text().left(1), QStringLiteral("是"));
    QCOMPARE(box.button(QMessageBox::No)->text().left(1), QStringLiteral("否"));
}

#include "test_start_window.moc"
