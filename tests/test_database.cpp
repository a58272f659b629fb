#include "bank.h"
#include "database.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// Child mode: try to open the database and read from it; exit 0 on success.
int tryOpen(const QString &path)
{
    Database db;
    if (!db.open(path, Edition::Workstation))
        return 1;
    try {
        db.count(QStringLiteral("SELECT COUNT(*) FROM TEST"));
    } catch (const DatabaseError &) {
        return 2;
    }
    return 0;
}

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

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void unusableFiles_data();
    void unusableFiles();
    void standardEditionLocksOutOtherProcesses();
    void workstationEditionShares();
    void closedConnectionReopensOnNextStatement();
    void failedStatementThrowsAndConnectionStaysUsable();
    void transactionRollsBackOnError();
    void bankPartFilter();
    void valuesAreBoundNotPasted();
};

void TestDatabase::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("找不到题库文件");
    QTest::newRow("not sqlite") << QByteArray(4096, 'x') << QStringLiteral("不是题库文件");
    QTest::newRow("text file") << QByteArray("Standard Jet DB\n") << QStringLiteral("不是题库文件");
    QTest::newRow("folder") << QByteArray("<folder>") << QStringLiteral("无法读取题库文件");
}

void TestDatabase::unusableFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TempProgramFolder folder;
    if (bytes == "<folder>") {
        QVERIFY(QDir().mkpath(folder.databasePath()));
    } else if (!bytes.isEmpty()) {
        QFile f(folder.databasePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    for (Edition edition : {Edition::Standard, Edition::Workstation}) {
        Database db;
        QVERIFY(!db.open(folder.databasePath(), edition));
        QVERIFY2(db.lastError().contains(message), qPrintable(db.lastError()));
        QVERIFY(db.lastError().contains(folder.databasePath()));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("SELECT 1")));
    }
    // Never created as a side effect.
    QCOMPARE(QFile::exists(folder.databasePath()), !bytes.isEmpty());
}

void TestDatabase::standardEditionLocksOutOtherProcesses()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    {
        Database db;
        QVERIFY2(db.open(folder.databasePath(), Edition::Standard), qPrintable(db.lastError()));
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM TEST")), 11);
        QVERIFY(openInOtherProcess(folder.databasePath()) != 0);
        // A second connection in this process is refused as well, with a clear message.
        Database second;
        QVERIFY(!second.open(folder.databasePath(), Edition::Standard));
        QVERIFY(second.lastError().contains(QStringLiteral("其他程序")));
        db.close();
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
    db.exec(QStringLiteral("UPDATE Account SET Times = Times + 1 WHERE [UserName] = ?"), {QStringLiteral("HF")});
    QVERIFY(db.isOpen());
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
        QVERIFY(e.message().contains(QStringLiteral("NoSuchColumn")));
    }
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
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook")), 0);
    db.transaction([&] {
        db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, UserName) VALUES (?, ?)"), {11, QStringLiteral("HF")});
    });
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook")), 1);
}

void TestDatabase::bankPartFilter()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("A1A3B1")),
             (QStringList{QStringLiteral("通用1"), QStringLiteral("通用2"), QStringLiteral("客车")}));
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("HF")), QStringList{QStringLiteral("通用1")});
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("WM")), QStringList{QStringLiteral("文明1")});
    // An unknown code never reaches the SQL text.
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("1=1 OR WM")), QStringList());
    db.exec(QStringLiteral("UPDATE Config SET HF = 0"));
    QCOMPARE(BuildBankPartFilter(db, QStringLiteral("HF")), QStringList());
    QCOMPARE(countParts(db, {QStringLiteral("通用1"), QStringLiteral("通用2")}), 6);
    QCOMPARE(countParts(db, {}), 0);
}

void TestDatabase::valuesAreBoundNotPasted()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    const QString hostile = QStringLiteral("x\" OR 1=1 OR \"");
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM TEST WHERE Part = ?"), {hostile}), 0);
    db.exec(QStringLiteral("UPDATE Account SET Times = Times + 1 WHERE UserName = ?"), {hostile});
    QCOMPARE(db.count(QStringLiteral("SELECT SUM(Times) FROM Account")), 0);
}

int main(int argc, char *argv[])
{
    const QString target = qEnvironmentVariable("DRAVENKO_TRY_OPEN");
    QCoreApplication app(argc, argv);
    if (!target.isEmpty())
        return tryOpen(target);
    TestDatabase t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_database.moc"
