#include "media_files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

class TestMediaFiles : public QObject
{
    Q_OBJECT
private slots:
    void shippedFolderIsComplete();
    void lookups_data();
    void lookups();
};

void TestMediaFiles::shippedFolderIsComplete()
{
    // Every button bitmap and voice prompt the windows ask for is shipped, in any letter case.
    const QString content = QStringLiteral(DRAVENKO_CONTENT_DIR);
    for (const char *name : {"a1.bmp", "A2.bmp", "b1.bmp", "B2.bmp", "c1.bmp", "C2.bmp", "d1.bmp", "D2.bmp", "ZQ1.bmp",
                             "zq2.bmp", "CW1.bmp", "cw2.bmp", "right.bmp", "WRONG.BMP"}) {
        const QString path = media_files::buttonPicture(content, QLatin1String(name));
        QVERIFY2(!path.isEmpty(), name);
        QVERIFY2(!QImage(path).isNull(), name);
    }
    for (const QString &name : {QStringLiteral("对.wav"), QStringLiteral("错.wav"), QStringLiteral("A.wav"), QStringLiteral("B.wav"),
                                QStringLiteral("C.wav"), QStringLiteral("D.wav"), QStringLiteral("正确.wav"), QStringLiteral("错误.wav")}) {
        QFile f(QDir(content).filePath(QStringLiteral("sound/") + name));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(f.read(4), QByteArray("RIFF"));
    }
    QCOMPARE(QImage(media_files::buttonPicture(content, QStringLiteral("a1.bmp"))).size(), QSize(57, 37));
    QCOMPARE(QImage(media_files::buttonPicture(content, QStringLiteral("ZQ1.bmp"))).size(), QSize(81, 37));
    QCOMPARE(QImage(media_files::buttonPicture(content, QStringLiteral("right.bmp"))).size(), QSize(37, 37));
}

void TestMediaFiles::lookups_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("found"); // file name found in image/, or empty
    QTest::newRow("exact") << "sign_stop.png" << "sign_stop.png";
    QTest::newRow("other case") << "SIGN_STOP.PNG" << "sign_stop.png";
    QTest::newRow("blanks around") << " dh_rain.gif " << "dh_rain.gif";
    QTest::newRow("missing") << "none.png" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("parent folder") << "../Config.ini" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("backslash") << "..\\msvbp71.dll" << "";
    QTest::newRow("dot dot") << ".." << "";
}

void TestMediaFiles::lookups()
{
    QFETCH(QString, picture);
    QFETCH(QString, found);
    TempProgramFolder folder;
    folder.buildFixtureBank();
    folder.writeSettings(QStringLiteral("[BaseSet]\r\n"));
    const QString path = media_files::questionPicture(folder.path(), picture);
    QCOMPARE(path.isEmpty(), found.isEmpty());
    if (!found.isEmpty())
        QCOMPARE(QFileInfo(path).fileName(), found);
    QCOMPARE(media_files::isAnimation(QStringLiteral("dh_rain.gif")), true);
    QCOMPARE(media_files::isAnimation(QStringLiteral("sign_stop.png")), false);
}

QTEST_MAIN(TestMediaFiles)
#include "test_media_files.moc"
