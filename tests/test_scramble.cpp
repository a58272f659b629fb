#include "gbk.h"
#include "scramble.h"

#include <QRandomGenerator>
#include <QtTest>

class TestScramble : public QObject
{
    Q_OBJECT
private slots:
    void knownValues_data();
    void knownValues();
    void badInput_data();
    void badInput();
    void keyIsUsedCyclically();
    void roundTripOfRandomBytes();
    void chineseTextRoundTrip();
};

void TestScramble::knownValues_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
    // key "K" = 0x4B. 0x4C ^ 0x4B = 7, above prev 0: 7 - 0.
    QTest::newRow("four characters give one byte") << QByteArray("004C") << QByteArray("K") << QByteArray("\x07");
    // 0x4E ^ 0x4B = 5 equals prev 5: 5 + 255 - 5.
    QTest::newRow("c equal to prev gives 255") << QByteArray("054E") << QByteArray("K") << QByteArray("\xFF");
    // 0x4B ^ 0x4B = 0, below prev 0x10: 0 + 255 - 16.
    QTest::newRow("c below prev wraps by 255") << QByteArray("104B") << QByteArray("K") << QByteArray("\xEF");
    // The third character alone is read as one hex digit: 4 ^ 0x4B = 0x4F.
    QTest::newRow("three characters give one byte") << QByteArray("004") << QByteArray("K") << QByteArray("\x4F");
    QTest::newRow("trailing odd character ignored") << QByteArray("004C7") << QByteArray("K") << QByteArray("\x07");
    QTest::newRow("lower-case hex") << QByteArray("004c") << QByteArray("K") << QByteArray("\x07");
}

void TestScramble::knownValues()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const UnscrambleResult r = UnscrambleText(stored, key);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.bytes, expected);
}

void TestScramble::badInput_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one character") << QByteArray("0");
    QTest::newRow("two characters") << QByteArray("00");
    QTest::newRow("not hex at start") << QByteArray("zz4C");
    QTest::newRow("not hex later") << QByteArray("004C4G");
    QTest::newRow("blank inside") << QByteArray("00 C");
}

void TestScramble::badInput()
{
    QFETCH(QByteArray, stored);
    const UnscrambleResult r = UnscrambleText(stored, DefaultTextKey);
    QVERIFY(!r.ok());
    QVERIFY(r.bytes.isEmpty());
    QString error;
    QCOMPARE(unscrambleToText(QString::fromLatin1(stored), DefaultTextKey, &error), QString());
    QVERIFY(!error.isEmpty());
}

void TestScramble::keyIsUsedCyclically()
{
    // Two keys that differ only in their 7th character: output bytes 7 and 14 differ,
    // every other byte agrees, so byte 8 uses the key's first character again.
    const QByteArray plain(14, 'x');
    const QByteArray stored = ScrambleText(plain, "ABCDEFG", 0x33);
    const QByteArray other = UnscrambleText(stored, "ABCDEFH").bytes;
    QCOMPARE(other.size(), plain.size());
    for (int i = 0; i < plain.size(); ++i) {
        const bool differs = other.at(i) != plain.at(i);
        QCOMPARE(differs, i == 6 || i == 13);
    }
}

void TestScramble::roundTripOfRandomBytes()
{
    QRandomGenerator rng(20141);
    for (int round = 0; round < 2000; ++round) {
        QByteArray plain(static_cast<int>(rng.bounded(1, 300)), Qt::Uninitialized);
        for (char &c : plain)
            c = static_cast<char>(rng.bounded(1, 256)); // any byte but NUL
        QByteArray key(static_cast<int>(rng.bounded(1, 12)), Qt::Uninitialized);
        for (char &c : key)
            c = static_cast<char>(rng.bounded(32, 127));
        const quint8 seed = static_cast<quint8>(rng.bounded(256));
        const QByteArray stored = ScrambleText(plain, key, seed);
        QCOMPARE(stored.size(), (plain.size() + 1) * 2);
        const UnscrambleResult r = UnscrambleText(stored, key);
        QVERIFY2(r.ok(), qPrintable(r.error));
        if (r.bytes != plain)
            QFAIL(qPrintable(QStringLiteral("round %1: %2 came back as %3")
                                 .arg(round).arg(QString::fromLatin1(plain.toHex()), QString::fromLatin1(r.bytes.toHex()))));
    }
    QVERIFY(ScrambleText(QByteArray("a\0b", 3), "K", 0).isEmpty());
}

void TestScramble::chineseTextRoundTrip()
{
    const QString text = QStringLiteral("驾驶机动车在道路上行驶#A.减速慢行#B.加速通过#C.鸣喇叭#D.停车");
    const QByteArray stored = ScrambleText(gbk::encode(text), DefaultTextKey, 0x7A);
    QCOMPARE(unscrambleToText(QString::fromLatin1(stored), DefaultTextKey), text);
}

QTEST_GUILESS_MAIN(TestScramble)
#include "test_scramble.moc"
