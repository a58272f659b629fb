/*
 * Tests the Database wrapper. It covers refusing spoiled, read-only or too-new files with a
 * problem code and a message naming the path, upgrading older schema versions to the current
 * layout, edition locking, reconnecting after close, errors, nested transactions, the bank part
 * filter and bound values. The test executable also serves as its own child process: main checks
 * two environment variables and runs tryOpen or reportOpen instead of the test runner. That lets
 * lock and permission checks happen in a separate process. initTestCase builds one sample bank
 * whose bytes unusableFiles cuts or overwrites for each row.
 */
#include "bank.h"
#include "bank_builder.h"
#include "scramble.h"
#include "database.h"
#include "memory_states.h"
#include "schema.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Child mode: try to open the database and read from it; exit 0 on success.
int tryOpen(const QString &path)
{
    // Exit codes: 1 if the open is refused, 2 if the read throws, 0 if both succeed. The parent
    // sees only this code, which depends on the edition the parent opened the file with.
    Database db;
    if (!db.open(path, Edition::Workstation))
        return 1;
    // A read is tried as well as the open, so a lock that lets the open pass but blocks reading
    // still gives a non-zero code.
    try {
        db.count(QStringLiteral("SELECT COUNT(*) FROM TEST"));
    } catch (const DatabaseError &) {
        return 2;
    }
    return 0;
}

// Child mode: open the database as a user whom file permissions bind (root keeps its
// override of them otherwise) and print the problem and message.
int reportOpen(const QString &path)
{
    // Version 3 headers with pid 0 address the calling process. Version 3 capabilities span 64
    // bits, hence two data words.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (syscall(SYS_capget, &header, caps) == 0) {
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            // cap / 32 picks the word and cap % 32 the bit. CAP_DAC_OVERRIDE is 1, for example, so
            // it clears bit value 2 in word 0. All three capabilities fall in word 0.
            const quint32 bit = 1u << (cap % 32);
            caps[cap / 32].effective &= ~bit;
            caps[cap / 32].permitted &= ~bit;
            caps[cap / 32].inheritable &= ~bit;
        }
        syscall(SYS_capset, &header, caps);
    }
    Database db;
    const bool opened = db.open(path, Edition::Standard);
    // The report reads "opened", with "|message" appended if the test write throws. Otherwise it
    // is the problem number, "|", then the open error. readOnlyPlaces expects the second form, so
    // a read-only place must be refused at open.
    QString outcome = opened ? QStringLiteral("opened") : QString::number(int(db.lastProblem())) + QLatin1Char('|') + db.lastError();
    if (opened) {
        try {
            db.exec(QStringLiteral("UPDATE Account SET Times = Times + 1"));
        } catch (const DatabaseError &e) {
            outcome += QLatin1Char('|') + e.message();
        }
    }
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write(outcome.toUtf8());
    return opened ? 0 : 1;
}

// Starts this same executable with the report variable set, waits up to 30 seconds, and returns
// whatever the child wrote to standard output.
QString openReport(const QString &path)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRAVENKO_OPEN_REPORT"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    child.waitForFinished(30000);
    return QString::fromUtf8(child.readAllStandardOutput());
}

// Gives an empty array for a missing or unopenable file, so before-and-after comparisons also hold
// for a missing file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY here returns from this helper only; the failure is still recorded against the
// running test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Ways a question database can be spoiled on disk.
enum class Spoil { Missing, Empty, Foreign, JetText, Folder, Half, OnePage, MidPage, SchemaPage, DataPages, NoTables, TooNew };

// Bytes 16 and 17 of an SQLite header hold the page size, big-endian. 0x10 0x00 gives 4096. The
// value 1 stands for 65536, which does not fit in 16 bits. The array needs at least 18 bytes.
int pageSizeOf(const QByteArray &db)
{
    const int size = (quint8(db.at(16)) << 8) | quint8(db.at(17));
    return size == 1 ? 65536 : size;
}

// Same child launch as openReport, but only the exit code of tryOpen is returned.
int openInOtherProcess(const QString &path)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRAVENKO_TRY_OPEN"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    child.waitForFinished(30000);
    return child.exitCode();
}

} // namespace

// Needed so the unusableFiles data columns can hold these enums.
Q_DECLARE_METATYPE(Spoil)
Q_DECLARE_METATYPE(DatabaseProblem)

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unusableFiles_data();
    void unusableFiles();
    void readOnlyPlaces_data();
    void readOnlyPlaces();
    void olderVersionUpgraded_data();
    void olderVersionUpgraded();
    void olderVersionGainsMemoryTables_data();
    void olderVersionGainsMemoryTables();
    void standardEditionLocksOutOtherProcesses();
    void workstationEditionShares();
    void closedConnectionReopensOnNextStatement();
    void failedStatementThrowsAndConnectionStaysUsable();
    void transactionRollsBackOnError();
    void bankPartFilter();
    void valuesAreBoundNotPasted();

private:
    // Kept for the whole run; it holds the sample file that m_bank is read from.
    QTemporaryDir m_sample;
    QByteArray m_bank; // a bank of a few hundred questions, as built
};

void TestDatabase::initTestCase()
{
    const QString path = m_sample.filePath(QStringLiteral("sample.db"));
    QString error;
    QVERIFY2(bank_builder::build(generateContent(600), path, DefaultTextKey, &error), qPrintable(error));
    m_bank = readAll(path);
    // More than 40 pages ensures that the half cut, the mid-page cut and the three overwritten
    // middle pages all land inside the file, well clear of page 1.
    QVERIFY(m_bank.size() > 40 * pageSizeOf(m_bank));
}

void TestDatabase::unusableFiles_data()
{
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<DatabaseProblem>("problem");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << Spoil::Missing << DatabaseProblem::Missing << QStringLiteral("找不到题库文件");
    QTest::newRow("zero bytes") << Spoil::Empty << DatabaseProblem::Damaged << QStringLiteral("已损坏");
    QTest::newRow("not sqlite") << Spoil::Foreign << DatabaseProblem::NotQuestionDatabase << QStringLiteral("不是题库文件");
    QTest::newRow("text file") << Spoil::JetText << DatabaseProblem::NotQuestionDatabase << QStringLiteral("不是题库文件");
    QTest::newRow("folder") << Spoil::Folder << DatabaseProblem::Unreadable << QStringLiteral("无法读取题库文件");
    QTest::newRow("cut to half") << Spoil::Half << DatabaseProblem::Damaged << QStringLiteral("已损坏");
    QTest::newRow("cut to one page") << Spoil::OnePage << DatabaseProblem::Damaged << QStringLiteral("已损坏");
    QTest::newRow("cut inside a page") << Spoil::MidPage << DatabaseProblem::Damaged << QStringLiteral("已损坏");
    QTest::newRow("table list overwritten") << Spoil::SchemaPage << DatabaseProblem::Damaged << QStringLiteral("已损坏");
    QTest::newRow("question pages overwritten") << Spoil::DataPages << DatabaseProblem::Damaged << QStringLiteral("已损坏");
    QTest::newRow("another program's database") << Spoil::NoTables << DatabaseProblem::NotQuestionDatabase
                                                << QStringLiteral("不是题库文件（缺少表 test）");
    QTest::newRow("newer version") << Spoil::TooNew << DatabaseProblem::TooNew << QStringLiteral("格式版本为 99");
}

void TestDatabase::unusableFiles()
{
    QFETCH(Spoil, spoil);
    QFETCH(DatabaseProblem, problem);
    QFETCH(QString, message);
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    const int page = pageSizeOf(m_bank);
    switch (spoil) {
    case Spoil::Missing: break;
    case Spoil::Empty: writeFile(path, QByteArray()); break;
    case Spoil::Foreign: writeFile(path, QByteArray(4096, 'x')); break;
    case Spoil::JetText: writeFile(path, "Standard Jet DB\n"); break;
    case Spoil::Folder: QVERIFY(QDir().mkpath(path)); break;
    // Integer division rounds down to whole pages. A 45-page file keeps 45 / 2 = 22 pages.
    case Spoil::Half: writeFile(path, m_bank.left(m_bank.size() / page / 2 * page)); break;
    case Spoil::OnePage: writeFile(path, m_bank.left(page)); break;
    // Dropping half a page leaves the file ending partway through its last page.
    case Spoil::MidPage: writeFile(path, m_bank.left(m_bank.size() - page / 2)); break;
    // Keeps the 100-byte file header but fills the rest of page 1. That page holds the SQLite
    // schema table, so the tables can no longer be found.
    case Spoil::SchemaPage: writeFile(path, m_bank.left(100) + QByteArray(page - 100, '\x5A') + m_bank.mid(page)); break;
    case Spoil::DataPages: {
        QByteArray bytes = m_bank;
        const int middle = int(bytes.size() / page / 2);
        // Overwrites three whole pages starting at the middle one. With 44 pages, pages 22 to 24
        // (counting from 0) are replaced.
        bytes.replace(qsizetype(middle) * page, 3 * page, QByteArray(3 * page, '\xA5'));
        writeFile(path, bytes);
        break;
    }
    case Spoil::NoTables: {
        // A valid SQLite file with only a Notes table, so it is refused for lacking the question
        // table rather than for damage.
        Database other;
        QVERIFY(other.create(path));
        other.exec(QStringLiteral("CREATE TABLE Notes (id INTEGER, text TEXT)"));
        other.close();
        break;
    }
    case Spoil::TooNew: {
        writeFile(path, m_bank);
        Database db;
        QVERIFY(db.open(path, Edition::Workstation));
        // Marks the intact bank with a format version above the current one; the refusal must come
        // from this number alone.
        db.exec(QStringLiteral("PRAGMA user_version = 99"));
        db.close();
        break;
    }
    }
    // Read after spoiling, so the comparison below checks only that the refused opens wrote
    // nothing.
    const QByteArray before = readAll(path);
    // Both editions must refuse each file with the same problem and message.
    for (Edition edition : {Edition::Standard, Edition::Workstation}) {
        Database db;
        QVERIFY(!db.open(path, edition));
        QVERIFY2(db.lastError().contains(message), qPrintable(db.lastError()));
        // That wording belongs to the lock refusal in standardEditionLocksOutOtherProcesses and
        // must not appear for a spoiled file.
        QVERIFY2(!db.lastError().contains(QStringLiteral("其他程序")), qPrintable(db.lastError()));
        QCOMPARE(db.lastProblem(), problem);
        QVERIFY(db.lastError().contains(QDir::toNativeSeparators(path)));
        // After a refused open, a statement throws instead of reconnecting; compare
        // closedConnectionReopensOnNextStatement.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("SELECT 1")));
    }
    // A refused file is left exactly as it was, and nothing is created beside it.
    QCOMPARE(QFile::exists(path), spoil != Spoil::Missing);
    QCOMPARE(readAll(path), before);
    // SQLite creates a -journal file beside a database it writes to; none may appear for a refused
    // file.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void TestDatabase::readOnlyPlaces_data()
{
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only file") << true << false;
    QTest::newRow("read-only folder") << false << true;
    QTest::newRow("both") << true << true;
}

void TestDatabase::readOnlyPlaces()
{
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    TempProgramFolder folder;
    folder.buildFixtureBank();
    const QString path = folder.databasePath();
    const QByteArray before = readAll(path);
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (fileReadOnly)
        QVERIFY(QFile::setPermissions(path, readable));
    if (folderReadOnly)
        QVERIFY(QFile::setPermissions(folder.path(), readable | QFileDevice::ExeOwner | QFileDevice::ExeUser));

    // The child drops its capabilities, so the permissions bind even when the tests run as root.
    const QString report = openReport(path);
    // Write access is restored before any check, so a failed check that returns early still leaves
    // the temporary folder removable.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // One message, in Chinese, naming the place and what it costs the learner; no SQL.
    QVERIFY2(report.startsWith(QString::number(int(DatabaseProblem::ReadOnly)) + QLatin1Char('|')), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("只读")) && report.contains(QStringLiteral("无法保存学习记录")), qPrintable(report));
    // When the file itself is read-only, the file is named, including in the "both" row; otherwise
    // the folder is named.
    const QString named = fileReadOnly ? QDir::toNativeSeparators(path) : QDir::toNativeSeparators(folder.path());
    QVERIFY2(report.contains(named), qPrintable(report));
    // Neither the failing statement nor SQLite's own wording may reach the learner.
    QVERIFY2(!report.contains(QLatin1String("UPDATE")) && !report.contains(QLatin1String("readonly")), qPrintable(report));
    QCOMPARE(readAll(path), before);
}

void TestDatabase::olderVersionUpgraded_data()
{
    QTest::addColumn<int>("from");
    QTest::newRow("version 1") << 1;
    // A file with no version recorded must be treated like version 1.
    QTest::newRow("no version recorded") << 0;
}

void TestDatabase::olderVersionUpgraded()
{
    QFETCH(int, from);
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    buildVersion1Bank(path, generateContent(300));
    {
        // A learner's records as version 1 kept them, duplicates included.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        for (const char *sql : {
                 "INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, 'C1C2C3C4' FROM TEST "
                 "WHERE Part LIKE '通用%' ORDER BY ID",
                 "INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, 'HF' FROM TEST "
                 "WHERE Part IN ('通用1', '通用2', '通用3') ORDER BY ID",
                 "UPDATE Exercise SET Done = -1, Pass = 0, Answer = 'B' WHERE UserName = 'C1C2C3C4' AND TestId = 16",
                 "UPDATE Exercise SET Done = -1, Pass = -1, Answer = '正确' WHERE UserName = 'HF' AND TestId = 17",
                 // Question 16: an untouched row after the answered one; 17: answered twice, the
                 // later answer counts; 31: two untouched rows.
                 "INSERT INTO Exercise (TestId, part, UserName) VALUES (16, '通用2', 'C1C2C3C4')",
                 "INSERT INTO Exercise (TestId, part, UserName, Done, Pass, Answer) VALUES (17, '通用3', 'HF', -1, 0, '错误')",
                 "INSERT INTO Exercise (TestId, part, UserName) VALUES (31, '通用2', 'HF')",
                 "INSERT INTO NoteBook (TestId, UserName) VALUES (16, 'C1C2C3C4'), (16, 'C1C2C3C4'), (17, 'HF'), (16, 'HF')",
                 "INSERT INTO Score (Class, Score, Part) VALUES (0, 88, 'C1C2C3C4'), (1, 93, 'C1C2C3C4'), (0, 45, 'HF')",
                 "UPDATE Account SET Times = 7 WHERE UserName = 'C1C2C3C4'",
             })
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
        // Set after the inserts; 0 means no version recorded.
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(from)));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    const auto count = [](Database &db, const char *sql) { return db.count(QString::fromUtf8(sql)); };

    Database db;
    QVERIFY2(db.open(path, Edition::Standard), qPrintable(db.lastError()));
    // Opening alone performs the upgrade to the current version.
    QCOMPARE(schema::version(db), schema::Version);
    // Every record kept, each question once per bank; the answered and the later answer win.
    QCOMPARE(count(db, "SELECT COUNT(*) FROM Exercise WHERE UserName = 'C1C2C3C4'"),
             count(db, "SELECT COUNT(*) FROM TEST WHERE Part LIKE '通用%'"));
    QCOMPARE(count(db, "SELECT COUNT(*) FROM Exercise WHERE UserName = 'HF'"),
             count(db, "SELECT COUNT(*) FROM TEST WHERE Part IN ('通用1', '通用2', '通用3')"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Answer FROM Exercise WHERE UserName = 'C1C2C3C4' AND TestId = 16 AND Done <> 0")).toString(),
             QStringLiteral("B"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Answer FROM Exercise WHERE UserName = 'HF' AND TestId = 17")).toString(),
             QStringLiteral("错误"));
    // Exactly two answered rows are left: C1C2C3C4's 16 and HF's 17. The duplicates were merged to
    // one row per question and bank.
    QCOMPARE(count(db, "SELECT COUNT(*) FROM Exercise WHERE Done <> 0"), 2);
    // Four entries were inserted, and C1C2C3C4's repeated 16 collapses, so 4 - 1 = 3 remain.
    QCOMPARE(count(db, "SELECT COUNT(*) FROM NoteBook"), 3);
    // All three scores are kept: 88 + 93 + 45 = 226.
    QCOMPARE(count(db, "SELECT SUM(Score) FROM Score"), 88 + 93 + 45);
    QCOMPARE(count(db, "SELECT Times FROM Account WHERE UserName = 'C1C2C3C4'"), 7);
    QCOMPARE(count(db, "SELECT COUNT(*) FROM Account"), 6);
    // From now on a second record of the same question is refused.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) VALUES (31, '通用2', 'HF')")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (16, 'HF')")));

    // The upgraded file has the same tables and indexes as a freshly built one; BankVersion
    // belongs to the question data and comes with the next bank (absent: version 0).
    const QString fresh = folder.file(QStringLiteral("fresh.db"));
    QString error;
    QVERIFY(bank_builder::build(generateContent(300), fresh, DefaultTextKey, &error));
    Database built;
    QVERIFY(built.open(fresh, Edition::Workstation));
    // Joins type, name and the creating SQL, so any difference in column definitions or index text
    // shows in the comparison.
    auto layout = [](Database &d) {
        QStringList rows;
        QSqlQuery q = d.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name <> 'BankVersion' ORDER BY name"));
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
        return rows;
    };
    QCOMPARE(layout(db), layout(built));
}

void TestDatabase::olderVersionGainsMemoryTables_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("2: no memory") << 2 << QStringList{QStringLiteral("Memory"), QStringLiteral("RecallTally")};
    QTest::newRow("3: no recall tally") << 3 << QStringList{QStringLiteral("RecallTally")};
}

void TestDatabase::olderVersionGainsMemoryTables()
{
    QFETCH(int, version);
    QFETCH(QStringList, absent);
    TempProgramFolder folder;
    const QString path = folder.databasePath();
    QString error;
    QVERIFY(bank_builder::build(generateContent(300), path, DefaultTextKey, &error));
    // Taken before the drops, so it records the full current layout that the upgrade has to
    // recreate.
    QStringList freshLayout;
    {
        // An older file: today's tables without the newer ones, with a learner's records.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name")));
        while (q.next())
            freshLayout << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
        // Dropping the newer tables and lowering the version makes the current bank look like a
        // file from that older version.
        for (const QString &table : absent)
            QVERIFY(q.exec(QStringLiteral("DROP TABLE %1").arg(table)));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
        for (const char *sql : {
                 "INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, 'C1C2C3C4' FROM TEST WHERE Part LIKE '通用%'",
                 "UPDATE Exercise SET Done = -1, Pass = -1, Answer = 'A' WHERE TestId = 16",
                 "INSERT INTO NoteBook (TestId, UserName) VALUES (17, 'C1C2C3C4')",
                 "INSERT INTO Score (Class, Score, Part) VALUES (0, 91, 'C1C2C3C4')",
                 "UPDATE Account SET Times = 4 WHERE UserName = 'C1C2C3C4'",
             })
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v2"));

    Database db;
    QVERIFY2(db.open(path, Edition::Standard), qPrintable(db.lastError()));
    QCOMPARE(schema::version(db), schema::Version);
    QCOMPARE(db.scalar(QStringLiteral("SELECT Answer FROM Exercise WHERE TestId = 16 AND Done <> 0 AND Pass <> 0")).toString(),
             QStringLiteral("A"));
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE TestId = 17")), 1);
    QCOMPARE(db.count(QStringLiteral("SELECT Score FROM Score WHERE Part = 'C1C2C3C4'")), 91);
    QCOMPARE(db.count(QStringLiteral("SELECT Times FROM Account WHERE UserName = 'C1C2C3C4'")), 4);
    QStringList layout;
    QSqlQuery q = db.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (q.next())
        layout << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
    // The recreated tables must match the fresh layout down to their creating SQL.
    QCOMPARE(layout, freshLayout);
    // The new tables take answers: one memory row per question and bank, the later answer tallied.
    MemoryStates memory(db, QStringLiteral("C1C2C3C4"));
    memory.recordAnswer(16, true, QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    memory.recordAnswer(16, false, QDateTime(QDate(2026, 5, 3), QTime(9, 0)));
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM Memory")), 1);
    // A correct answer followed by a wrong one counts as one lapse.
    QCOMPARE(memory.state(16)->lapses, 1);
    QCOMPARE(db.count(QStringLiteral("SELECT SUM(Answers) FROM RecallTally")), 1);
}

void TestDatabase::standardEditionLocksOutOtherProcesses()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    {
        Database db;
        QVERIFY2(db.open(folder.databasePath(), Edition::Standard), qPrintable(db.lastError()));
        // The fixture bank holds eleven questions.
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM TEST")), 11);
        // While the Standard connection is open, the child's open or read fails.
        QVERIFY(openInOtherProcess(folder.databasePath()) != 0);
        // A second connection in this process is refused as well, with a clear message.
        Database second;
        QVERIFY(!second.open(folder.databasePath(), Edition::Standard));
        QVERIFY(second.lastError().contains(QStringLiteral("其他程序")));
        db.close();
        // After close the child succeeds, so the lock lasts only as long as the connection.
        QCOMPARE(openInOtherProcess(folder.databasePath()), 0);
    }
}

void TestDatabase::workstationEditionShares()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Workstation));
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM TEST")), 11);
    // A Workstation connection leaves the file open to the child.
    QCOMPARE(openInOtherProcess(folder.databasePath()), 0);
}

void TestDatabase::closedConnectionReopensOnNextStatement()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    db.close();
    QVERIFY(!db.isOpen());
    // The statement on a closed connection reopens it first. [UserName] is a quoting form SQLite
    // accepts.
    db.exec(QStringLiteral("UPDATE Account SET Times = Times + 1 WHERE [UserName] = ?"), {QStringLiteral("HF")});
    QVERIFY(db.isOpen());
    // HF's visit count starts at 0 in the fixture, so one increment reads 1.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Times FROM Account WHERE UserName = ?"), {QStringLiteral("HF")}).toInt(), 1);
    // Reopening keeps the edition: still locked against other processes.
    QVERIFY(openInOtherProcess(folder.databasePath()) != 0);
}

void TestDatabase::failedStatementThrowsAndConnectionStaysUsable()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Workstation));
    try {
        db.exec(QStringLiteral("SELECT NoSuchColumn FROM TEST"));
        QFAIL("no error");
    } catch (const DatabaseError &e) {
        // The message names the offending column but leaves out the statement text.
        QVERIFY(e.message().contains(QStringLiteral("NoSuchColumn")));
        QVERIFY2(!e.message().contains(QLatin1String("SELECT")), qPrintable(e.message()));
    }
    // The same connection still answers after the failure.
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM Account")), 6);
}

void TestDatabase::transactionRollsBackOnError()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.transaction([&] {
        db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (?, ?)"), {11, QStringLiteral("HF")});
        db.exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
    }));
    // The exception inside the callable undoes the first insert as well, then propagates out of
    // transaction.
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook")), 0);
    db.transaction([&] {
        db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (?, ?)"), {11, QStringLiteral("HF")});
    });
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook")), 1);

    // Nested: an inner part that fails and is caught is undone alone; the outer one decides.
    const QString insert = QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (?, 'HF')");
    db.transaction([&] {
        db.exec(insert, {12});
        try {
            db.transaction([&] {
                db.exec(insert, {13});
                db.exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
            });
        } catch (const DatabaseError &) {
        }
        db.transaction([&] { db.exec(insert, {14}); });
    });
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE TestId IN (12, 14)")), 2);
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE TestId = 13")), 0);
    // An outer failure undoes the inner parts that succeeded.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.transaction([&] {
        db.transaction([&] { db.exec(insert, {21}); });
        db.exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
    }));
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE TestId = 21")), 0);
}

void TestDatabase::bankPartFilter()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    // The parts come back in the order the bank uses, not sorted.
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("A1A3B1")),
             (QStringList{QStringLiteral("通用1"), QStringLiteral("通用2"), QStringLiteral("客车")}));
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("HF")), QStringList{QStringLiteral("通用1")});
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("WM")), QStringList{QStringLiteral("文明1")});
    // An unknown code never reaches the SQL text.
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("1=1 OR WM")), QStringList());
    // Switching HF off for its only part leaves it no parts at all.
    db.exec(QStringLiteral("UPDATE Config SET HF = 0"));
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("HF")), QStringList());
    // The two general parts hold the six questions the data-access tests use.
    QCOMPARE(countParts(db, {QStringLiteral("通用1"), QStringLiteral("通用2")}), 6);
    // An empty part list counts nothing rather than the whole table.
    QCOMPARE(countParts(db, {}), 0);
}

void TestDatabase::valuesAreBoundNotPasted()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    // The string holds double quotes, so it would change the condition if it were pasted into the
    // SQL text.
    const QString hostile = QStringLiteral("x\" OR 1=1 OR \"");
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM TEST WHERE Part = ?"), {hostile}), 0);
    db.exec(QStringLiteral("UPDATE Account SET Times = Times + 1 WHERE UserName = ?"), {hostile});
    // No Account row matched the bound value, so no Times changed; the fixture's sum stays 0.
    QCOMPARE(db.count(QStringLiteral("SELECT SUM(Times) FROM Account")), 0);
}

int main(int argc, char *argv[])
{
    // openInOtherProcess and openReport each set one of these variables. A process started that
    // way runs the matching child function and returns its code instead of the tests. The
    // application object is constructed in every case because the code depends on
    // QCoreApplication.
    const QString target = qEnvironmentVariable("DRAVENKO_TRY_OPEN");
    const QString report = qEnvironmentVariable("DRAVENKO_OPEN_REPORT");
    QCoreApplication app(argc, argv);
    if (!target.isEmpty())
        return tryOpen(target);
    if (!report.isEmpty())
        return reportOpen(report);
    TestDatabase t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_database.moc"
