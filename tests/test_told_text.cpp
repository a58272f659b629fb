// What a screen reader is told about painted things: the exam clock's words and when they
// change, the grid cells, a practice result and the score chart.
#include "told_text.h"

#include <QtTest>

class TestToldText : public QObject
{
    Q_OBJECT
private slots:
    void clockText_data();
    void clockText();
    void clockTellsAt_data();
    void clockTellsAt();
    void gridCellText_data();
    void gridCellText();
    void practiceResultText_data();
    void practiceResultText();
    void scoreChartText_data();
    void scoreChartText();
};

void TestToldText::clockText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 2700 << QStringLiteral("45分0秒");
    QTest::newRow("one second gone") << 2699 << QStringLiteral("44分59秒");
    QTest::newRow("one minute") << 60 << QStringLiteral("1分0秒");
    QTest::newRow("under a minute") << 59 << QStringLiteral("59秒");
    QTest::newRow("end") << 0 << QStringLiteral("0秒");
    QTest::newRow("past the end") << -3 << QStringLiteral("0秒");
}

void TestToldText::clockText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(told_text::clockText(seconds), text);
}

void TestToldText::clockTellsAt_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("tells");
    QTest::newRow("whole minute") << 2640 << true;
    QTest::newRow("inside a minute") << 2650 << false;
    QTest::newRow("one second before a minute") << 2639 << false;
    QTest::newRow("five minutes left") << 300 << true;
    QTest::newRow("ten-second step near the end") << 290 << true;
    QTest::newRow("ten-second step before the last five minutes") << 310 << false;
    QTest::newRow("between steps near the end") << 295 << false;
    QTest::newRow("last step") << 10 << true;
    QTest::newRow("end") << 0 << true;
    QTest::newRow("past the end") << -10 << false;
}

void TestToldText::clockTellsAt()
{
    QFETCH(int, seconds);
    QFETCH(bool, tells);
    QCOMPARE(told_text::clockTellsAt(seconds), tells);
}

void TestToldText::gridCellText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("verdictShown");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("text");
    QTest::newRow("unanswered") << 12 << QString() << false << false << QStringLiteral("第12题 未答");
    QTest::newRow("answered") << 12 << QStringLiteral("B") << false << false << QStringLiteral("第12题 已答 B");
    QTest::newRow("true/false answered") << 3 << QStringLiteral("√") << false << true << QStringLiteral("第3题 已答 √");
    QTest::newRow("right after hand-in") << 100 << QStringLiteral("ABD") << true << true << QStringLiteral("第100题 已答 ABD 答对");
    QTest::newRow("wrong after hand-in") << 7 << QStringLiteral("×") << true << false << QStringLiteral("第7题 已答 × 答错");
    QTest::newRow("unanswered after hand-in") << 41 << QString() << true << false << QStringLiteral("第41题 未答 答错");
}

void TestToldText::gridCellText()
{
    QFETCH(int, number);
    QFETCH(QString, answer);
    QFETCH(bool, verdictShown);
    QFETCH(bool, right);
    QFETCH(QString, text);
    QCOMPARE(told_text::gridCellText({number, answer, verdictShown, right}), text);
}

void TestToldText::practiceResultText_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("right") << true << QStringLiteral("B") << QStringLiteral("回答正确");
    QTest::newRow("wrong, key shown") << false << QStringLiteral("B") << QStringLiteral("回答错误，正确答案是B");
    QTest::newRow("wrong, judgement key") << false << QStringLiteral("错误") << QStringLiteral("回答错误，正确答案是错误");
    QTest::newRow("wrong, key hidden") << false << QString() << QStringLiteral("回答错误");
}

void TestToldText::practiceResultText()
{
    QFETCH(bool, right);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(told_text::practiceResultText(right, key), text);
}

void TestToldText::scoreChartText_data()
{
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<int>("passLine");
    QTest::addColumn<QString>("text");
    QTest::newRow("no exams") << QList<int>(10, 0) << 95 << QStringLiteral("及格线95分；还没有考试成绩");
    QTest::newRow("empty slots skipped")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 80, 96} << 95 << QStringLiteral("及格线95分；最近成绩：80分 不及格，96分 及格");
    QTest::newRow("pass line itself passes") << QList<int>{90} << 90 << QStringLiteral("及格线90分；最近成绩：90分 及格");
    QTest::newRow("just below") << QList<int>{89} << 90 << QStringLiteral("及格线90分；最近成绩：89分 不及格");
}

void TestToldText::scoreChartText()
{
    QFETCH(QList<int>, scores);
    QFETCH(int, passLine);
    QFETCH(QString, text);
    QCOMPARE(told_text::scoreChartText(scores, passLine), text);
}

QTEST_GUILESS_MAIN(TestToldText)
#include "test_told_text.moc"
