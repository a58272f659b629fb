// The settings model, the password store and the flows the windows show: question look-up,
// the practice cursor.
#include "admin_password.h"
#include "clock.h"
#include "database.h"
#include "practice_run.h"
#include "question_repository.h"
#include "scramble.h"
#include "settings_model.h"
#include "study_statistics.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

// Each private slot is one QtTest case; the _data slots supply the rows.
class TestCoreFlows : public QObject
{
    Q_OBJECT
private slots:
    void typedReads_data();
    void typedReads();
    void textReads_data();
    void textReads();
    void unreadableFileReadsDeclaredValues();
    void changeSignalOnlyForStoredValues();
    void programMode_data();
    void programMode();
    void runTimeKeyNames_data();
    void runTimeKeyNames();
    void passwordStoredWithoutPlainText();
    void questionLookUp();
    void corruptStoredTextIsReported();
    void practiceCursorReports();
    void studyTip_data();
    void studyTip();
    void barValuesOnHover_data();
    void barValuesOnHover();
    void versionComparison_data();
    void versionComparison();
};

void TestCoreFlows::typedReads_data()
{
    // "<absent>" leaves the keys unwritten, so the declared defaults apply.
    QTest::addColumn<QString>("stored"); // "<absent>" or the value
    QTest::addColumn<bool>("onUnlessZero");
    QTest::addColumn<bool>("onIfOne");
    QTest::addColumn<int>("scrollSpeed");
    QTest::newRow("absent") << "<absent>" << true << false << 25;
    QTest::newRow("1") << "1" << true << true << 1;
    QTest::newRow("0") << "0" << false << false << 0;
    QTest::newRow("other text") << "yes" << true << false << 25;
    QTest::newRow("blank") << "" << true << false << 25;
}

void TestCoreFlows::typedReads()
{
    QFETCH(QString, stored);
    QFETCH(bool, onUnlessZero);
    QFETCH(bool, onIfOne);
    QFETCH(int, scrollSpeed);
    QTemporaryDir dir;
    SettingsModel model(dir.filePath(QStringLiteral("Config.ini")));
    // One stored text goes to three keys, and each key is read through a different typed reader.
    if (stored != QLatin1String("<absent>"))
        for (SettingKey k : {keys::ChkKM2, keys::SetBarShowText, keys::ScrollV})
            QVERIFY(model.write(k, stored));
    // ChkKM2 is on unless the text is exactly "0", SetBarShowText only if it is exactly "1".
    // ScrollV reads "1" and "0" as numbers; blank or other text reads as 25.
    QCOMPARE(model.flag(keys::ChkKM2), onUnlessZero);
    QCOMPARE(model.flag(keys::SetBarShowText), onIfOne);
    QCOMPARE(model.number(keys::ScrollV), scrollSpeed);
}

void TestCoreFlows::textReads_data()
{
    QTest::addColumn<QString>("line"); // as stored in [TitleFunc]; empty: no line
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("text");
    // storedText shows the raw file value, while model.text falls back to the declared value when
    // that is empty.
    QTest::newRow("absent") << "" << "" << "Dravenko";
    // A key present with nothing after "=" is empty, not absent: it reads as declared too.
    QTest::newRow("empty value") << "SoftTitle=" << "" << "Dravenko";
    QTest::newRow("stored") << "SoftTitle=某某驾校" << "某某驾校" << "某某驾校";
}

void TestCoreFlows::textReads()
{
    QFETCH(QString, line);
    QFETCH(QString, read);
    QFETCH(QString, text);
    TempProgramFolder folder;
    // A row with an empty line writes only the section header.
    folder.writeSettings(QStringLiteral("[TitleFunc]\r\n") + line + QStringLiteral("\r\n"));
    SettingsModel model(folder.settingsPath());
    QCOMPARE(storedText(model, keys::SoftTitle), read);
    QCOMPARE(model.text(keys::SoftTitle), text);
}

void TestCoreFlows::unreadableFileReadsDeclaredValues()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    // A folder at the settings path makes the file unreadable without any change to permissions.
    QVERIFY(QDir().mkpath(path)); // a folder: the file cannot be read
    SettingsModel model(path);
    QVERIFY(model.isUnreadable());
    QCOMPARE(storedText(model, keys::TextKey), QString());
    // Every reader of the model returns the declared values, as if the file held nothing.
    QCOMPARE(model.text(keys::TextKey), QStringLiteral("Drv2014"));
    QCOMPARE(model.text(keys::KM4Title), QStringLiteral("科目四"));
    QCOMPARE(model.text(keys::SoftTitle), QStringLiteral("Dravenko"));
    QVERIFY(model.flag(keys::ChkKM3));
    QVERIFY(!model.flag(keys::AutoStart));
    // Only the settings layer itself still tells the unreadable file apart.
    QCOMPARE(model.file().read(keys::PassWord), Settings::Failed);
}

void TestCoreFlows::programMode_data()
{
    QTest::addColumn<QString>("settings"); // Config.ini; "<unreadable>": a folder in its place
    QTest::addColumn<bool>("personal");
    QTest::addColumn<bool>("schoolStored");
    QTest::addColumn<int>("chartPassLine");
    // The same pass-line settings are appended to each row. Only a stored "JiaXiao" mode lets the
    // chart use its 80.
    const QString passLine = QStringLiteral("[TitleFunc]\r\nJiGeXianMode=rbYuKao\r\nJiGeXian=80\r\n");
    QTest::newRow("personal") << "[BaseSet]\r\nMode=GeRen\r\n" + passLine << true << false << 95;
    QTest::newRow("school") << "[BaseSet]\r\nMode=JiaXiao\r\n" + passLine << false << true << 80;
    // Anything but "GeRen" is school mode; the chart takes its own line only for "JiaXiao".
    QTest::newRow("absent") << passLine << false << false << 95;
    // The mode text is compared case-sensitively: "geren" is school mode, yet it is not a stored
    // school mode.
    QTest::newRow("other case") << "[BaseSet]\r\nMode=geren\r\n" + passLine << false << false << 95;
    QTest::newRow("empty") << "[BaseSet]\r\nMode=\r\n" + passLine << false << false << 95;
    QTest::newRow("unreadable file") << "<unreadable>" << false << false << 95;
}

void TestCoreFlows::programMode()
{
    QFETCH(QString, settings);
    QFETCH(bool, personal);
    QFETCH(bool, schoolStored);
    QFETCH(int, chartPassLine);
    TempProgramFolder folder;
    // The folder stands where Config.ini would be, so the model cannot read it.
    if (settings == QLatin1String("<unreadable>"))
        QVERIFY(QDir().mkpath(folder.settingsPath()));
    else
        folder.writeSettings(settings);
    SettingsModel model(folder.settingsPath());
    QCOMPARE(model.isPersonalMode(), personal);
    QCOMPARE(model.mode(), personal ? SettingsModel::Mode::Personal : SettingsModel::Mode::School);
    QCOMPARE(model.isSchoolModeStored(), schoolStored);
    // The chart's pass line is 95 unless the school mode is stored.
    QCOMPARE(study_statistics::passLine(model), chartPassLine);
    // No write is tried on the unreadable file.
    if (settings == QLatin1String("<unreadable>"))
        return;
    // Writing a mode stores the text every reader knows.
    const SettingsModel::Mode other = personal ? SettingsModel::Mode::School : SettingsModel::Mode::Personal;
    // Switches to the other mode and checks the exact text stored for it.
    QVERIFY(model.writeMode(other));
    QCOMPARE(storedText(model, keys::Mode), personal ? QStringLiteral("JiaXiao") : QStringLiteral("GeRen"));
    QCOMPARE(model.mode(), other);
}

void TestCoreFlows::runTimeKeyNames_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("known");
    // Named keys come from a fixed table: page options, bank-prefixed positions for known bank
    // codes only, ZhangJie only under ZhangJiePage, and keyboard commands.
    QTest::newRow("practice option") << "StudyPage" << "ShowKey" << true;
    QTest::newRow("font size") << "QiangHuaPage" << "TiMuFont" << true;
    QTest::newRow("review mode option") << "ZhiNengFuXiPage" << "AutoNext" << true;
    QTest::newRow("resume position") << "SuiJiPage" << "C1C2C3C4Process" << true;
    QTest::newRow("subject 4 resume position") << "StudyPage" << "WMProcess" << true;
    QTest::newRow("chapter choice") << "ZhangJiePage" << "ZhangJie" << true;
    QTest::newRow("keyboard command") << "ShortKey" << "QueRenKaiShi" << true;
    QTest::newRow("chapter choice elsewhere") << "StudyPage" << "ZhangJie" << false;
    QTest::newRow("unknown bank position") << "StudyPage" << "XYZProcess" << false;
    QTest::newRow("position without bank") << "StudyPage" << "Process" << false;
    QTest::newRow("unknown option") << "StudyPage" << "Mode" << false;
    QTest::newRow("unknown section") << "BaseSet" << "ShowKey" << false;
    // Keys that are declared elsewhere, such as BaseSet/Mode and ShortKey/FangAn, are not named
    // keys.
    QTest::newRow("declared key by name") << "BaseSet" << "Mode" << false;
    QTest::newRow("scheme is declared") << "ShortKey" << "FangAn" << false;
    QTest::newRow("empty") << "" << "" << false;
}

void TestCoreFlows::runTimeKeyNames()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, known);
    TempProgramFolder folder;
    SettingsModel model(folder.settingsPath());
    // named returns an invalid key for any pair outside the table.
    const NamedKey k = keys::named(section, key);
    QCOMPARE(k.isValid(), known);
    QSignalSpy changed(&model, &SettingsModel::changed);
    // Writing through an invalid key fails and emits no change signal; a valid write emits exactly
    // once.
    QCOMPARE(model.write(k, QStringLiteral("1")), known);
    QCOMPARE(changed.count(), known ? 1 : 0);
    QCOMPARE(storedText(model, section, key), known ? QStringLiteral("1") : QString());
    // A name outside the table reads nothing, whatever the file holds.
    QVERIFY(storeText(model, section.isEmpty() ? QStringLiteral("X") : section, key.isEmpty() ? QStringLiteral("y") : key,
                      QStringLiteral("1")));
    QCOMPARE(model.text(k), known ? QStringLiteral("1") : QString());
    QCOMPARE(model.flagOn(k), known);
}

void TestCoreFlows::changeSignalOnlyForStoredValues()
{
    QTemporaryDir dir;
    SettingsModel model(dir.filePath(QStringLiteral("Config.ini")));
    QSignalSpy changed(&model, &SettingsModel::changed);
    // The signal carries the section and the key that changed.
    QVERIFY(model.write(keys::SoftTitle, QStringLiteral("某某驾校")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toString(), QStringLiteral("TitleFunc"));
    QCOMPARE(changed.first().at(1).toString(), QStringLiteral("SoftTitle"));
    // A value with no GBK form is refused: nothing changed, nothing announced.
    QVERIFY(!model.write(keys::SoftTitle, QStringLiteral("😀")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.text(keys::SoftTitle), QStringLiteral("某某驾校"));
}

void TestCoreFlows::passwordStoredWithoutPlainText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    // The settings layer is used directly, below the model, so the raw file bytes can be checked.
    const Settings settings(path);
    const QString password = QStringLiteral("驾校2014abc");
    QVERIFY(admin_password::store(settings, password));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    // Neither the UTF-8 password, its ASCII tail, its Base64 form nor the settings' own Base64
    // form may appear in the file.
    for (const QByteArray &form : {password.toUtf8(), QByteArray("2014abc"), password.toUtf8().toBase64(),
                                   encodeSettingBase64(password).toLatin1()})
        QVERIFY2(!onDisk.contains(form), onDisk.constData());
    QCOMPARE(admin_password::state(settings), admin_password::State::Set);
    QVERIFY(admin_password::verify(settings, password));
    // A prefix of the right password is rejected.
    QVERIFY(!admin_password::verify(settings, QStringLiteral("驾校2014")));
    // "No password" is stored as before.
    QVERIFY(admin_password::store(settings, QString()));
    QCOMPARE(admin_password::state(settings), admin_password::State::NoPassword);
}

void TestCoreFlows::questionLookUp()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    // Questions are read with the default text key.
    const QuestionRepository questions(db, DefaultTextKey);

    const Question plain = questions.byTestId(13);
    QVERIFY(plain.isReadable());
    QCOMPARE(plain.type, QStringLiteral("选择题"));
    QCOMPARE(plain.stem(), QStringLiteral("实习期是多长时间？"));
    QCOMPARE(plain.options(), (QStringList{QStringLiteral("A.6个月"), QStringLiteral("B.12个月"), QStringLiteral("C.18个月"),
                                          QStringLiteral("D.24个月")}));
    QCOMPARE(plain.key, QStringLiteral("B"));
    QVERIFY(!plain.notes.isEmpty());

    // Options in the order "4321": the right answer follows its text.
    const Question shuffled = questions.byTestId(13, QStringLiteral("4321"));
    QCOMPARE(shuffled.options().first(), QStringLiteral("A.24个月"));
    QCOMPARE(shuffled.key, QStringLiteral("C"));
    QVERIFY(shuffled.options().at(2).endsWith(QStringLiteral("12个月")));

    // For a multiple-choice question the order "2143" remaps every letter of the key, which here
    // reads BCD.
    const Question multi = questions.multipleChoiceByTestId(52, QStringLiteral("2143"));
    QCOMPARE(multi.type, QStringLiteral("多选题"));
    QCOMPARE(multi.key, QStringLiteral("BCD"));

    // An id that does not exist gives a question that is not readable, not an exception.
    QVERIFY(!questions.byTestId(9999).isReadable());
}

void TestCoreFlows::corruptStoredTextIsReported()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    // Stored text that cannot be read makes the question unreadable, with empty content and an
    // error message.
    db.exec(QStringLiteral("UPDATE TEST SET TestContent = 'zz' WHERE TestId = 11"));
    const Question q = QuestionRepository(db, DefaultTextKey).byTestId(11);
    QVERIFY(!q.isReadable());
    QVERIFY(q.content.isEmpty());
    QVERIFY(q.error.contains(QStringLiteral("损坏")));
}

void TestCoreFlows::practiceCursorReports()
{
    TempProgramFolder folder;
    folder.buildFixtureBank();
    Database db;
    QVERIFY(db.open(folder.databasePath(), Edition::Standard));
    const QuestionRepository questions(db, DefaultTextKey);
    // The manual clock and the fixed seed 7 make each run of the practice cursor repeat exactly.
    ManualClock clock;
    QRandomGenerator random(7);
    PracticeRun run(db, questions, clock, random);
    QSignalSpy moved(&run, &PracticeRun::moved);
    PracticeSet chapter;
    chapter.mode = PracticeSet::Mode::Chapters;
    chapter.parts = QStringList{QStringLiteral("通用1")};
    // The chapter has 4 questions, and recNo counts from 1.
    run.open(chapter);
    QCOMPARE(run.count(), 4);
    QCOMPARE(run.recNo(), 1);
    QVERIFY(run.bof());    // opening reports before-first
    QVERIFY(!run.eof());
    run.prior();           // cannot go further: the report stays, the move still runs
    QCOMPARE(run.recNo(), 1);
    QVERIFY(run.bof());
    run.next();
    QCOMPARE(run.recNo(), 2);
    QVERIFY(!run.bof() && !run.eof());
    // last reports eof, and a further next stays on record 4.
    run.last();
    QVERIFY(run.eof());
    run.next();
    QCOMPARE(run.recNo(), 4);
    QVERIFY(run.eof());
    QCOMPARE(run.currentTestId(), 14);
    QCOMPARE(run.current(false).key, QStringLiteral("A"));
    // Position 2 holds id 12, so the chapter runs in id order 11 to 14.
    run.moveTo(2);
    QCOMPARE(run.currentTestId(), 12);
    // Five moves follow open, and the count of 6 shows that open itself reports one move too.
    QCOMPARE(moved.count(), 6); // every move, even one that could not go further

    chapter.parts = QStringList{QStringLiteral("无此章节")};
    // An unknown part gives an empty run: recNo is 0, both bof and eof hold, and current is
    // unreadable.
    run.open(chapter);
    QCOMPARE(run.recNo(), 0);
    QVERIFY(run.bof() && run.eof());
    QVERIFY(!run.current(false).isReadable());
}

void TestCoreFlows::studyTip_data()
{
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // Progress above 80 uses p80, above 50 uses p50 and above 0 uses p0; the prefix shows 100
    // minus progress. An average of 95 or more gives a95, 90 gives a90, 70 gives a70, 1 gives a1
    // and 0 gives a0.
    const QString p80 = QStringLiteral("% 还没有学呢，把剩下的一点学完吧。");
    const QString p50 = QStringLiteral("% 没有学呢，先把没学的都学完吧。");
    const QString p0 = QStringLiteral("% 没有学的都学会再模拟考试吧。");
    const QString a95 = QStringLiteral("您的成绩非常不错，继续保持！");
    const QString a90 = QStringLiteral("您的成绩不错，但是想100%过关，还需要记录努力噢，争取达到95分噢");
    const QString a70 = QStringLiteral("您的成绩一般，还需加强学习噢。加油吧！");
    const QString a1 = QStringLiteral("您的成绩很差，基本相当于没学，这样肯定过不了关噢。还是把题目先学学吧。");
    const QString a0 = QStringLiteral("您还没有进行模拟考试。");
    QTest::newRow("p 100, a 100") << 100 << 100 << QStringLiteral("您还有0") + p80 << a95;
    QTest::newRow("p 81, a 95") << 95 << 81 << QStringLiteral("您还有19") + p80 << a95;
    // Progress 80 is no longer in the top band: the remaining 20 is said as "nearly" and p50
    // follows.
    QTest::newRow("p 80, a 94") << 94 << 80 << QStringLiteral("您还有将近20") + p50 << a90;
    QTest::newRow("p 51, a 90") << 90 << 51 << QStringLiteral("您还有将近49") + p50 << a90;
    QTest::newRow("p 50, a 89") << 89 << 50 << QStringLiteral("您还有一大半没有学呢，您把这50") + p0 << a70;
    QTest::newRow("p 1, a 70") << 70 << 1 << QStringLiteral("您还有一大半没有学呢，您把这99") + p0 << a70;
    QTest::newRow("p 0, a 69") << 69 << 0 << QStringLiteral("您刚刚开始学习，请开始您的学习吧。") << a1;
    QTest::newRow("a 1") << 1 << 0 << QStringLiteral("您刚刚开始学习，请开始您的学习吧。") << a1;
    QTest::newRow("a 0") << 0 << 0 << QStringLiteral("您刚刚开始学习，请开始您的学习吧。") << a0;
}

void TestCoreFlows::studyTip()
{
    QFETCH(int, average);
    QFETCH(int, progress);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // The tip is the progress sentence followed directly by the score sentence.
    QCOMPARE(study_statistics::ChooseStudyTip(average, progress), start + end);
}

void TestCoreFlows::barValuesOnHover_data()
{
    QTest::addColumn<QPoint>("chart");
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<bool>("shown");
    // X = x + left + 341, Y = y + top + 251
    QTest::newRow("large: first inside corner") << QPoint(486, 193) << QPoint(0, 0) << 1024 << true;
    QTest::newRow("large: last inside corner") << QPoint(1060, 439) << QPoint(0, 0) << 768 << true;
    QTest::newRow("large: one left") << QPoint(485, 193) << QPoint(0, 0) << 1024 << false;
    QTest::newRow("large: one below") << QPoint(486, 440) << QPoint(0, 0) << 1024 << false;
    // Moving the window by 100 and the chart point by -100 gives the same 827, 444, which is still
    // inside.
    QTest::newRow("large: window moved") << QPoint(386, 93) << QPoint(100, 100) << 1024 << true;
    // The 600 height uses the smaller area: 43 + 341 = 384 and 49 + 251 = 300 are inside, while
    // 611 + 341 = 952 is past its right edge.
    QTest::newRow("small: inside") << QPoint(43, 49) << QPoint(0, 0) << 600 << true;
    QTest::newRow("small: past the right") << QPoint(611, 49) << QPoint(0, 0) << 600 << false;
}

void TestCoreFlows::barValuesOnHover()
{
    QFETCH(QPoint, chart);
    QFETCH(QPoint, window);
    QFETCH(int, screenHeight);
    QFETCH(bool, shown);
    QCOMPARE(study_statistics::barValuesShown(chart.x(), chart.y(), window.x(), window.y(), screenHeight), shown);
}

void TestCoreFlows::versionComparison_data()
{
    QTest::addColumn<QString>("latest");
    // Versions are read as dates, so month 13 or plain text gives no answer.
    QTest::addColumn<int>("expected"); // 1 newer, 0 not, -1 unreadable
    QTest::newRow("later month") << "2014.2.1" << 1;
    QTest::newRow("same") << "2014.1.1" << 0;
    QTest::newRow("earlier") << "2013.12.31" << 0;
    QTest::newRow("two-digit day") << "2014.1.12" << 1;
    QTest::newRow("not a date") << "2014.13.1" << -1;
    QTest::newRow("text") << "new" << -1;
}

void TestCoreFlows::versionComparison()
{
    QFETCH(QString, latest);
    QFETCH(int, expected);
    const std::optional<bool> newer = study_statistics::isNewerVersion(QStringLiteral("2014.1.1"), latest);
    // An empty optional is mapped to -1 so that all three outcomes fit the int column.
    QCOMPARE(newer.has_value() ? int(*newer) : -1, expected);
}

// Runs the cases with a QCoreApplication; no GUI is created.
QTEST_GUILESS_MAIN(TestCoreFlows)
#include "test_core_flows.moc"
