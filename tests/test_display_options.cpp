// "界面缩放" and "高对比度": the stored values, the factor a screen allows, and the factor a
// freshly started application really runs at.
#include "display_options.h"
#include "gbk.h"
#include "scale_factor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using display_options::Contrast;

namespace {

void writeConfig(const QString &path, const QString &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(gbk::encode(text));
}

// The child's part: what a program start does before and after making its application
// object, then the factor the application runs at and what the environment holds.
int probe(int argc, char *argv[])
{
    const display_options::Options options = scale_factor::prepareBeforeStart(QString::fromLocal8Bit(argv[2]));
    QGuiApplication app(argc, argv);
    scale_factor::restoreEnvironment();
    std::printf("%g %d %s\n", QGuiApplication::primaryScreen()->devicePixelRatio(), int(options.contrast),
                qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").constData() : "-");
    return 0;
}

} // namespace

class TestDisplayOptions : public QObject
{
    Q_OBJECT
private slots:
    void storedPercent_data();
    void storedPercent();
    void factorForScreen_data();
    void factorForScreen();
    void readFromFile_data();
    void readFromFile();
    void factorAtStart_data();
    void factorAtStart();
};

void TestDisplayOptions::storedPercent_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("percent");
    QTest::newRow("absent") << QString() << 0;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("150") << "150" << 150;
    QTest::newRow("200") << "200" << 200;
    QTest::newRow("with per cent sign") << "175%" << 175;
    QTest::newRow("spaces") << " 125 " << 125;
    QTest::newRow("below the range") << "99" << 0;
    QTest::newRow("above the range") << "201" << 0;
    QTest::newRow("huge") << "99999999999" << 0;
    QTest::newRow("negative") << "-150" << 0;
    QTest::newRow("a factor, not a percentage") << "1.5" << 0;
    QTest::newRow("words") << "大" << 0;
    QTest::newRow("unreadable file") << "Faile" << 0;
}

void TestDisplayOptions::storedPercent()
{
    QFETCH(QString, stored);
    QFETCH(int, percent);
    QCOMPARE(display_options::parsePercent(stored), percent);
}

void TestDisplayOptions::factorForScreen_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("factor");
    QTest::newRow("no choice: the desktop's") << 0 << QSize(1280, 1024) << 0.0;
    QTest::newRow("150 on a large screen") << 150 << QSize(2560, 1440) << 1.5;
    QTest::newRow("200 on a large screen") << 200 << QSize(2560, 1440) << 2.0;
    QTest::newRow("125 fits 1280 wide exactly") << 125 << QSize(1280, 1024) << 1.25;
    QTest::newRow("200 on 1280x1024: as far as 1024 wide fits") << 200 << QSize(1280, 1024) << 1.25;
    QTest::newRow("200 on full HD: the height decides") << 200 << QSize(1920, 1080) << 1.75;
    QTest::newRow("150 on 1024x768: no room at all") << 150 << QSize(1024, 768) << 1.0;
    QTest::newRow("150 on a netbook below the designs") << 150 << QSize(800, 480) << 1.0;
    QTest::newRow("screen unknown") << 175 << QSize() << 1.75;
}

void TestDisplayOptions::factorForScreen()
{
    QFETCH(int, percent);
    QFETCH(QSize, screen);
    QFETCH(double, factor);
    QCOMPARE(display_options::factorFor(percent, screen), factor);
}

void TestDisplayOptions::readFromFile_data()
{
    QTest::addColumn<QString>("config");   // empty: no Config.ini at all
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("contrast");
    QTest::newRow("no file") << QString() << 0 << int(Contrast::Normal);
    QTest::newRow("keys absent") << "[BaseSet]\r\nMode=GeRen\r\n" << 0 << int(Contrast::Normal);
    QTest::newRow("150, black on white") << "[System]\r\nJieMianSuoFang=150\r\nGaoDuiBi=1\r\n" << 150 << int(Contrast::BlackOnWhite);
    QTest::newRow("200, white on black") << "[System]\r\nGaoDuiBi=2\r\nJieMianSuoFang=200\r\n" << 200 << int(Contrast::WhiteOnBlack);
    QTest::newRow("bad values") << "[System]\r\nJieMianSuoFang=250\r\nGaoDuiBi=3\r\n" << 0 << int(Contrast::Normal);
    QTest::newRow("other section") << "[BaseSet]\r\nJieMianSuoFang=150\r\nGaoDuiBi=1\r\n" << 0 << int(Contrast::Normal);
}

void TestDisplayOptions::readFromFile()
{
    QFETCH(QString, config);
    QFETCH(int, percent);
    QFETCH(int, contrast);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    if (!config.isEmpty())
        writeConfig(path, config);
    const display_options::Options options = display_options::read(path);
    QCOMPARE(options.scalePercent, percent);
    QCOMPARE(int(options.contrast), contrast);
}

// A real start in a child process: the desktop asks for 1.25 (QT_SCALE_FACTOR in its
// environment); a stored 界面缩放 replaces it, anything unusable leaves it.
void TestDisplayOptions::factorAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("factor");
    QTest::newRow("absent: the desktop's") << QString() << 1.25;
    QTest::newRow("100 overrides the desktop") << "100" << 1.0;
    QTest::newRow("150") << "150" << 1.5;
    QTest::newRow("200") << "200" << 2.0;
    QTest::newRow("bad: the desktop's") << "abc" << 1.25;
    QTest::newRow("out of range: the desktop's") << "300" << 1.25;
}

void TestDisplayOptions::factorAtStart()
{
    QFETCH(QString, stored);
    QFETCH(double, factor);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    writeConfig(path, QStringLiteral("[BaseSet]\r\nMode=GeRen\r\n[System]\r\n")
                          + (stored.isNull() ? QString() : QStringLiteral("JieMianSuoFang=") + stored + QStringLiteral("\r\n"))
                          + QStringLiteral("GaoDuiBi=2\r\n"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe"), path});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    QCOMPARE(out.size(), 3);
    QCOMPARE(out[0].toDouble(), factor);
    QCOMPARE(out[1].toInt(), int(Contrast::WhiteOnBlack));
    // A program started from here again sees the desktop's own factor.
    QCOMPARE(out[2], QStringLiteral("1.25"));
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--probe") == 0)
        return probe(argc, argv);
    QCoreApplication app(argc, argv);
    TestDisplayOptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_display_options.moc"
