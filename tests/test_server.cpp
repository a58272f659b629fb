// The data access on both engines (the database file and a school's PostgreSQL server), the
// server's schema steps, the answers kept on a seat while the server is away, and the start
// against a server that cannot be reached.
#include "answer_queue.h"
#include "bank.h"
#include "bank_selection.h"
#include "database.h"
#include "exam_paper.h"
#include "memory_states.h"
#include "notebook.h"
#include "practice_records.h"
#include "practice_sets.h"
#include "program_context.h"
#include "schema.h"
#include "score_history.h"
#include "server_fixture.h"
#include "sql_dialect.h"
#include "start_up.h"
#include "study_statistics.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// A program folder with the fixture bank, its database on the engine of the row.
struct Seat
{
    TempProgramFolder folder;
    std::unique_ptr<ProgramContext> ctx;

    explicit Seat(Engine engine)
    {
        folder.buildFixtureBank();
        ctx = std::make_unique<ProgramContext>(folder.path());
        if (engine == Engine::Server) {
            server_fixture::loadServer(fixtureContent());
            if (!ctx->db.openServer(server_fixture::service()))
                qFatal("%s", qPrintable(ctx->db.lastError()));
        } else if (!ctx->db.open(folder.databasePath(), Edition::Standard)) {
            qFatal("%s", qPrintable(ctx->db.lastError()));
        }
    }
    Database &db() { return ctx->db; }
};

const QString Car = QStringLiteral("C1C2C3C4");

QList<qint64> bankQuestions(Database &db, const QString &bank)
{
    QList<qint64> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT TestId FROM Exercise WHERE UserName = ? ORDER BY TestId"), {bank});
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

} // namespace

class TestServer : public QObject
{
    Q_OBJECT
private slots:
    void bankChoiceAndPracticeRecords_data() { server_fixture::addEngineRows(); }
    void bankChoiceAndPracticeRecords();
    void notebookScoresAndMemory_data() { server_fixture::addEngineRows(); }
    void notebookScoresAndMemory();
    void studySetsFiguresAndPaper_data() { server_fixture::addEngineRows(); }
    void studySetsFiguresAndPaper();
    void answerWrittenOnceById_data() { server_fixture::addEngineRows(); }
    void answerWrittenOnceById();
    void serviceNames_data();
    void serviceNames();
    void unreachableServerNamesServiceAndReason();
    void startUpUsesTheNamedServer_data();
    void startUpUsesTheNamedServer();
    void emptyServerIsRefusedUntilLoaded();
    void seatsUpgradeTheSchemaOneAtATime();
    void bankUpdateKeepsEveryLearnersRecords();
    void answersGivenDuringAnOutageArriveOnce();
};

void TestServer::bankChoiceAndPracticeRecords()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    Seat seat(engine);
    ProgramContext &ctx = *seat.ctx;
    const bank_selection::BankChoice first = bank_selection::choose(ctx, Car);
    QVERIFY2(first.refusal.isEmpty(), qPrintable(first.refusal));
    QCOMPARE(first.parts, (QStringList{QStringLiteral("通用1"), QStringLiteral("通用2")}));
    QCOMPARE(first.studyTimes, QStringLiteral("1"));
    const QList<qint64> ids = bankQuestions(ctx.db, Car);
    QCOMPARE(ids.size(), ctx.db.count(QStringLiteral("SELECT COUNT(*) FROM TEST WHERE Part IN ('通用1', '通用2')")));
    QVERIFY(ids.size() >= 4);
    // The second choice counts the visit and makes no second set of rows.
    QCOMPARE(bank_selection::choose(ctx, Car).studyTimes, QStringLiteral("2"));
    QCOMPARE(bankQuestions(ctx.db, Car), ids);

    PracticeRecords records(ctx.db, Car);
    QCOMPARE(records.unfinishedCount(), ids.size());
    records.store(int(ids[0]), QStringLiteral("A"), false);
    records.store(int(ids[1]), QStringLiteral("正确"), true);
    records.store(int(ids[0]), QStringLiteral("B"), true);
    QCOMPARE(records.previousAnswer(int(ids[0])), QStringLiteral("B"));
    QCOMPARE(records.previousAnswer(int(ids[1])), QStringLiteral("正确"));
    QCOMPARE(records.previousAnswer(int(ids[2])), QString());
    QCOMPARE(records.unfinishedCount(), ids.size() - 2);
    // Another bank's records are its own.
    QCOMPARE(PracticeRecords(ctx.db, QStringLiteral("A2B2")).previousAnswer(int(ids[0])), QString());
    // Unanswered first, then the answered ones, each group in the bank's order.
    const PracticeQuery unanswered = records.unansweredFirstQuery();
    QList<qint64> order;
    QSqlQuery q = ctx.db.exec(unanswered.sql, unanswered.values);
    while (q.next())
        order << q.value(0).toLongLong();
    QCOMPARE(order.size(), ids.size());
    QCOMPARE(order.mid(order.size() - 2), (QList<qint64>{ids[0], ids[1]}));
    records.clearAll();
    QCOMPARE(records.unfinishedCount(), ids.size());
    QCOMPARE(records.previousAnswer(int(ids[0])), QString());
}

void TestServer::notebookScoresAndMemory()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    Seat seat(engine);
    Database &db = seat.db();
    bank_selection::choose(*seat.ctx, Car);
    const QList<qint64> ids = bankQuestions(db, Car);

    Notebook notebook(db, Car);
    notebook.add(int(ids[0]));
    notebook.add(int(ids[0]));
    notebook.add(int(ids[1]));
    QCOMPARE(notebook.count(), 2);
    QVERIFY(notebook.contains(int(ids[1])));
    notebook.remove(int(ids[1]));
    QVERIFY(!notebook.contains(int(ids[1])));
    QCOMPARE(Notebook(db, QStringLiteral("WM")).count(), 0);

    // Twelve exams: the ten newest stay, oldest first.
    for (int s = 81; s <= 92; ++s)
        exam_records::recordScore(db, Car, s);
    QCOMPARE(exam_records::scores(db, Car), (QList<int>{83, 84, 85, 86, 87, 88, 89, 90, 91, 92}));
    exam_records::recordHandIn(db, Car, {ids[2], ids[2], ids[3]}, 93);
    QCOMPARE(exam_records::scores(db, Car).last(), 93);
    QCOMPARE(notebook.count(), 3);

    MemoryStates memory(db, Car);
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    memory.recordAnswer(ids[0], true, t0);
    const StoredMemory second = memory.recordAnswer(ids[0], false, t0.addDays(3));
    const std::optional<StoredMemory> read = memory.state(ids[0]);
    QVERIFY(read);
    QCOMPARE(read->reps, 2);
    QCOMPARE(read->lapses, 1);
    QVERIFY(read->firstRight);
    // Milliseconds past 2^31 and the model's figures come back as written.
    QCOMPARE(read->lastReview, t0.addDays(3));
    QCOMPARE(read->state.stability, second.state.stability);
    QCOMPARE(read->recallSum, second.recallSum);
    QCOMPARE(memory.all().size(), 1);
    QVERIFY(memory.recalls(t0.addDays(4)).value(ids[0]) > 0.0);
    memory.clear();
    QVERIFY(!memory.state(ids[0]));
}

void TestServer::studySetsFiguresAndPaper()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    Seat seat(engine);
    Database &db = seat.db();
    const bank_selection::BankChoice choice = bank_selection::choose(*seat.ctx, Car);
    const QList<qint64> ids = bankQuestions(db, Car);
    PracticeRecords(db, Car).store(int(ids[0]), QStringLiteral("A"), true);
    Notebook(db, Car).add(int(ids[1]));
    MemoryStates(db, Car).recordAnswer(ids[0], true, QDateTime::currentDateTimeUtc().addDays(-30));

    const int all = int(ids.size());
    QCOMPARE(practice_sets::questionCount(db, practice_sets::sequentialSet(Car, choice.parts)), all);
    QCOMPARE(practice_sets::questionCount(db, practice_sets::randomSet(Car, choice.parts)), all);
    QCOMPARE(practice_sets::questionCount(db, practice_sets::notebookSet(Car)), 1);
    const QVector<practice_sets::SelectionEntry> chapters = practice_sets::chapters(db, Car);
    QCOMPARE(chapters.size(), 2);
    QCOMPARE(chapters[0].count + chapters[1].count, all);
    QCOMPARE(practice_sets::questionCount(db, practice_sets::chapterSet(Car, chapters, true)), all);
    const practice_sets::TopicList topics = practice_sets::topics(db, Car);
    QVERIFY(!topics.entries.isEmpty());
    QVERIFY(topics.refusedColumns.isEmpty());
    for (const practice_sets::SelectionEntry &e : topics.entries)
        QCOMPARE(practice_sets::questionCount(db, practice_sets::topicSet(Car, choice.parts, {e}, false)), e.count);
    for (const char *mode : {"StudyPage", "SuiJiPage", "QiangHuaPage", "ZhiNengFuXiPage"})
        practice_sets::questionCount(db, practice_sets::directModeSet(db, Car, QLatin1String(mode), QDateTime::currentDateTimeUtc()));

    exam_records::recordScore(db, Car, 88);
    StudyFigures figures = study_statistics::compute(db, seat.ctx->settings, Car);
    QCOMPARE(figures.done, 1);
    QCOMPARE(figures.total, all);
    QCOMPARE(figures.notebookCount, 1);
    QCOMPARE(figures.average, 88);
    study_statistics::addMemoryFigures(figures, db, Car, choice.parts, QDateTime::currentDateTimeUtc());
    QCOMPARE(figures.dueCount, 1);
    QVERIFY(!figures.weakestChapter.isEmpty());

    QRandomGenerator random(7);
    const exam_paper::Pool pool = exam_paper::poolOf(db, JudgeQuestion, choice.parts);
    QCOMPARE(pool.ids.size(), db.count(QStringLiteral("SELECT COUNT(*) FROM TEST WHERE TestType = '判断题' AND Part IN ('通用1', '通用2')")));
    const BankInfo *wm = findBank(QStringLiteral("WM"));
    const exam_paper::Result paper = exam_paper::BuildExamPaper(db, *wm, BuildBankPartFilter(db, QStringLiteral("WM")),
                                                                DefaultTextKey, true, random);
    QVERIFY(!paper.shortage.isEmpty()); // the fixture's subject-4 pools are small: said, not drawn
}

void TestServer::answerWrittenOnceById()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    Seat seat(engine);
    Database &db = seat.db();
    bank_selection::choose(*seat.ctx, Car);
    const QList<qint64> ids = bankQuestions(db, Car);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const RecordedAnswer answer = RecordedAnswer::practice(Car, ids[0], QStringLiteral("B"), false, true, true, now);
    const RecordedAnswer handIn = RecordedAnswer::handIn(Car, 77, {ids[1]}, {{ids[1], false}, {ids[2], true}}, now);
    // Through the local file and back, as a kept answer is written later.
    for (const RecordedAnswer &a : {answer, handIn})
        QCOMPARE(RecordedAnswer::fromJson(a.toJson()).toJson(), a.toJson());
    QVERIFY(answer_records::apply(db, RecordedAnswer::fromJson(answer.toJson())));
    QVERIFY(!answer_records::apply(db, answer));
    QVERIFY(answer_records::apply(db, handIn));
    QVERIFY(!answer_records::apply(db, RecordedAnswer::fromJson(handIn.toJson())));

    MemoryStates memory(db, Car);
    QCOMPARE(memory.state(ids[0])->reps, 1);
    QCOMPARE(memory.state(ids[1])->reps, 1);
    QCOMPARE(memory.state(ids[2])->reps, 1);
    QCOMPARE(PracticeRecords(db, Car).previousAnswer(int(ids[0])), QStringLiteral("B"));
    QCOMPARE(exam_records::scores(db, Car), QList<int>{77});
    QCOMPARE(Notebook(db, Car).count(), 2);
    // A new id is a new answer.
    RecordedAnswer again = answer;
    again.id = RecordedAnswer::practice(Car, ids[0], QStringLiteral("B"), false, true, false, now).id;
    QVERIFY(answer_records::apply(db, again));
    QCOMPARE(memory.state(ids[0])->reps, 2);
}

void TestServer::serviceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "dravenko" << true;
    QTest::newRow("dots, dashes, digits") << "school-1.room_2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("second option") << "school host=elsewhere" << false;
    QTest::newRow("separator") << "school;password=x" << false;
    QTest::newRow("quote") << "school'" << false;
    QTest::newRow("equals") << "dbname=x" << false;
    QTest::newRow("Chinese") << "驾校" << false;
    QTest::newRow("64 characters") << QString(64, QLatin1Char('a')) << false;
}

void TestServer::serviceNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(sql_dialect::isValidServiceName(name), valid);
    if (valid)
        return;
    Database db;
    QVERIFY(!db.openServer(name));
    QVERIFY(db.lastError().contains(QStringLiteral("无效")));
    QVERIFY(!db.isOpen());
}

void TestServer::unreachableServerNamesServiceAndReason()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pg_service.conf"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[classroom]\nhost=%1\nport=5999\ndbname=school\nuser=seat\n").arg(dir.path()).toUtf8());
    f.close();
    const QByteArray saved = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", file.toLocal8Bit());
    Database db;
    QElapsedTimer t;
    t.start();
    const bool opened = db.openServer(QStringLiteral("classroom"));
    qputenv("PGSERVICEFILE", saved);
    QVERIFY(!opened);
    QCOMPARE(db.lastProblem(), DatabaseProblem::Unreachable);
    QVERIFY2(db.lastError().startsWith(QStringLiteral("无法连接数据库服务器（服务“classroom”）：")), qPrintable(db.lastError()));
    // libpq's reason follows: the socket that is not there.
    QVERIFY2(db.lastError().contains(dir.path()), qPrintable(db.lastError()));
    QVERIFY(t.elapsed() < 6000);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("SELECT 1")));
}

void TestServer::startUpUsesTheNamedServer_data()
{
    QTest::addColumn<QString>("server");     // [Database] Server; "<test>": the test server
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("isServer");   // opened on the server, with the answer queue
    QTest::newRow("no line: the file") << QString() << true << false;
    QTest::newRow("empty: the file") << QStringLiteral("Server=") << true << false;
    QTest::newRow("test server") << QStringLiteral("<test>") << true << true;
    QTest::newRow("unknown service") << QStringLiteral("Server=nowhere_school") << false << false;
}

void TestServer::startUpUsesTheNamedServer()
{
    QFETCH(QString, server);
    QFETCH(bool, opens);
    QFETCH(bool, isServer);
    if (server == QLatin1String("<test>")) {
        if (server_fixture::service().isEmpty())
            QSKIP(server_fixture::NoServer);
        server_fixture::loadServer(fixtureContent());
        server = QStringLiteral("Server=") + server_fixture::service();
    }
    TempProgramFolder folder;
    folder.buildFixtureBank();
    folder.writeSettings(QStringLiteral("[BaseSet]\nMode=JiaXiao\n[Database]\n") + server + QStringLiteral("\n"));
    ProgramContext ctx(folder.path());
    QString error;
    QCOMPARE(start_up::openDatabase(ctx, &error), opens);
    // Answers wait on the seat only with a server.
    QCOMPARE(bool(ctx.answers), isServer);
    if (!opens) {
        QCOMPARE(ctx.db.lastProblem(), DatabaseProblem::Unreachable);
        QVERIFY2(error.contains(QStringLiteral("“nowhere_school”")), qPrintable(error));
        return;
    }
    QVERIFY(error.isEmpty());
    QCOMPARE(ctx.db.isServer(), isServer);
    start_up::prepareLocalChapter(ctx);
    QCOMPARE(bank_selection::choose(ctx, Car).studyTimes, QStringLiteral("1"));
    if (isServer) {
        QVERIFY(QFileInfo::exists(ctx.userPath(AnswerQueue::FileName)));
        QVERIFY(!ctx.answers->isOffline());
    }
}

void TestServer::emptyServerIsRefusedUntilLoaded()
{
    if (server_fixture::service().isEmpty())
        QSKIP(server_fixture::NoServer);
    server_fixture::emptyServer();
    Database db;
    QVERIFY(!db.openServer(server_fixture::service()));
    QCOMPARE(db.lastProblem(), DatabaseProblem::NotQuestionDatabase);
    QVERIFY(db.lastError().contains(QStringLiteral("qbank update --server %1").arg(server_fixture::service())));
    // Refusing created nothing.
    Database tool;
    QVERIFY(tool.openServer(server_fixture::service(), true));
    QCOMPARE(schema::version(tool), schema::Version);
    QVERIFY(sql_dialect::tableExists(tool, QStringLiteral("AnswerReceipt")));
    QCOMPARE(tool.count(QStringLiteral("SELECT COUNT(*) FROM TEST")), 0);
}

// Seats started together with a newer program: one takes each step, the others wait for it
// and then find it taken.
void TestServer::seatsUpgradeTheSchemaOneAtATime()
{
    if (server_fixture::service().isEmpty())
        QSKIP(server_fixture::NoServer);
    server_fixture::loadServer(fixtureContent());
    Database holder;
    QVERIFY(holder.openServer(server_fixture::service()));
    // Back to version 3: the step to 4 is due.
    holder.exec(QStringLiteral("DROP TABLE AnswerReceipt"));
    sql_dialect::setSchemaVersion(holder, schema::Version - 1);
    holder.exec(QStringLiteral("BEGIN"));
    holder.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(0x4472617665LL));

    constexpr int Seats = 4;
    std::atomic<int> finished{0};
    QStringList errors[Seats];
    QList<QThread *> threads;
    for (int i = 0; i < Seats; ++i) {
        threads << QThread::create([&, i] {
            Database db;
            if (!db.openServer(server_fixture::service()))
                errors[i] << db.lastError();
            ++finished;
        });
        threads.last()->start();
    }
    QTest::qWait(1500);
    QCOMPARE(finished.load(), 0); // every seat waits while the schema is locked
    holder.exec(QStringLiteral("COMMIT"));
    for (QThread *t : threads) {
        QVERIFY(t->wait(20000));
        delete t;
    }
    for (int i = 0; i < Seats; ++i)
        QVERIFY2(errors[i].isEmpty(), qPrintable(errors[i].join(QLatin1Char('\n'))));
    QCOMPARE(schema::version(holder), schema::Version);
    QVERIFY(sql_dialect::tableExists(holder, QStringLiteral("AnswerReceipt")));
}

void TestServer::bankUpdateKeepsEveryLearnersRecords()
{
    if (server_fixture::service().isEmpty())
        QSKIP(server_fixture::NoServer);
    Seat seat(Engine::Server);
    Database &db = seat.db();
    bank_selection::choose(*seat.ctx, Car);
    const QList<qint64> ids = bankQuestions(db, Car);
    PracticeRecords(db, Car).store(int(ids[0]), QStringLiteral("C"), false);
    Notebook(db, Car).add(int(ids[0]));
    exam_records::recordScore(db, Car, 91);

    // A newer bank: one question gone, one new.
    ContentSet content = fixtureContent();
    const qint64 gone = ids.last();
    content.questions.erase(std::remove_if(content.questions.begin(), content.questions.end(),
                                           [&](const QuestionSource &q) { return q.id == gone; }),
                            content.questions.end());
    QuestionSource added = content.questions.first();
    added.id = 99901;
    content.questions << added;
    content.version += 1;
    QString error;
    QVERIFY2(bank_builder::updateServer(content, server_fixture::service(), DefaultTextKey, &error), qPrintable(error));

    db.close();
    QVERIFY(db.openServer(server_fixture::service()));
    QCOMPARE(PracticeRecords(db, Car).previousAnswer(int(ids[0])), QStringLiteral("C"));
    QVERIFY(Notebook(db, Car).contains(int(ids[0])));
    QCOMPARE(exam_records::scores(db, Car), QList<int>{91});
    const QList<qint64> now = bankQuestions(db, Car);
    QVERIFY(!now.contains(gone));
    QVERIFY(now.contains(99901));
    QCOMPARE(db.count(QStringLiteral("SELECT Times FROM Account WHERE UserName = ?"), {Car}), 1);

    // The tool refuses a service name that could carry options of its own.
    QString output;
    QCOMPARE(runQbank({QStringLiteral("update"), QStringLiteral("--server"), QStringLiteral("x host=elsewhere"), fixtureDir()}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("无效")) || output.contains(QStringLiteral("problem")), qPrintable(output));
}

// Seats answer as fast as they can; the server crashes and comes back. Every answer given
// arrives exactly once: none lost, none doubled.
void TestServer::answersGivenDuringAnOutageArriveOnce()
{
    if (server_fixture::service().isEmpty() || server_fixture::clusterDir().isEmpty())
        QSKIP(server_fixture::NoServer);
    Seat seat(Engine::Server);
    bank_selection::choose(*seat.ctx, Car);
    const QList<qint64> ids = bankQuestions(seat.db(), Car);
    const int seats = int(ids.size());
    constexpr int PerSeat = 120;
    QTemporaryDir queues;
    std::atomic<int> kept{0};
    std::atomic<int> done{0};
    std::atomic<int> given{0};
    QStringList errors[16];
    QList<QThread *> threads;
    for (int s = 0; s < seats; ++s) {
        threads << QThread::create([&, s] {
            Database db;
            if (!db.openServer(server_fixture::service())) {
                errors[s] << db.lastError();
                ++done;
                return;
            }
            AnswerQueue queue(db, queues.filePath(QStringLiteral("seat%1.sqlite").arg(s)));
            for (int i = 0; i < PerSeat; ++i) {
                try {
                    const RecordedAnswer a = RecordedAnswer::practice(Car, ids[s], QStringLiteral("A"), i % 2 == 0, true,
                                                                      false, QDateTime::currentDateTimeUtc());
                    if (queue.submit(a) == AnswerQueue::Outcome::Kept)
                        ++kept;
                } catch (const DatabaseError &e) {
                    errors[s] << e.message();
                }
                ++given;
                QThread::msleep(5);
            }
            QElapsedTimer t;
            t.start();
            while (queue.pending() > 0 && t.elapsed() < 60000) {
                try {
                    queue.flush();
                } catch (const DatabaseError &e) {
                    errors[s] << e.message();
                }
                QThread::msleep(100);
            }
            if (queue.pending() > 0)
                errors[s] << QStringLiteral("%1 answers still waiting").arg(queue.pending());
            ++done;
        });
        threads.last()->start();
    }
    // Every seat is answering when the server goes.
    QTRY_VERIFY_WITH_TIMEOUT(given.load() >= seats * 20 || done.load() > 0, 30000);
    QVERIFY(server_fixture::cluster(QStringLiteral("crash")));
    QTest::qWait(700);
    QVERIFY(server_fixture::cluster(QStringLiteral("start")));
    for (QThread *t : threads) {
        QVERIFY(t->wait(120000));
        delete t;
    }
    for (int s = 0; s < seats; ++s)
        QVERIFY2(errors[s].isEmpty(), qPrintable(errors[s].join(QLatin1Char('\n'))));
    QVERIFY2(kept.load() > 0, "the outage met no answer");

    Database check;
    QVERIFY(check.openServer(server_fixture::service()));
    QCOMPARE(check.count(QStringLiteral("SELECT COUNT(*) FROM AnswerReceipt")), seats * PerSeat);
    MemoryStates memory(check, Car);
    for (int s = 0; s < seats; ++s) {
        const std::optional<StoredMemory> m = memory.state(ids[s]);
        QVERIFY(m);
        QCOMPARE(m->reps, PerSeat);
        QCOMPARE(m->lapses, PerSeat / 2);
    }
}

QTEST_GUILESS_MAIN(TestServer)
#include "test_server.moc"
