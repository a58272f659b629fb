// The flows behind the start, main and settings windows, without a window: start-up and the
// local chapter, the bank choice, the practice sets, the settings forms, web pages.
#include "bank.h"
#include "bank_selection.h"
#include "notebook.h"
#include "practice_sets.h"
#include "program_context.h"
#include "question_repository.h"
#include "settings_forms.h"
#include "start_up.h"
#include "test_support.h"
#include "web_page.h"

#include <QSignalSpy>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A program folder with the fixture bank, opened as the start window opens it.
struct Run
{
    // Builds the fixture bank in a temporary folder and opens it as the start window would. The
    // area is written before openDatabase and prepareLocalChapter run, so the local chapter is
    // prepared for that area. If the bank cannot be opened, qFatal stops the whole test program
    // rather than failing one case.
    explicit Run(const QString &area = QString())
    {
        folder.buildFixtureBank();
        ctx = std::make_unique<ProgramContext>(folder.path());
        if (!area.isEmpty())
            ctx->settings.write(keys::Area, area);
        QString error;
        if (!start_up::openDatabase(*ctx, &error))
            qFatal("cannot open the fixture bank: %s", qPrintable(error));
        start_up::prepareLocalChapter(*ctx);
    }
    // Counts the per-bank Exercise rows that a bank choice writes. The bank code is bound as a
    // parameter, so the same helper serves any code, including unknown ones.
    int exerciseRows(const QString &bank)
    {
        return ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE UserName = ?"), {bank});
    }
    // Reads the visit counter the bank choice keeps in Account.Times for this bank.
    int visits(const QString &bank)
    {
        return ctx->db.scalar(QStringLiteral("SELECT Times FROM Account WHERE UserName = ?"), {bank}).toInt();
    }
    // The TestIds a practice set holds, in its order.
    QList<int> ids(const PracticeSet &set) { return QuestionRepository(ctx->db).idsOf(set); }

    // Declared before ctx, so it is destroyed after it: the context is gone before the temporary
    // folder and its database are removed.
    TempProgramFolder folder;
    std::unique_ptr<ProgramContext> ctx;
};

// Collects the shown captions in list order, so a whole selection list can be compared with one
// QCOMPARE.
QStringList names(const QVector<practice_sets::SelectionEntry> &entries)
{
    QStringList list;
    for (const auto &e : entries)
        list << e.name;
    return list;
}

// Serves one canned HTTP reply on the loopback interface.
class OneReplyServer : public QTcpServer
{
public:
    // Listens on the loopback address, on a port the system picks. For each connection, the first
    // readyRead drains the request, writes the whole canned reply and closes the connection. The
    // handler's context is the socket, so it cannot outlive it.
    explicit OneReplyServer(QByteArray reply) : m_reply(std::move(reply))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                socket->write(m_reply);
                socket->disconnectFromHost();
            });
        });
    }
    // Uses serverPort, so it is only meaningful after listen in the constructor has succeeded.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/page.htm").arg(serverPort())); }

private:
    QByteArray m_reply;
};

// Content-Length is taken from the body, so the client knows where the page ends; for a body of
// 1000 bytes the header reads "Content-Length: 1000".
QByteArray httpReply(const QByteArray &contentType, const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data fills the rows that QFETCH reads in
// its partner slot.
class TestCoreChoices : public QObject
{
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so no case touches the user's real
    // folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void localChapter_data();
    void localChapter();
    void startLayout_data();
    void startLayout();
    void resolutionOffers();
    void bankChoicePreparesTheBank_data();
    void bankChoicePreparesTheBank();
    void secondChoiceOnlyCountsTheVisit();
    void failedChoiceChangesNothing_data();
    void failedChoiceChangesNothing();
    void chapterAndTopicLists();
    void directModeSets();
    void chapterResumeRule();
    void passLineAndKeys();
    void loadedStartPreview_data();
    void loadedStartPreview();
    void savedTitleFuncReadsBack();
    void pageDecoding_data();
    void pageDecoding();
    void pageFetchLimits_data();
    void pageFetchLimits();
};

// ---- start-up ----

void TestCoreChoices::localChapter_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("carParts");
    // Only area "11" brings a local question in the fixture, which adds a third part to the car
    // bank's filter.
    QTest::newRow("province with questions") << "11" << 1 << QStringList{"通用1", "通用2", "河南"};
    QTest::newRow("province without") << "2" << 0 << QStringList{"通用1", "通用2"};
    QTest::newRow("no area") << "" << 0 << QStringList{"通用1", "通用2"};
}

void TestCoreChoices::localChapter()
{
    QFETCH(QString, area);
    QFETCH(int, count);
    QFETCH(QStringList, carParts);
    Run run(area);
    // localQuestionCount is what prepareLocalChapter found for the area written before it ran.
    QCOMPARE(run.ctx->localQuestionCount, count);
    QStringList parts = BuildBankPartFilter(run.ctx->db, QStringLiteral("C1C2C3C4"));
    // Both lists are sorted because the order of the filter's parts is not under test here.
    parts.sort();
    carParts.sort();
    QCOMPARE(parts, carParts);
    // Only the car, bus and truck banks take the local chapter.
    QVERIFY(!BuildBankPartFilter(run.ctx->db, QStringLiteral("HF")).contains(QStringLiteral("河南")));
    // A2B2 gets the local part exactly when the area has local questions, while HF never does.
    QCOMPARE(BuildBankPartFilter(run.ctx->db, QStringLiteral("A2B2")).contains(QStringLiteral("河南")), count > 0);
}

void TestCoreChoices::startLayout_data()
{
    QTest::addColumn<QString>("moKuai");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QString>("visible"); // six 0/1
    QTest::addColumn<int>("firstX");      // the first visible bank's picture
    QTest::addColumn<int>("groupBoxWidth");
    QTest::addColumn<int>("buttonExitX");
    // Worked numbers for this row: groupBoxLeft = (752 - 697) / 2 = 27 and label1Left = (752 -
    // 390) / 2 = 181. For the XHKM row they are (680 - 625) / 2 = 27 and (680 - 390) / 2 = 145.
    QTest::newRow("all banks") << "" << 752 << "111111" << 8 << 697 << 632;
    QTest::newRow("unknown value") << "QQ" << 752 << "111111" << 8 << 697 << 632;
    QTest::newRow("cars and motorcycles") << "XHKM" << 680 << "111100" << 36 << 625 << 560;
    QTest::newRow("cars") << "XHK" << 630 << "111000" << 66 << 575 << 510;
    QTest::newRow("motorcycles") << "M" << 630 << "000100" << 235 << 575 << 510;
    QTest::newRow("restore") << "F" << 630 << "000010" << 235 << 575 << 510;
    QTest::newRow("subject 4") << "W" << 630 << "000001" << 235 << 575 << 510;
}

void TestCoreChoices::startLayout()
{
    QFETCH(QString, moKuai);
    QFETCH(int, windowWidth);
    QFETCH(QString, visible);
    QFETCH(int, firstX);
    QFETCH(int, groupBoxWidth);
    QFETCH(int, buttonExitX);
    // startLayout works only from the module string, so these cases need no database or window.
    const start_up::StartLayout l = start_up::startLayout(moKuai);
    QCOMPARE(l.windowWidth, windowWidth);
    QString shown;
    for (bool v : l.bankVisible)
        shown += v ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, visible);
    // Every row shows at least one bank, so indexOf never returns -1 here.
    const int first = int(visible.indexOf(QLatin1Char('1')));
    QCOMPARE(l.bankX[first], firstX);
    // If the first visible bank's picture kept its declared x, its button keeps the declared
    // button x too; otherwise the button is expected at firstX, next to the moved picture.
    QCOMPARE(l.buttonX[first], l.bankX[first] == allBanks().at(first).pictureX ? allBanks().at(first).buttonX : firstX);
    QCOMPARE(l.groupBoxWidth, groupBoxWidth);
    QCOMPARE(l.grpSetWidth, groupBoxWidth);
    QCOMPARE(l.buttonExitX, buttonExitX);
    // Only the full six-bank width of 752 counts as unchanged.
    QCOMPARE(l.changed, windowWidth != 752);
    // Centred in the window.
    QCOMPARE(l.groupBoxLeft, (windowWidth - groupBoxWidth) / 2);
    QCOMPARE(l.label1Left, (windowWidth - 390) / 2);
}

void TestCoreChoices::resolutionOffers()
{
    // A 1024x600 screen is offered 1024x768, and a 1280x768 screen is offered 1024x600. On the
    // first start, an 800x600 screen is offered 1024x768, with a note that it is shown only once.
    const start_up::ResolutionOffer low = start_up::resolutionOffer(QSize(1024, 600));
    QCOMPARE(low.target, QSize(1024, 768));
    QVERIFY(low.text.startsWith(QStringLiteral("您当前系统的分辨率为：1024X600")));
    const start_up::ResolutionOffer high = start_up::resolutionOffer(QSize(1280, 768));
    QCOMPARE(high.target, QSize(1024, 600));
    QVERIFY(high.text.contains(QStringLiteral("需要切换到：1024X600吗？")));
    const start_up::ResolutionOffer first = start_up::firstStartResolutionOffer(QSize(800, 600));
    QCOMPARE(first.target, QSize(1024, 768));
    QVERIFY(first.text.contains(QStringLiteral("800X600 小于1024X768")));
    QVERIFY(first.text.endsWith(QStringLiteral("本提示只显示1次，下次打开软件时将不再显示！")));
}

// ---- the bank choice ----

void TestCoreChoices::bankChoicePreparesTheBank_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("firstTab");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<bool>("otherSubjects");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<int>("records");
    // records is the expected number of Exercise rows. It need not equal the total in the
    // description: the restore row expects 4 rows while its text counts 6 questions.
    QTest::newRow("cars") << "C1C2C3C4" << QStringList{"通用1", "通用2", "河南"} << "科目一 （C1 C2 C3 C4）" << 249 << true
                          << "总题库数:7题（通用题库6 地方题库1 ）" << 7;
    QTest::newRow("bus") << "A1A3B1" << QStringList{"通用1", "通用2", "客车", "河南"} << "科目一 （A1 A3 B1）" << 249 << true
                         << "总题库数:8题（通用题库6 专用题库1 地方题库1 ）" << 8;
    QTest::newRow("motorcycle") << "DEF" << QStringList{"摩托"} << "科目一 （D E F）" << 249 << false << "总题库数:1题。" << 1;
    QTest::newRow("restore") << "HF" << QStringList{"通用1"} << "恢复驾照" << 249 << false << "总题库数:6题。" << 4;
    // Subject 4 is the one row with a wider first tab, 300 instead of 249.
    QTest::newRow("subject 4") << "WM" << QStringList{"文明1"} << "科目四 （安全文明驾驶）" << 300 << false << "总题库数:2题。" << 2;
}

void TestCoreChoices::bankChoicePreparesTheBank()
{
    QFETCH(QString, bank);
    QFETCH(QStringList, parts);
    QFETCH(QString, firstTab);
    QFETCH(int, tabWidth);
    QFETCH(bool, otherSubjects);
    QFETCH(QString, counts);
    QFETCH(int, records);
    // Area "11" is set so that the car and bus banks carry the local part.
    Run run(QStringLiteral("11"));
    const bank_selection::BankChoice c = bank_selection::choose(*run.ctx, bank);
    QVERIFY2(c.refusal.isEmpty(), qPrintable(c.refusal));
    QStringList got = c.parts;
    got.sort();
    parts.sort();
    QCOMPARE(got, parts);
    QCOMPARE(run.ctx->currentBankCode, bank);
    // Unlike the sorted check above, the context's filter must equal the choice's parts in the
    // same order.
    QCOMPARE(run.ctx->bankPartFilter, c.parts);
    QCOMPARE(c.tabs.firstTabCaption, firstTab);
    QCOMPARE(c.tabs.tabWidth, tabWidth);
    // All three study-subject pages share one visibility: they are shown for the car and bus banks
    // and hidden for the others.
    for (bool visible : c.tabs.pagesVisible)
        QCOMPARE(visible, otherSubjects);
    QVERIFY2(c.description.contains(counts), qPrintable(c.description));
    QCOMPARE(run.exerciseRows(bank), records);
    // A first choice of a bank reports "1" and leaves Account.Times at 1.
    QCOMPARE(c.studyTimes, QStringLiteral("1"));
    QCOMPARE(run.visits(bank), 1);
}

void TestCoreChoices::secondChoiceOnlyCountsTheVisit()
{
    Run run;
    bank_selection::choose(*run.ctx, QStringLiteral("HF"));
    // Marks one record as done between the two choices, to show that the second choice keeps
    // existing records.
    run.ctx->db.exec(QStringLiteral("UPDATE Exercise SET Done = 1, Answer = '正确' WHERE TestId = 11 AND UserName = 'HF'"));
    const bank_selection::BankChoice again = bank_selection::choose(*run.ctx, QStringLiteral("HF"));
    QCOMPARE(again.studyTimes, QStringLiteral("2"));
    QCOMPARE(run.exerciseRows(QStringLiteral("HF")), 4); // no second set of records
    // The one done record survives, so the second choice neither rewrote nor reset the HF records.
    QCOMPARE(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE Done = 1 AND UserName = 'HF'")), 1);
    // The tabs of the study subjects follow their settings.
    run.ctx->settings.writeFlag(keys::ChkKM3, false);
    const bank_selection::MainWindowTabs tabs = bank_selection::tabsFor(*run.ctx, QStringLiteral("A2B2"));
    // With ChkKM3 off, only the middle one of the three pages is hidden.
    QCOMPARE(tabs.pagesVisible, (std::array<bool, 3>{true, false, true}));
}

void TestCoreChoices::failedChoiceChangesNothing_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("refusal");  // empty: a DatabaseError is expected
    QTest::addColumn<QString>("errorSays");
    // An unknown code and a bank with every part disabled are refused through BankChoice::refusal,
    // without an exception.
    QTest::newRow("unknown bank") << "XY" << "" << "未知的题库“XY”。" << "";
    QTest::newRow("bank without parts") << "HF" << "UPDATE Config SET HF = 0" << "没有启用任何章节" << "";
    // The records are written before the visit is counted: they must go with the failure.
    QTest::newRow("visit count fails") << "HF" << "DROP TABLE Account" << "" << "Account";
}

void TestCoreChoices::failedChoiceChangesNothing()
{
    QFETCH(QString, bank);
    QFETCH(QString, breakage);
    QFETCH(QString, refusal);
    QFETCH(QString, errorSays);
    Run run;
    // A successful car choice first gives a state that each failing choice must leave as it is.
    bank_selection::choose(*run.ctx, QStringLiteral("C1C2C3C4"));
    const QStringList carParts = run.ctx->bankPartFilter;
    if (!breakage.isEmpty())
        run.ctx->db.exec(breakage);
    QString error;
    bank_selection::BankChoice c;
    // Only the visit-count row expects a DatabaseError; the refusal rows expect choose to return
    // normally.
    try {
        c = bank_selection::choose(*run.ctx, bank);
    } catch (const DatabaseError &e) {
        error = e.message();
    }
    if (refusal.isEmpty()) {
        // The failure came from counting the visit, after the records were written.
        QVERIFY2(error.contains(errorSays), qPrintable(error));
    } else {
        QVERIFY(error.isEmpty());
        QVERIFY2(c.refusal.contains(refusal), qPrintable(c.refusal));
    }
    // After either kind of failure, the context still holds the car bank and its filter.
    QCOMPARE(run.ctx->currentBankCode, QStringLiteral("C1C2C3C4"));
    QCOMPARE(run.ctx->bankPartFilter, carParts);
    // No Exercise rows for the failed bank remain, even in the row whose records were written
    // before the error.
    QCOMPARE(run.exerciseRows(bank), 0);
}

// ---- practice sets ----

void TestCoreChoices::chapterAndTopicLists()
{
    Run run(QStringLiteral("11"));
    // Area "11" is set by Run, so the local chapter is listed too.
    const auto chapters = practice_sets::chapters(run.ctx->db, QStringLiteral("A1A3B1"));
    // Ordered by chapter name, with their counts.
    QCOMPARE(names(chapters), (QStringList{"客车专用题(1题)", "河南地方性法规(1题)", "第一章 驾驶证(4题)", "第二章 通行规定(2题)"}));
    QCOMPARE(chapters.at(2).part, QStringLiteral("通用1"));
    // chapterKey joins the entries' parts in the given order with "-": entries 2 and 0 give
    // "通用1-客车".
    QCOMPARE(practice_sets::chapterKey({chapters.at(2), chapters.at(0)}), QStringLiteral("通用1-客车"));
    // The ticked chapters' questions in the bank's order, whatever the order of ticking.
    QCOMPARE(run.ids(practice_sets::chapterSet(QStringLiteral("A1A3B1"), {chapters.at(0), chapters.at(3)}, false)), (QList<int>{21, 22, 31}));

    const practice_sets::TopicList topics = practice_sets::topics(run.ctx->db, QStringLiteral("C1C2C3C4"));
    // In the fixture, every configured topic names a column that exists.
    QVERIFY(topics.refusedColumns.isEmpty());
    // Only topics with questions in the bank; the configured ones after the fixed ones.
    QCOMPARE(names(topics.entries), (QStringList{"选择题(3题)", "判断题(4题)", "判断-选正确的题(3题)", "判断-选错误的题(1题)",
                                                 "图片题(1题)", "非图片题(5题)", "视频题(1题)", "交通标志(1题)", "记分规则(2题)"}));
    const QStringList parts = BuildBankPartFilter(run.ctx->db, QStringLiteral("C1C2C3C4"));
    // Entries 4 and 8 (picture questions and scoring rules) together yield ids 11, 13 and 14, with
    // no duplicates and in bank order.
    QCOMPARE(run.ids(practice_sets::topicSet(QStringLiteral("C1C2C3C4"), parts, {topics.entries.at(4), topics.entries.at(8)}, false)), (QList<int>{11, 13, 14}));
    // A configured topic whose column ZhuanXiang lacks is refused, not run.
    run.ctx->db.exec(QStringLiteral("INSERT INTO ZhuanXiangConfig (id, ZiDuan, MingCheng) VALUES (3, 'Nope', '不存在')"));
    // The added ZhuanXiangConfig row names a missing column, so topics lists it in refusedColumns.
    QCOMPARE(practice_sets::topics(run.ctx->db, QStringLiteral("C1C2C3C4")).refusedColumns, QStringList{"Nope"});
}

void TestCoreChoices::directModeSets()
{
    Run run;
    // Choosing A2B2 writes its records, which the direct-mode sets read.
    bank_selection::choose(*run.ctx, QStringLiteral("A2B2"));
    // The notebook entry for question 22 is what the QiangHuaPage set returns alone.
    Notebook(run.ctx->db, QStringLiteral("A2B2")).add(22);
    Database &db = run.ctx->db;
    QCOMPARE(run.ids(practice_sets::directModeSet(db, QStringLiteral("A2B2"), QStringLiteral("StudyPage"))),
             (QList<int>{11, 12, 13, 14, 21, 22}));
    // SuiJiPage returns the same ids in shuffled order, so they are sorted before comparing.
    QList<int> shuffled = run.ids(practice_sets::directModeSet(db, QStringLiteral("A2B2"), QStringLiteral("SuiJiPage")));
    std::sort(shuffled.begin(), shuffled.end());
    QCOMPARE(shuffled, (QList<int>{11, 12, 13, 14, 21, 22}));
    QCOMPARE(run.ids(practice_sets::directModeSet(db, QStringLiteral("A2B2"), QStringLiteral("QiangHuaPage"))), QList<int>{22});
    // A bank with no enabled part has no set; another bank's records are not in this one's.
    db.exec(QStringLiteral("UPDATE Config SET DEF = 0"));
    QVERIFY(practice_sets::directModeSet(db, QStringLiteral("DEF"), QStringLiteral("StudyPage")).isEmpty());
    // Only A2B2 records exist, so a sequential set for C1C2C3C4 finds nothing.
    QVERIFY(run.ids(practice_sets::sequentialSet(QStringLiteral("C1C2C3C4"), {QStringLiteral("通用1")})).isEmpty());
}

void TestCoreChoices::chapterResumeRule()
{
    Run run;
    SettingsModel &s = run.ctx->settings;
    const auto chapters = practice_sets::chapters(run.ctx->db, QStringLiteral("C1C2C3C4"));
    const QString section = QLatin1String(keys::practice::ZhangJiePage);
    const QString process = keys::practice::processKey(QStringLiteral("C1C2C3C4"));
    // startChapters stores the chosen chapter's part under ZhangJie and sets the bank's position
    // to "1".
    practice_sets::startChapters(s, QStringLiteral("C1C2C3C4"), {chapters.at(0)}, false);
    QCOMPARE(storedText(s, section, QLatin1String(keys::practice::ZhangJie)), chapters.at(0).part);
    QCOMPARE(storedText(s, section, process), QStringLiteral("1"));
    // The same chapter in order resumes; another one, or random order, starts at 1.
    storeText(s, section, process, QStringLiteral("3"));
    practice_sets::startChapters(s, QStringLiteral("C1C2C3C4"), {chapters.at(0)}, false);
    QCOMPARE(storedText(s, section, process), QStringLiteral("3"));
    // The last argument true is the random order: the same chapter then restarts at "1".
    practice_sets::startChapters(s, QStringLiteral("C1C2C3C4"), {chapters.at(0)}, true);
    QCOMPARE(storedText(s, section, process), QStringLiteral("1"));
    storeText(s, section, process, QStringLiteral("3"));
    // A different chapter in order also restarts at "1", replacing the stored "3".
    practice_sets::startChapters(s, QStringLiteral("C1C2C3C4"), {chapters.at(1)}, false);
    QCOMPARE(storedText(s, section, process), QStringLiteral("1"));
    // Topics always start at 1.
    const QString topicSection = QLatin1String(keys::practice::ZhuanXiangPage);
    storeText(s, topicSection, process, QStringLiteral("5"));
    // Even an empty topic list resets the stored position from "5" to "1".
    practice_sets::startTopics(run.ctx->db, s, QStringLiteral("C1C2C3C4"), {}, false);
    QCOMPARE(storedText(s, topicSection, process), QStringLiteral("1"));
}

// ---- settings forms ----

void TestCoreChoices::passLineAndKeys()
{
    using settings_forms::PassLineInput;
    // Surrounding spaces are accepted. 1 to 100 is stored, 0 and 101 are out of range, and text
    // that is not a number is ignored.
    QCOMPARE(settings_forms::readPassLine(QStringLiteral(" 90 ")).kind, PassLineInput::Store);
    QCOMPARE(settings_forms::readPassLine(QStringLiteral("100")).value, 100);
    QCOMPARE(settings_forms::readPassLine(QStringLiteral("101")).kind, PassLineInput::OutOfRange);
    QCOMPARE(settings_forms::readPassLine(QStringLiteral("0")).kind, PassLineInput::OutOfRange);
    QCOMPARE(settings_forms::readPassLine(QStringLiteral("9a")).kind, PassLineInput::Ignore);
    // Ticked: the remembered province comes back; unticked: province 28 holds no questions.
    QCOMPARE(settings_forms::localQuestionKeys(QStringLiteral("11"), QString(), true), qMakePair(QStringLiteral("11"), QString()));
    QCOMPARE(settings_forms::localQuestionKeys(QStringLiteral("28"), QStringLiteral("11"), true),
             qMakePair(QStringLiteral("11"), QStringLiteral("11")));
    QCOMPARE(settings_forms::localQuestionKeys(QStringLiteral("11"), QString(), false),
             qMakePair(QStringLiteral("28"), QStringLiteral("11")));
    QCOMPARE(settings_forms::localQuestionKeys(QStringLiteral("28"), QStringLiteral("11"), false),
             qMakePair(QStringLiteral("28"), QStringLiteral("11")));
    // Two empty fields ask whether to clear the password, differing fields are a mismatch, and
    // equal fields are stored.
    QCOMPARE(settings_forms::passwordAction(QString(), QString()), settings_forms::PasswordSave::AskToClear);
    QCOMPARE(settings_forms::passwordAction(QStringLiteral("a"), QStringLiteral("b")), settings_forms::PasswordSave::Mismatch);
    QCOMPARE(settings_forms::passwordAction(QStringLiteral("a"), QStringLiteral("a")), settings_forms::PasswordSave::Stored);
    // An empty mode counts as school mode; only "GeRen" is not.
    QVERIFY(settings_forms::isSchoolMode(QStringLiteral("JiaXiao")));
    QVERIFY(settings_forms::isSchoolMode(QString()));
    QVERIFY(!settings_forms::isSchoolMode(QStringLiteral("GeRen")));
}

void TestCoreChoices::loadedStartPreview_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("textBar");
    QTest::addColumn<bool>("hideHelp");
    QTest::addColumn<bool>("hideSet");
    QTest::addColumn<QString>("scrollText");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("passLine"); // 0: nothing typed
    // Loading the school's details composes the text; these are their declared values.
    const QString declared = QStringLiteral("欢迎您到机动车驾驶员培训学校学习。联系人：教练  联系电话：驾校地址"
                                            "本校是经交通运输管理部门批准的机动车驾驶员培训学校，教练经验丰富， 欢迎报名学车。");
    const QString school = QStringLiteral("[BaseSetJiaXiao]\r\nJiaXiaoQuanCheng=某某驾校\r\nLianXiFangShi=电话1\r\n"
                                          "DiZhi=某路1号\r\nJianJie=师傅好<br>车况好\r\n");
    // Without the text bar the buttons can be hidden, the speed falls back to 25 and the pass line
    // of 80 is loaded.
    QTest::newRow("school, buttons hidden")
        << "[TitleFunc]\r\nHideHelpBtn=1\r\nHideSetBtn=1\r\nJiGeXian=80\r\n" << false << true << true << declared << 25 << 80;
    // With the text bar, the help button is not hidden despite HideHelpBtn=1. ScrollV=70 reads
    // back as a speed of 50.
    QTest::newRow("school, text bar in their place")
        << "[TitleFunc]\r\nSetBarShowText=1\r\nHideHelpBtn=1\r\nScrollText=欢迎\r\nScrollV=70\r\n" << true << false << false
        << "欢迎" << 50 << 0;
    // From the school's details the text is built from the full name, contact, address and
    // introduction, and the <br> tag is dropped.
    QTest::newRow("school details make the text") << school + "[TitleFunc]\r\nSetBarShowText=1\r\nScrollV=10\r\n" << true
                                                 << false << false << "欢迎您到某某驾校学习。电话1某路1号师傅好车况好" << 10 << 0;
    // In personal mode SetBarShowText and HideSetBtn have no effect, the speed is 25 and the pass
    // line is 95, not the stored 80.
    QTest::newRow("personal mode") << "[BaseSet]\r\nMode=GeRen\r\n[TitleFunc]\r\nSetBarShowText=1\r\nHideSetBtn=1\r\nScrollV=5\r\nJiGeXian=80\r\n"
                                   << false << false << false << declared << 25 << 95;
}

void TestCoreChoices::loadedStartPreview()
{
    QFETCH(QString, settings);
    QFETCH(bool, textBar);
    QFETCH(bool, hideHelp);
    QFETCH(bool, hideSet);
    QFETCH(QString, scrollText);
    QFETCH(int, speed);
    QFETCH(int, passLine);
    TempProgramFolder folder;
    folder.writeSettings(settings);
    SettingsModel model(folder.settingsPath());
    const settings_forms::StartPreview p = settings_forms::loadedStartPreview(model);
    QCOMPARE(p.title, model.text(keys::SoftTitle));
    QCOMPARE(p.textBar, textBar);
    // In every row, inFront follows textBar.
    QCOMPARE(p.inFront, textBar);
    QCOMPARE(p.hideHelp, hideHelp);
    QCOMPARE(p.hideSet, hideSet);
    QCOMPARE(p.scrollText, scrollText);
    QCOMPARE(p.scrollSpeed, speed);
    const settings_forms::PassLineInput typed = settings_forms::loadedPassLine(model);
    // Only a Store result carries a value; anything else is compared as 0.
    QCOMPARE(typed.kind == settings_forms::PassLineInput::Store ? typed.value : 0, passLine);
}

void TestCoreChoices::savedTitleFuncReadsBack()
{
    TempProgramFolder folder;
    // Area starts at "11", so unticking local questions must move it to OldArea.
    folder.writeSettings(QStringLiteral("[System]\r\nArea=11\r\n"));
    SettingsModel model(folder.settingsPath());
    settings_forms::TitleFuncValues v;
    v.softTitle = QStringLiteral("某某驾校·Dravenko");
    v.textBar = true;
    v.scrollText = QStringLiteral("欢迎光临");
    v.scrollSpeed = 40;
    v.modules = {true, false, true, false, true, true};
    v.newTestMode = false;
    v.showStatistics = false;
    v.localQuestions = false;
    v.studyTabs = {false, true, true};
    v.km4Title = QStringLiteral("科目四");
    // Each stored value below is what the file holds after one save. The preview read afterwards
    // must give back the text-bar fields.
    QVERIFY(settings_forms::saveTitleFunc(model, v));
    QCOMPARE(storedText(model, keys::SoftTitle), v.softTitle);
    QCOMPARE(storedText(model, keys::ShunXuBtn), QStringLiteral("0"));
    QCOMPARE(storedText(model, keys::MoNiBtn), QStringLiteral("1"));
    QCOMPARE(storedText(model, keys::TestMode), QStringLiteral("0"));
    QCOMPARE(storedText(model, keys::ShowJiaXiaoInfo), QStringLiteral("1"));
    QCOMPARE(storedText(model, keys::Area), QStringLiteral("28"));
    QCOMPARE(storedText(model, keys::OldArea), QStringLiteral("11"));
    QCOMPARE(storedText(model, keys::ChkKM2), QStringLiteral("0"));
    QCOMPARE(storedText(model, keys::KM4Title), QString()); // the default title is not stored
    // Reads the saved values back through the same loader the settings form uses.
    const settings_forms::StartPreview p = settings_forms::loadedStartPreview(model);
    QVERIFY(p.textBar);
    QCOMPARE(p.scrollText, v.scrollText);
    QCOMPARE(p.scrollSpeed, 40);
}

// ---- web pages ----

void TestCoreChoices::pageDecoding_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("title");
    const QString text = QStringLiteral("驾校通知");
    const QByteArray utf8 = text.toUtf8();
    // The same title encoded as GBK, for the rows that must fall back to or name GBK.
    const QByteArray gbk = QStringEncoder("GBK").encode(text);
    // The spaces around the title text are trimmed away.
    QTest::newRow("charset in the header") << "<title> " + utf8 + " </title>" << "text/html; charset=UTF-8" << text;
    QTest::newRow("charset in a meta tag") << "<meta charset=\"utf-8\"><TITLE>" + utf8 + "</TITLE>" << "text/html" << text;
    QTest::newRow("http-equiv meta") << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>" + utf8
            + "</title>" << "" << text;
    // A gb2312 label, no label at all, or a label Qt does not know are all decoded as GBK.
    QTest::newRow("gb2312 means GBK") << "<title>" + gbk + "</title>" << "text/html; charset=gb2312" << text;
    QTest::newRow("none declared: GBK") << "<title>" + gbk + "</title>" << "" << text;
    QTest::newRow("unknown charset: GBK") << "<title>" + gbk + "</title>" << "text/html; charset=klingon" << text;
    // A page without a title element gives an empty title.
    QTest::newRow("no title") << QByteArray("<p>x</p>") << "" << "";
}

void TestCoreChoices::pageDecoding()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, contentType);
    QFETCH(QString, title);
    // The title is read from the decoded text, so decoding and title lookup are tested as one
    // path.
    QCOMPARE(web_page::title(web_page::decode(body, contentType)), title);
}

void TestCoreChoices::pageFetchLimits_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<bool>("ok");
    // The cap is inclusive: exactly maxBytes passes and one more byte fails.
    QTest::newRow("within the cap") << 1000 << qint64(1000) << true;
    QTest::newRow("one byte over") << 1001 << qint64(1000) << false;
}

void TestCoreChoices::pageFetchLimits()
{
    QFETCH(int, bodySize);
    QFETCH(qint64, maxBytes);
    QFETCH(bool, ok);
    const QByteArray body(bodySize, 'x');
    // The server lives on this thread, so it answers only while wait below runs the event loop.
    OneReplyServer server(httpReply("text/plain; charset=utf-8", body));
    WebPageFetch fetch;
    QSignalSpy finished(&fetch, &WebPageFetch::finished);
    // 5000 is the timeout in milliseconds; maxBytes is the size cap.
    fetch.fetch(server.url(), 5000, maxBytes);
    QVERIFY(finished.wait(5000));
    // The finished arguments are success, the body and the Content-Type. A failed fetch delivers
    // an empty body.
    QCOMPARE(finished.first().at(0).toBool(), ok);
    QCOMPARE(finished.first().at(1).toByteArray(), ok ? body : QByteArray());
    if (ok)
        QCOMPARE(finished.first().at(2).toString(), QStringLiteral("text/plain; charset=utf-8"));
    // Other schemes are refused at once.
    fetch.fetch(QUrl(QStringLiteral("file:///etc/passwd")));
    QCOMPARE(finished.count(), 2);
    QVERIFY(!finished.last().at(0).toBool());
}

// Runs the cases with a QCoreApplication; no GUI is created.
QTEST_GUILESS_MAIN(TestCoreChoices)
#include "test_core_choices.moc"
