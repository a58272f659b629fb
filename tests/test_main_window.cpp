// The main window: study modes and their question sets, chapter and topic lists, statistics,
// layout by screen and mode, study pages and the notice strip.
#include "exam_window.h"
#include "main_window.h"
#include "answer_buttons.h"
#include "function_panel.h"
#include "memory_states.h"
#include "question_repository.h"
#include "study_groups.h"
#include "practice_window.h"
#include "score_chart.h"
#include "selection_panel.h"
#include "base_settings_page.h"
#include "settings_window.h"
#include "start_window.h"
#include "study_statistics.h"
#include "text_helpers.h"
#include "window_fixture.h"

#include <QChart>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Settings text in INI form with CRLF line ends; Mode=GeRen selects personal mode, and MainRun
// uses it when a test passes no settings of its own.
const QString personal = QStringLiteral("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n");

// Stands in for the program's URL opener so tests can read which addresses a click would open,
// without starting a browser; every open reports success.
class RecordingUrls : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        // The address is kept in its QUrl::toString form, so webAddressOpensWithPrefix compares
        // the text as QUrl normalises it.
        opened << url.toString();
        return true;
    }
    QStringList opened;
};

// A run with the car bank chosen and the main window showing.
struct MainRun : ProgramRun
{
    // The screen size is applied before the program starts, so the main window's layout is
    // computed for it; the recording opener goes into services so the main window uses it.
    explicit MainRun(const QString &settings = personal, QSize screen = QSize(1280, 1024))
        : ProgramRun(settings)
    {
        onScreen(screen);
        services.urls = std::make_unique<RecordingUrls>();
    }
    // Starts the program, shows the login window and clicks bank button `bank`, where 0 is the car
    // bank. Returns false if start fails or if the click did not leave the main window visible.
    bool enter(int bank = 0)
    {
        if (!start())
            return false;
        windows->login->show();
        windows->login->bankButton[bank]->click();
        return main()->isVisible();
    }
    TFormMain *main() { return windows->main; }
    // Turns a practice set into question ids through a repository on this run's database, so tests
    // can compare sets as plain id lists.
    QList<int> rowsOf(const PracticeSet &set) { return QuestionRepository(ctx->db).idsOf(set); }
    // The static_cast relies on services.urls still holding the RecordingUrls object the
    // constructor installed.
    RecordingUrls &urls() { return static_cast<RecordingUrls &>(*services.urls); }
};

// Serves one reply to every connection on 127.0.0.1.
class PageServer : public QTcpServer
{
public:
    // Listens on any free local port, which url() then reads through serverPort(). The request is
    // never parsed: on the first readyRead the input is discarded, the fixed reply is written and
    // the connection is closed.
    explicit PageServer(QByteArray reply) : m_reply(std::move(reply))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued sockets, so the loop drains
            // all of them.
            while (QTcpSocket *s = nextPendingConnection()) {
                // The socket is the context object, so this connection goes away when the socket
                // is deleted.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write(m_reply);
                    s->disconnectFromHost();
                });
            }
        });
    }
    // The path is arbitrary, because the server answers every request with the same bytes.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/notice.html").arg(serverPort()); }

private:
    QByteArray m_reply;
};

// Builds a complete HTTP 200 reply whose title the test chooses. Content-Length is the byte size
// of the UTF-8 body, so the multi-byte characters are counted correctly. The body text is what
// noticeStrip looks for in the strip.
QByteArray page(const QByteArray &title)
{
    const QByteArray body = "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>考试安排已更新</body></html>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

// Each slot builds its own MainRun, so no test shares program state, settings or database rows
// with another.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void directModesHandOverTheirSets();
    void startingTwiceGivesAFreshWindow();
    void examButtonRestoresTheOpenExam();
    void noBankOpensNothing();
    void chapterListAndResume();
    void chapterWarnings();
    void topicListAndBadColumn();
    void statistics_data();
    void statistics();
    void schoolModeShowsTheSchool();
    void compactLayoutAndWindowState();
    void examDescriptionFitsThePage_data();
    void examDescriptionFitsThePage();
    void versionBoxes_data();
    void versionBoxes();
    void studyPages();
    void noticeStrip_data();
    void noticeStrip();
    void noticePageLoadsNothingItNames_data();
    void noticePageLoadsNothingItNames();
    void webAddressOpensWithPrefix();
    void noContextMenus();
    void modeButtonsHaveCaptions();
    void emptyNotebookOpensNoPractice();
    void notebookCountFollowsPractice();
    void statisticsWithoutRecords();
    void reviewModeAndItsFigures();
    void scoreChartLeavesNoChartBehind();
};

void TestMainWindow::initTestCase()
{
    // Test mode points QStandardPaths at test-only locations, so the runs never touch the user's
    // real files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestMainWindow::directModesHandOverTheirSets()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    // Notebook entries of this bank and of another one.
    run.ctx->db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (13, 'C1C2C3C4'), (21, 'C1C2C3C4'), (41, 'DEF')"));

    // The sequential mode's set is the reference: the random mode must give the same ids, and the
    // notebook mode must give a subset of them.
    main->btnShunXuLianXi->click();
    QCOMPARE(run.windows->review->practiceModeTag(), QStringLiteral("StudyPage"));
    const QList<int> sequential = run.rowsOf(run.windows->review->practiceSet());
    QCOMPARE(sequential, (QList<int>{11, 12, 13, 14, 21, 22, 61})); // the bank's parts, local chapter included

    // Up to 20 tries, because a shuffle of 7 rows reproduces the original order with a chance of 1
    // in 5040 per try. Every try, reordered or not, must still hold exactly the same ids.
    bool reordered = false;
    for (int i = 0; i < 20 && !reordered; ++i) {
        main->btnSuiJiLianXi->click();
        QCOMPARE(run.windows->review->practiceModeTag(), QStringLiteral("SuiJiPage"));
        QList<int> random = run.rowsOf(run.windows->review->practiceSet());
        reordered = random != sequential;
        std::sort(random.begin(), random.end());
        QCOMPARE(random, sequential); // the same rows
    }
    QVERIFY(reordered);

    main->btnQiangHuaLianXi->click();
    QCOMPARE(run.windows->review->practiceModeTag(), QStringLiteral("QiangHuaPage"));
    // Entry 41 belongs to bank DEF, so only 13 and 21 of this bank's rows are expected.
    QList<int> notebook = run.rowsOf(run.windows->review->practiceSet());
    std::sort(notebook.begin(), notebook.end());
    QCOMPARE(notebook, (QList<int>{13, 21}));
}

void TestMainWindow::startingTwiceGivesAFreshWindow()
{
    MainRun run;
    QVERIFY(run.enter());
    run.main()->btnShunXuLianXi->click();
    // The QPointer becomes null when the window object is deleted. This shows that a second click
    // on the same mode destroys the old practice window instead of reusing it.
    QPointer<TFormReView> first = run.windows->review;
    QVERIFY(first->isVisible());
    const PracticeSet set = first->practiceSet();
    run.main()->btnShunXuLianXi->click();
    QVERIFY(first.isNull());
    QVERIFY(run.windows->review->isVisible());
    // The new window gets an equal set, so restarting a mode repeats the same question set.
    QVERIFY(run.windows->review->practiceSet() == set);
}

void TestMainWindow::examButtonRestoresTheOpenExam()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    main->btnShunXuLianXi->click();
    main->btnMoNiKaoShi->click();
    QVERIFY(!run.windows->review->isVisible()); // the practice closes for the exam
    QPointer<TFormTest> exam = run.windows->test;
    QVERIFY(exam->isVisible());
    QVERIFY(main->examWindowOpen());
    // The exam window is minimised first, so the next click has to bring back this same window
    // instead of building a second one.
    exam->showMinimized();
    main->btnMoNiKaoShi->click();
    QCOMPARE(run.windows->test, exam.data()); // no second exam window
    QVERIFY(!(exam->windowState() & Qt::WindowMinimized));
    // After the exam is closed, examWindowOpen turns false, and the next click replaces the old
    // object: the QPointer goes null and a new visible window is stored.
    exam->close();
    QVERIFY(!main->examWindowOpen());
    main->btnMoNiKaoShi->click();
    QVERIFY(exam.isNull());
    QVERIFY(run.windows->test->isVisible());
}

void TestMainWindow::noBankOpensNothing()
{
    MainRun run;
    // start() runs without choosing a bank, so every mode button must refuse. Four clicks must
    // give four messages, leave the practice window object unchanged and open no exam.
    QVERIFY(run.start());
    TFormMain *main = run.main();
    main->show();
    QPointer<TFormReView> practice = run.windows->review;
    for (QPushButton *button : {main->btnShunXuLianXi, main->btnSuiJiLianXi, main->btnQiangHuaLianXi, main->btnMoNiKaoShi})
        button->click();
    QCOMPARE(run.dialogs.messages.size(), 4);
    QVERIFY(run.dialogs.messages.first().text.contains(QStringLiteral("选择题库")));
    QCOMPARE(run.windows->review, practice.data());
    QVERIFY(!main->examWindowOpen());
    // After all four clicks the tag reads QiangHuaPage, the third button's tag, so the exam button
    // leaves the tag as it was.
    QCOMPARE(main->PracticeModeTag, QStringLiteral("QiangHuaPage"));
}

void TestMainWindow::chapterListAndResume()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    SelectionPanel *panel = main->pnlSelectTestItem;
    main->btnZhangJieLianXi->click();
    QVERIFY(panel->isVisible());
    QCOMPARE(main->PracticeModeTag, QStringLiteral("ZhangJiePage"));
    QStringList names;
    for (int i = 0; i < panel->lstZhangJie->count(); ++i)
        names << panel->lstZhangJie->item(i)->text();
    // The counts 1 + 4 + 2 add up to the bank's 7 questions. Entry 0 is the local chapter, so
    // indices 1 and 2 are the two general chapters.
    QCOMPARE(names, (QStringList{QStringLiteral("河南地方性法规(1题)"), QStringLiteral("第一章 驾驶证(4题)"),
                                 QStringLiteral("第二章 通行规定(2题)")}));

    // Two chapters in order: the key is their parts joined by "-", the position starts at 1.
    panel->lstZhangJieClick(1);
    panel->lstZhangJieClick(2);
    // Starting in order stores the chapter key and position 1. The set holds only the two
    // chapters' rows, which leaves out 61, the local chapter's row.
    panel->btnZhangJieShunXu->click();
    const QString section = QStringLiteral("ZhangJiePage");
    QCOMPARE(storedText(run.ctx->settings, section, QStringLiteral("ZhangJie")), QStringLiteral("通用1-通用2"));
    QCOMPARE(storedText(run.ctx->settings, section, QStringLiteral("C1C2C3C4Process")), QStringLiteral("1"));
    QCOMPARE(run.rowsOf(run.windows->review->practiceSet()), (QList<int>{11, 12, 13, 14, 21, 22}));
    QVERIFY(!panel->isVisible());

    // The same chapters again resume; the random button always starts over.
    storeText(run.ctx->settings, section, QStringLiteral("C1C2C3C4Process"), QStringLiteral("5"));
    main->btnZhangJieLianXi->click();
    panel->lstZhangJieClick(1);
    panel->lstZhangJieClick(2);
    panel->btnZhangJieShunXu->click();
    QCOMPARE(storedText(run.ctx->settings, section, QStringLiteral("C1C2C3C4Process")), QStringLiteral("5"));
    main->btnZhangJieLianXi->click();
    // Select-all also ticks entry 0. The random button then stores all three parts as the key and
    // resets the position to 1, even though the position stood at 5.
    panel->chkSelectAll->click();
    QCOMPARE(panel->lstZhangJie->item(0)->checkState(), Qt::Checked);
    panel->btnZhangJieSuiJi->click();
    QCOMPARE(storedText(run.ctx->settings, section, QStringLiteral("ZhangJie")), QStringLiteral("河南-通用1-通用2"));
    QCOMPARE(storedText(run.ctx->settings, section, QStringLiteral("C1C2C3C4Process")), QStringLiteral("1"));
}

void TestMainWindow::chapterWarnings()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    main->btnShunXuLianXi->click();
    QPointer<TFormReView> showing = run.windows->review;
    main->btnZhangJieLianXi->click();
    // The open practice window is closed before the missing selection is reported. The window
    // object is kept, only hidden.
    main->pnlSelectTestItem->btnZhangJieShunXu->click();
    QCOMPARE(run.dialogs.messages.size(), 1);
    QCOMPARE(run.dialogs.messages.last().caption, QStringLiteral("提示：未选择章节"));
    QCOMPARE(run.dialogs.messages.last().text, QStringLiteral("至少要选择一个章节!"));
    QVERIFY(!showing->isVisible()); // closed all the same
    QCOMPARE(run.windows->review, showing.data());

    // An empty list (a bank without chapters in Config).
    main->pnlSelectTestItem->setEntries({});
    main->pnlSelectTestItem->btnZhangJieSuiJi->click();
    QCOMPARE(run.dialogs.messages.last().text, QStringLiteral("至少要选择一个章节才能开始学习!"));
}

void TestMainWindow::topicListAndBadColumn()
{
    MainRun run;
    QVERIFY(run.enter());
    // Row 7 puts an SQL expression in the field name and row 8 names a column that does not exist.
    // Both must be reported together in one message while the working topics are still listed.
    run.ctx->db.exec(QStringLiteral("INSERT INTO ZhuanXiangConfig (id, ZiDuan, MingCheng) VALUES (7, 'Part = Part OR 1', '坏专项'), (8, 'NoSuchColumn', '无此列')"));
    TFormMain *main = run.main();
    SelectionPanel *panel = main->pnlSelectTestItem;
    main->btnZhuanXiangClick();
    QStringList names;
    for (int i = 0; i < panel->lstZhangJie->count(); ++i)
        names << panel->lstZhangJie->item(i)->text();
    // Topics without questions of the bank (多选题 here) are not listed.
    QCOMPARE(names, (QStringList{QStringLiteral("选择题(3题)"), QStringLiteral("判断题(4题)"), QStringLiteral("判断-选正确的题(3题)"),
                                 QStringLiteral("判断-选错误的题(1题)"), QStringLiteral("图片题(1题)"), QStringLiteral("非图片题(5题)"),
                                 QStringLiteral("视频题(1题)"), QStringLiteral("交通标志(1题)"), QStringLiteral("记分规则(2题)")}));
    // One message covers both bad rows, so a failing topic does not stop the list from being
    // built.
    QCOMPARE(run.dialogs.messages.size(), 1);
    QVERIFY(run.dialogs.messages.first().text.contains(QStringLiteral("Part = Part OR 1")));
    QVERIFY(run.dialogs.messages.first().text.contains(QStringLiteral("NoSuchColumn")));

    // Position 4 is stored with no matching selection, and after the start it reads 1 again, so a
    // new topic selection does not resume.
    storeText(run.ctx->settings, QStringLiteral("ZhuanXiangPage"), QStringLiteral("C1C2C3C4Process"), QStringLiteral("4"));
    panel->lstZhangJieClick(4); // 图片题
    panel->lstZhangJieClick(8); // 记分规则
    panel->btnZhangJieShunXu->click();
    // 图片题 gives 1 row and 记分规则 gives 2. The expected set is their 3 rows, sorted by id.
    QCOMPARE(run.rowsOf(run.windows->review->practiceSet()), (QList<int>{11, 13, 14}));
    QCOMPARE(storedText(run.ctx->settings, QStringLiteral("ZhuanXiangPage"), QStringLiteral("C1C2C3C4Process")), QStringLiteral("1"));
}

// Each row gives the settings, how many of the bank's 7 questions are marked done, the mock exam
// scores in order, the shown progress and average, the pass line on the chart and the second tip
// line.
void TestMainWindow::statistics_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("done");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("average");
    QTest::addColumn<int>("passLine");
    QTest::addColumn<QString>("tip");
    const QString school = QStringLiteral("[BaseSet]\r\nMode=JiaXiao\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n[TitleFunc]\r\n");
    QTest::newRow("fresh") << personal << 0 << QList<int>{} << "0 %" << "0" << 95
                           << QStringLiteral("您刚刚开始学习，请开始您的学习吧。您还没有进行模拟考试。");
    // 4/7 = 57.1% is shown as "57 %". (96 + 88 + 100) / 3 = 94.67 is shown as 94, so the average
    // is cut off, not rounded. Personal mode uses a pass line of 95.
    QTest::newRow("three scores") << personal << 4 << QList<int>{96, 88, 100} << "57 %" << "94" << 95
                                  << QStringLiteral("您还有将近43% 没有学呢，先把没学的都学完吧。您的成绩不错，但是想100%过关，还需要记录努力噢，争取达到95分噢");
    // In formal mode the pass line is 90 even though JiGeXian says 70. 7/7 gives 100%, and (90 +
    // 89) / 2 = 89.5 is shown as 89.
    QTest::newRow("school, formal line") << school + QStringLiteral("JiGeXianMode=rbZhengShiKaoShi\r\nJiGeXian=70\r\n") << 7
                                         << QList<int>{90, 89} << "100 %" << "89" << 90
                                         << QStringLiteral("您还有0% 还没有学呢，把剩下的一点学完吧。您的成绩一般，还需加强学习噢。加油吧！");
    // In custom mode JiGeXian=70 is used. 1/7 gives 14% and (70 + 69) / 2 = 69.5 gives 69.
    QTest::newRow("school, own line") << school + QStringLiteral("JiGeXianMode=rbZiDingYi\r\nJiGeXian=70\r\n") << 1
                                      << QList<int>{70, 69} << "14 %" << "69" << 70
                                      << QStringLiteral("您还有一大半没有学呢，您把这86% 没有学的都学会再模拟考试吧。您的成绩很差，基本相当于没学，这样肯定过不了关噢。还是把题目先学学吧。");
}

void TestMainWindow::statistics()
{
    QFETCH(QString, settings);
    QFETCH(int, done);
    QFETCH(QList<int>, scores);
    QFETCH(QString, progress);
    QFETCH(QString, average);
    QFETCH(int, passLine);
    QFETCH(QString, tip);
    MainRun run(settings);
    QVERIFY(run.enter());
    // Marks the first `done` exercise rows of this bank, in TestId order, with Done = -1. The
    // bound LIMIT controls how many count as studied.
    run.ctx->db.exec(QStringLiteral("UPDATE Exercise SET Done = -1 WHERE UserName = 'C1C2C3C4' AND TestId IN "
                                    "(SELECT TestId FROM Exercise WHERE UserName = 'C1C2C3C4' ORDER BY TestId LIMIT ?)"),
                     {done});
    // Class takes the position i, and the chart loop below expects score i in bar i + 1.
    for (int i = 0; i < scores.size(); ++i)
        run.ctx->db.exec(QStringLiteral("INSERT INTO Score (Class, Score, Part) VALUES (?, ?, 'C1C2C3C4')"), {i, scores[i]});
    // A score stored under another bank must change neither the average nor any bar.
    run.ctx->db.exec(QStringLiteral("INSERT INTO Score (Class, Score, Part) VALUES (0, 12, 'DEF')")); // another bank
    TFormMain *main = run.main();
    main->refreshStatistics();
    QCOMPARE(main->edtStudyProcess->text(), progress == QLatin1String("0 %") ? QStringLiteral("0 %") : progress);
    QCOMPARE(main->edtAveScore->text(), average);
    const QStringList lines = main->mmoStudyTips->toPlainText().split(QLatin1Char('\n'));
    // The first tip line always gives the studied count and the 7 - done remaining ones. The
    // second line depends on the row.
    QCOMPARE(lines.first(), QStringLiteral("您已学习题目数:%1,还有%2题没有学习。").arg(done).arg(7 - done));
    QCOMPARE(lines.value(1), tip);
    ScoreChart *chart = main->chtStudyHistory;
    QVERIFY(chart->isVisible());
    QCOMPARE(chart->passLineTitle(), QStringLiteral("及格线:%1").arg(passLine));
    QCOMPARE(chart->passLineValue(), passLine);
    // Bars 0 to 10 are checked. Bar 0 and every bar past the last score must be 0.
    for (int i = 0; i <= 10; ++i) {
        const int value = i >= 1 && i <= scores.size() ? scores[i - 1] : 0;
        QCOMPARE(chart->barValue(i), value);
        // A bar is green at or above the line and red below it. For example, 70 against a line of
        // 70 is green, while 69 is red.
        QCOMPARE(chart->barColor(i), value >= passLine ? QColor(0, 128, 0) : QColor(Qt::red)); // equal is green
    }
}

void TestMainWindow::schoolModeShowsTheSchool()
{
    // JianJie holds <br> and <nbsp> markers, which must become a line break and a space. The
    // contact and address values follow as lines of their own.
    MainRun run(QStringLiteral("[BaseSet]\r\nMode=JiaXiao\r\nPassWord=TnVsbA==\r\n[TitleFunc]\r\nShowJiaXiaoInfo=1\r\n"
                               "[BaseSetJiaXiao]\r\nJiaXiaoQuanCheng=平安驾校\r\nWangZhi=www.pingan.cn\r\n"
                               "JianJie=第一行<br>第二<nbsp>行\r\nLianXiFangShi=电话：123\r\nDiZhi=人民路1号\r\n"));
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    QCOMPARE(main->windowTitle(), QStringLiteral("欢迎您到平安驾校学习"));
    QCOMPARE(main->lblJiaXiaoWangZhi->text(), QStringLiteral("www.pingan.cn"));
    QCOMPARE(main->lblBanQuanXinXi->text(), QStringLiteral("平安驾校"));
    QVERIFY(main->grpJiaXiaoMoShi->isVisible());
    QVERIFY(!main->grpXueXiTongJiXinXi->isVisible());
    // The intro together with its two added lines makes 4 lines, and the vertical scroll bar stays
    // off.
    QCOMPARE(main->mmoJiaXiaoJianJie->toPlainText(), QStringLiteral("第一行\n第二 行\n电话：123\n人民路1号"));
    QCOMPARE(main->mmoJiaXiaoJianJie->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(main->lblJiaXiaoQuanCheng->text(), QStringLiteral("平安驾校"));

    // 13 intro lines plus the contact and address lines make 15. Hiding and showing the window
    // again makes it read the settings anew.
    run.ctx->settings.write(keys::JiaXiaoJianJie, QStringLiteral("1<br>2<br>3<br>4<br>5<br>6<br>7<br>8<br>9<br>10<br>11<br>12<br>13"));
    main->hide();
    main->show();
    QCOMPARE(main->mmoJiaXiaoJianJie->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn); // 15 lines
}

void TestMainWindow::compactLayoutAndWindowState()
{
    {
        MainRun run(personal, QSize(1024, 600));
        QVERIFY(run.enter());
        TFormMain *main = run.main();
        QCOMPARE(main->height(), 570);
        QCOMPARE(main->pgc1->geometry(), QRect(10, 35, 1000, 483));
        QCOMPARE(main->lblBanQuanXinXi->y(), 35 + 483 + 15);
        QCOMPARE(main->lblJiaXiaoWangZhi->y(), 35 + 483);
        QCOMPARE(main->chtStudyHistory->height(), 263);
    }
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    QCOMPARE(main->size(), QSize(1020, 741));
    QCOMPARE(main->lblJiaXiaoWangZhi->y(), 56 + 600 + 20);
    QCOMPARE(main->lblBanQuanXinXi->y(), 56 + 600 + 20 + 13);
    main->resize(800, 500);
    // Width and height each stay at their minimum, 1020 and 600, so the window never gets smaller
    // than that.
    QCOMPARE(main->size(), QSize(1020, 600)); // never smaller
    main->showMaximized();
    // The maximised state is written to the settings as soon as it changes: "1" when maximised and
    // "0" after showNormal.
    QCOMPARE(storedText(run.ctx->settings, keys::MainMaxWindow), QStringLiteral("1"));
    main->showNormal();
    QCOMPARE(storedText(run.ctx->settings, keys::MainMaxWindow), QStringLiteral("0"));
    run.ctx->settings.write(keys::MainMaxWindow, QStringLiteral("1"));
    main->hide();
    main->show();
    // With "1" stored, showing the window again maximises it. QTRY waits because the window state
    // may change only after events have been processed.
    QTRY_VERIFY(main->isMaximized());
}

void TestMainWindow::examDescriptionFitsThePage_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("1280x1024") << QSize(1280, 1024);
}

void TestMainWindow::examDescriptionFitsThePage()
{
    QFETCH(QSize, screen);
    MainRun run(personal, screen);
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    QLabel *description = main->lblKaoShiShuoMing;
    QVERIFY(description->isVisible());
    // The car bank's description takes two lines; both are inside the label and the label
    // inside the visible page, clear of the notice strip.
    QVERIFY(description->text().size() > 60);
    // The needed height must be more than one and a half text lines, which means the text wraps to
    // at least two lines. It must also fit the label's own height, so nothing is cut off.
    QVERIFY(description->heightForWidth(description->width()) > description->fontMetrics().height() * 3 / 2);
    QVERIFY2(description->heightForWidth(description->width()) <= description->height(),
             qPrintable(QStringLiteral("needs %1, has %2").arg(description->heightForWidth(description->width())).arg(description->height())));
    QVERIFY(description->parentWidget()->rect().contains(description->geometry()));
    QWidget *page = main->pgc1->currentWidget();
    // Mapping the label's corner onto the current page checks that the whole label lies inside the
    // visible page, not only inside its direct parent.
    const QRect onPage(description->mapTo(page, QPoint(0, 0)), description->size());
    QVERIFY2(page->rect().contains(onPage), qPrintable(QStringLiteral("label bottom %1, page height %2").arg(onPage.bottom()).arg(page->height())));
    QVERIFY(!description->geometry().intersects(main->pnlTip->geometry()));
    // The statistics group's rectangle is shifted by pnlLogo's position before the overlap test,
    // so both rectangles are compared in the same coordinates.
    QVERIFY(!description->geometry().intersects(main->grpXueXiTongJiXinXi->geometry().translated(main->pnlLogo->pos())));
}

void TestMainWindow::versionBoxes_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("shown");
    // Against the program's version 2026.12.13: the parts compare as numbers.
    QTest::newRow("newer") << "2027.1.1" << true;
    QTest::newRow("newer day") << "2026.12.14" << true;
    QTest::newRow("same") << "2026.12.13" << false;
    // 2 is less than 12 as a number, so this version is older, although comparing the text would
    // put "2" after "12".
    QTest::newRow("older") << "2026.2.28" << false;
    // A string that does not read as a version never shows the box.
    QTest::newRow("not a date") << "v3" << false;
}

void TestMainWindow::versionBoxes()
{
    QFETCH(QString, latest);
    QFETCH(bool, shown);
    MainRun run;
    QVERIFY(run.start());
    // The latest version is set after start() and before the bank click, so the main window
    // already has it when it first shows.
    run.ctx->latestVersion = latest;
    run.windows->login->show();
    run.windows->login->bankButton[0]->click();
    TFormMain *main = run.main();
    QCOMPARE(ProgramContext::SoftwareVersion, QStringLiteral("2026.12.13"));
    QCOMPARE(main->edtSoftVol->text(), QStringLiteral("当前版本:2026.12.13"));
    QCOMPARE(main->edtSoftVolNew->isVisible(), shown);
    if (shown)
        QCOMPARE(main->edtSoftVolNew->text(), QStringLiteral("最新版本:") + latest);
}

void TestMainWindow::studyPages()
{
    MainRun run;
    // The study pages read their HTML from an xg folder copied into the run's folder.
    run.folder.copyFolder(QStringLiteral(DRAVENKO_CONTENT_DIR "/xg"), QStringLiteral("xg"));
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    main->pgc1->setCurrentWidget(main->ts2);
    QVERIFY(main->wbKM2->toPlainText().contains(QStringLiteral("科目二")));
    // The km3 file is removed only after the window is already showing, and the tab then shows the
    // missing path. This means the page is loaded when its tab becomes current.
    QFile::remove(run.folder.file(QStringLiteral("xg/C1C2C3C4km3.html")));
    main->pgc1->setCurrentWidget(main->ts3);
    QVERIFY(main->wbKM3->toPlainText().contains(QStringLiteral("xg/C1C2C3C4km3.html")));
}

void TestMainWindow::noticeStrip_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("flag"); // empty: no such line
    QTest::addColumn<bool>("ticked");  // the settings box
    QTest::addColumn<bool>("shown");
    QTest::newRow("our page, ticked") << QByteArray("平安驾校通知") << "1" << true << true;
    QTest::newRow("our page, not ticked") << QByteArray("平安驾校通知") << "0" << false << false;
    // With no chkZuiXinTongZhi line at all, the notice counts as switched on.
    QTest::newRow("our page, no setting") << QByteArray("平安驾校通知") << "" << true << true;
    // The value "2" also counts as switched on, in both the main window and the settings box.
    QTest::newRow("our page, 2") << QByteArray("平安驾校通知") << "2" << true << true;
    // When the page's title does not match NoticeTitle, the strip stays hidden even with the
    // setting on.
    QTest::newRow("another page") << QByteArray("502 Bad Gateway") << "1" << true << false;
}

void TestMainWindow::noticeStrip()
{
    QFETCH(QByteArray, title);
    QFETCH(QString, flag);
    QFETCH(bool, ticked);
    QFETCH(bool, shown);
    PageServer server(page(title));
    MainRun run;
    // set() returns the run, so settings can be chained before enter() reads them.
    run.set(QStringLiteral("System"), QStringLiteral("NoticeUrl"), server.url())
        .set(QStringLiteral("System"), QStringLiteral("NoticeTitle"), QStringLiteral("平安驾校通知"));
    if (!flag.isEmpty())
        run.set(QStringLiteral("BaseSet"), QStringLiteral("chkZuiXinTongZhi"), flag);
    QVERIFY(run.enter());
    // The settings box shows what the main window does with the same setting.
    QCOMPARE(run.windows->set->tsSystemSet->chkZuiXinTongZhi->isChecked(), ticked);
    TFormMain *main = run.main();
    if (shown) {
        QTRY_VERIFY(main->pnlTip->isVisible());
        QVERIFY(main->wbTip->toPlainText().contains(QStringLiteral("考试安排已更新")));
    } else {
        // For the hidden case, the wait gives the page request time to finish before the test
        // checks that the strip stayed hidden.
        QTest::qWait(500);
        QVERIFY(!main->pnlTip->isVisible());
    }
}

void TestMainWindow::noticePageLoadsNothingItNames_data()
{
    QTest::addColumn<QString>("kind"); // what the page names
    QTest::newRow("a local picture by path") << "path";
    QTest::newRow("a local picture by file URL") << "file";
    QTest::newRow("a local style sheet") << "css";
    // /dev/zero never reaches end of file, so any attempt to read it would never finish.
    QTest::newRow("a device without end") << "/dev/zero";
}

void TestMainWindow::noticePageLoadsNothingItNames()
{
    QFETCH(QString, kind);
    QTemporaryDir local;
    // A real picture and style sheet are created in a temporary folder, so a page that managed to
    // load them would give non-empty data.
    const QString picture = local.filePath(QStringLiteral("private.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    const QString sheet = local.filePath(QStringLiteral("private.css"));
    QFile css(sheet);
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("body { color: #ff0000; }");
    css.close();
    // The picture is named by its bare path, by a file URL, or by the kind string itself, which is
    // how the device path is used.
    QString src = kind == QLatin1String("file") ? QUrl::fromLocalFile(picture).toString() : kind == QLatin1String("path") ? picture : kind;
    const QTextDocument::ResourceType type = kind == QLatin1String("css") ? QTextDocument::StyleSheetResource : QTextDocument::ImageResource;
    const QByteArray element = type == QTextDocument::StyleSheetResource
        ? "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + sheet.toUtf8() + "\">"
        : "<img src=\"" + src.toUtf8() + "\" width=\"8\" height=\"8\">";
    // For a style sheet the looked-up name is the sheet's path, because the link element points at
    // the sheet and not at src.
    if (type == QTextDocument::StyleSheetResource)
        src = sheet;
    // The element goes into both head and body, so both places are covered. The reply is built
    // here instead of by page(), because the body has to carry the element.
    const QByteArray body = "<html><head><meta charset=\"utf-8\"><title>平安驾校通知</title>" + element
        + "</head><body>考试安排已更新" + element + "</body></html>";
    PageServer server("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
    MainRun run;
    run.set(QStringLiteral("System"), QStringLiteral("NoticeUrl"), server.url())
        .set(QStringLiteral("System"), QStringLiteral("NoticeTitle"), QStringLiteral("平安驾校通知"))
        .set(QStringLiteral("BaseSet"), QStringLiteral("chkZuiXinTongZhi"), QStringLiteral("1"));
    QVERIFY(run.enter());
    QTextBrowser *tip = run.main()->wbTip;
    QTRY_VERIFY(run.main()->pnlTip->isVisible());
    QVERIFY(tip->toPlainText().contains(QStringLiteral("考试安排已更新")));
    // Laying out and painting the page is when the browser would fetch named resources, so the
    // check below comes after that.
    tip->grab(); // lays the page out and paints it, pictures and all
    // What the page's document holds, or would load, for the name: nothing of the file.
    const QVariant loaded = tip->document()->resource(type, QUrl(src));
    QVERIFY2(loaded.value<QImage>().isNull(), "a local picture was read");
    QVERIFY2(loaded.value<QPixmap>().isNull(), "a local picture was read");
    QVERIFY2(loaded.toByteArray().isEmpty(), "a local file was read");
    QVERIFY2(loaded.toString().isEmpty(), "a local style sheet was read");
}

void TestMainWindow::webAddressOpensWithPrefix()
{
    MainRun run;
    run.set(QStringLiteral("BaseSetGeRen"), QStringLiteral("WangZhi"), QStringLiteral("www.pingan.cn"));
    QVERIFY(run.enter());
    run.main()->lblJiaXiaoWangZhiClick();
    run.ctx->settings.write(keys::GeRenWangZhi, QStringLiteral("https://x.cn/?from=http://y"));
    run.main()->lblJiaXiaoWangZhiClick();
    run.ctx->settings.write(keys::GeRenWangZhi, QStringLiteral("https://x.cn"));
    run.main()->lblJiaXiaoWangZhiClick();
    QCOMPARE(run.urls().opened, (QStringList{QStringLiteral("http://www.pingan.cn"), QStringLiteral("https://x.cn/?from=http://y"),
                                             QStringLiteral("https://x.cn")}));
}

void TestMainWindow::noContextMenus()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    // Every child widget must have its context menu switched off. The failure message gives the
    // widget's objectName.
    for (QWidget *w : main->findChildren<QWidget *>())
        QVERIFY2(w->contextMenuPolicy() == Qt::NoContextMenu, qPrintable(w->objectName()));
    // A right button press on a study page is swallowed before the browser sees it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), main->wbKM2->viewport()->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // sendEvent returns true only when a receiver accepts the event, which shows that the
    // right-button press is taken before the browser's own handling.
    QVERIFY(QCoreApplication::sendEvent(main->wbKM2->viewport(), &press)); // handled by the filter
}

void TestMainWindow::modeButtonsHaveCaptions()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    QStringList captions;
    // modeButtons holds the six mode buttons in this order. The review button is not one of them.
    for (QPushButton *b : main->modeButtons)
        captions << b->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("章节练习"), QStringLiteral("顺序练习"), QStringLiteral("随机练习"),
                                    QStringLiteral("专项练习"), QStringLiteral("模拟考试"), QStringLiteral("错题练习")}));
    // Either way of making the text bold is accepted.
    QVERIFY(main->btnMoNiKaoShi->font().bold() || main->btnMoNiKaoShi->styleSheet().contains(QStringLiteral("bold")));
    // In school mode hidden modules leave the others spread over the row.
    run.ctx->settings.write(keys::Mode, QStringLiteral("JiaXiao"));
    // A value of "0" hides the topic button in school mode. The window is shown again so it reads
    // the changed settings.
    run.ctx->settings.write(keys::ZhuanXiangBtn, QStringLiteral("0"));
    main->hide();
    main->show();
    QVERIFY(!main->btnZhuanXiang->isVisible());
    // ArrangeModeButtons takes one visibility flag per button and gives the x positions. The
    // chapter button must stand at the first position worked out with the topic button hidden.
    QCOMPARE(main->btnZhangJieLianXi->x(), (*ArrangeModeButtons({true, true, true, false, true, true}))[0]);
}

void TestMainWindow::emptyNotebookOpensNoPractice()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    // Another bank's entry does not count.
    run.ctx->db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (41, 'DEF')"));
    main->btnShunXuLianXi->click();
    QPointer<TFormReView> practice = run.windows->review;
    QVERIFY(practice->isVisible());
    // The messages are cleared so the count below covers only the notebook click.
    run.dialogs.messages.clear();
    main->btnQiangHuaLianXi->click();
    QCOMPARE(run.dialogs.messages.size(), 1);
    QCOMPARE(run.dialogs.messages.first().text, QStringLiteral("错题本中没有题目"));
    // No practice window is left open over the main window: the learner is back where he chose.
    QVERIFY(practice.isNull() || !practice->isVisible());
    QVERIFY(!run.windows->review || !run.windows->review->isVisible());
    QVERIFY(main->isVisible());
    // With a question in it the notebook opens.
    run.ctx->db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (13, 'C1C2C3C4')"));
    main->btnQiangHuaLianXi->click();
    // The count stays at 1, so opening a non-empty notebook shows no message.
    QCOMPARE(run.dialogs.messages.size(), 1);
    QVERIFY(run.windows->review->isVisible());
    QCOMPARE(run.windows->review->practiceModeTag(), QStringLiteral("QiangHuaPage"));
}

void TestMainWindow::notebookCountFollowsPractice()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    run.ctx->db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (41, 'DEF')"));
    main->refreshStatistics();
    // Bank DEF's entry is not counted in this bank's notebook figure.
    QCOMPARE(main->edtNumberInNotebook->text(), QStringLiteral("0"));
    main->btnShunXuLianXi->click();
    TFormReView *practice = run.windows->review;
    // The practice's timer step is run by hand before answering.
    practice->tmrClickStartTimer();
    practice->run()->moveTo(3);   // key B
    // Answering wrongly puts the question in the notebook. The main window's count changes without
    // refreshStatistics being called.
    practice->pnlGongNeng->answers->btn[0]->click();
    QCOMPARE(main->edtNumberInNotebook->text(), QStringLiteral("1"));
    practice->pnlGongNeng->Button2->click();   // key A
    // Adding a question by hand raises the count to 2.
    practice->pnlGongNeng->ButtonAddToNoteBook->click();
    QCOMPARE(main->edtNumberInNotebook->text(), QStringLiteral("2"));
    // Practising the notebook takes them out again.
    main->btnQiangHuaLianXi->click();
    practice = run.windows->review;
    practice->tmrClickStartTimer();
    // Removing the current question from inside the notebook practice lowers the main window's
    // count right away.
    practice->pnlGongNeng->ButtonRemoveFromNoteBook->click();
    QCOMPARE(main->edtNumberInNotebook->text(), QStringLiteral("1"));
}

void TestMainWindow::statisticsWithoutRecords()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    // With no exercise rows the progress reads "0%" with no space, unlike the "0 %" of the
    // statistics rows. The tip then has only its first line, with 0 left to study.
    run.ctx->db.exec(QStringLiteral("DELETE FROM Exercise WHERE UserName = 'C1C2C3C4'"));
    run.ctx->db.exec(QStringLiteral("INSERT INTO Score (Class, Score, Part) VALUES (0, 80, 'DEF')"));   // another bank
    main->refreshStatistics();
    QCOMPARE(main->edtStudyProcess->text(), QStringLiteral("0%"));
    QCOMPARE(main->edtAveScore->text(), QStringLiteral("0"));
    QCOMPARE(main->edtNumberInNotebook->text(), QStringLiteral("0"));
    QCOMPARE(main->mmoStudyTips->toPlainText(), QStringLiteral("您已学习题目数:0,还有0题没有学习。"));
    ScoreChart *chart = main->chtStudyHistory;
    for (int i = 0; i <= 10; ++i)
        QCOMPARE(chart->barValue(i), 0);
}

void TestMainWindow::reviewModeAndItsFigures()
{
    MainRun run;
    QVERIFY(run.enter());
    TFormMain *main = run.main();
    // The fixed clock makes "a day ago" and "an hour ago" exact.
    ManualClock clock(QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
    run.ctx->clock = &clock;
    // The six buttons' positions are kept so the test can check later that hiding the review
    // button does not move them.
    QList<int> sixPlaces;
    for (QPushButton *b : main->modeButtons)
        sixPlaces << b->x();
    QVERIFY(main->btnZhiNengFuXi->isVisible());
    // The button's accessible name is used if it has one, and its caption otherwise.
    QCOMPARE(main->btnZhiNengFuXi->accessibleName().isEmpty() ? main->btnZhiNengFuXi->text() : main->btnZhiNengFuXi->accessibleName(),
             QStringLiteral("智能复习"));
    for (QPushButton *b : main->modeButtons)
        QVERIFY(!b->geometry().intersects(main->btnZhiNengFuXi->geometry()));

    // Question 12 answered wrong a day ago is due; 11 answered right an hour ago is not.
    MemoryStates memory(run.ctx->db, QStringLiteral("C1C2C3C4"));
    memory.recordAnswer(12, false, clock.now().addDays(-1));
    memory.recordAnswer(11, true, clock.now().addSecs(-3600));
    main->btnZhiNengFuXi->click();
    QCOMPARE(run.windows->review->practiceModeTag(), QStringLiteral("ZhiNengFuXiPage"));
    // Then the unseen ones in the chapter list's order ("地方性法规" sorts first).
    QCOMPARE(run.rowsOf(run.windows->review->practiceSet()), (QList<int>{12, 61, 13, 14, 21, 22}));
    run.windows->review->close();
    main->refreshStatistics();
    // One question is due (12) and one is counted as well learned (11).
    QCOMPARE(main->grpXueXiTongJiXinXi->edtDueCount->text(), QStringLiteral("1"));
    QCOMPARE(main->grpXueXiTongJiXinXi->edtWellLearned->text(), QStringLiteral("1"));
    QVERIFY(main->grpXueXiTongJiXinXi->edtPassProbability->text().endsWith(QLatin1Char('%')));
    QVERIFY(main->mmoStudyTips->toPlainText().contains(QStringLiteral("薄弱章节：")));

    // School mode's module switch hides it; the six stay where they were.
    run.ctx->settings.write(keys::Mode, QStringLiteral("JiaXiao"));
    run.ctx->settings.write(keys::ZhiNengFuXiBtn, QStringLiteral("0"));
    main->hide();
    main->show();
    QVERIFY(!main->btnZhiNengFuXi->isVisible());
    QList<int> places;
    for (QPushButton *b : main->modeButtons)
        places << b->x();
    QCOMPARE(places, sixPlaces);
    // The clock was declared after run, so it is destroyed first. Pointing the context back at
    // systemClock keeps run's teardown from using a clock that no longer exists.
    run.ctx->clock = &run.ctx->systemClock;
}

void TestMainWindow::scoreChartLeavesNoChartBehind()
{
    // LiveObjects counts the QChart objects alive at a given moment.
    LiveObjects live;
    {
        ScoreChart chart;
        QVERIFY(chart.chart());
        QCOMPARE(live.count<QChart>(), 1);
    }
    // Destroying ScoreChart must also destroy the QChart it created, so the count drops back to 0.
    QCOMPARE(live.count<QChart>(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
