// What is read aloud: numbers, units and symbols as words, and the sentences of a question,
// an answer's result and an explanation.
#include "exam_paper.h"
#include "practice_run.h"
#include "question_repository.h"
#include "spoken_text.h"

#include <QtTest>

// Data-driven QtTest cases: each slot ending in _data fills a table of named rows, and the slot of
// the same name without that ending runs once per row, fetches the columns by name and compares
// what one spoken_text function returns with the words expected.
class TestSpokenText : public QObject
{
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void speakable_data();
    void speakable();
    void questionSentence_data();
    void questionSentence();
    void resultSentence_data();
    void resultSentence();
    void explanationSentence_data();
    void explanationSentence();
    void examQuestionSentence_data();
    void examQuestionSentence();
};

// Rows fix how a whole number is read: a leading two before 百, 千 or 万 becomes 两 (200 → 两百, 20000 →
// 两万) while 2 and 20 keep 二; a ten at the very front drops its 一 (10 → 十, 110000 → 十一万) but keeps
// it after a higher place (115 → 一百一十五, 1010 → 一千零一十); a gap of zeros inside is read as one 零
// (10005 → 一万零五).
void TestSpokenText::numbers_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("said");
    QTest::newRow("0") << qint64(0) << "零";
    QTest::newRow("2") << qint64(2) << "二";
    QTest::newRow("10") << qint64(10) << "十";
    QTest::newRow("15") << qint64(15) << "十五";
    QTest::newRow("20") << qint64(20) << "二十";
    QTest::newRow("105") << qint64(105) << "一百零五";
    QTest::newRow("115") << qint64(115) << "一百一十五";
    QTest::newRow("200") << qint64(200) << "两百";
    QTest::newRow("1010") << qint64(1010) << "一千零一十";
    QTest::newRow("1800") << qint64(1800) << "一千八百";
    QTest::newRow("2000") << qint64(2000) << "两千";
    QTest::newRow("10005") << qint64(10005) << "一万零五";
    QTest::newRow("12000") << qint64(12000) << "一万两千";
    QTest::newRow("20000") << qint64(20000) << "两万";
    QTest::newRow("25000") << qint64(25000) << "两万五千";
    QTest::newRow("100000") << qint64(100000) << "十万";
    QTest::newRow("110000") << qint64(110000) << "十一万";
    QTest::newRow("120000") << qint64(120000) << "十二万";
    QTest::newRow("1000500") << qint64(1000500) << "一百万零五百";
    QTest::newRow("120000000") << qint64(120000000) << "一亿两千万";
    QTest::newRow("100000001") << qint64(100000001) << "一亿零一";
    // At 1234567890123 the expected words are the thirteen digits read one by one, with 零 for the
    // 0, not a counted number.
    QTest::newRow("beyond") << qint64(1234567890123) << "一二三四五六七八九零一二三";
}

// QFETCH must name a column added in numbers_data with the same type, or the run stops at this
// row.
void TestSpokenText::numbers()
{
    QFETCH(qint64, number);
    QFETCH(QString, said);
    QCOMPARE(spoken_text::numberWords(number), said);
}

// The same digits are read differently by context: 2条 and 2年 give 两 but 2月 and 第2条 give 二, a bare
// 122 or 119 is read digit by digit with 幺, and 110 before km/h or 100 before 米 is read as a
// value.
void TestSpokenText::speakable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    // Units and symbols of the shipped questions, and the usual ones beside them.
    QTest::newRow("km/h") << "最高速度为50 km/h。" << "最高速度为五十千米每小时。";
    QTest::newRow("km/h without a blank") << "120km/h" << "一百二十千米每小时";
    QTest::newRow("km") << "终点 2 km" << "终点 两千米";
    QTest::newRow("m") << "前方施工 300 m”" << "前方施工 三百米”";
    QTest::newRow("m of zero") << "本车在“0 m”处" << "本车在“零米”处";
    QTest::newRow("t") << "限制质量 10 t" << "限制质量 十吨";
    QTest::newRow("kg") << "不超过55 kg" << "不超过五十五千克";
    QTest::newRow("mg/100ml") << "大于或者等于20 mg/100ml" << "大于或者等于二十毫克每一百毫升";
    QTest::newRow("毫克/100毫升") << "等于80毫克/100毫升时" << "等于八十毫克每一百毫升时";
    // x before a number is read as 乘, and r/min becomes 转每分钟.
    QTest::newRow("r/min scale") << "刻度单位为x1000r/min的仪表" << "刻度单位为乘一千转每分钟的仪表";
    QTest::newRow("no unit inside a word") << "3 min" << "三分钟";
    QTest::newRow("≥") << "车速≥60 km/h" << "车速大于等于六十千米每小时";
    QTest::newRow("≤") << "≤4.2米" << "小于等于四点二米";
    // Each sign becomes its word in place, and the letter v between them is kept as written.
    QTest::newRow("> and <") << "20<v>10" << "二十小于v大于十";
    QTest::newRow("percent") << "超过规定时速50%以上" << "超过规定时速百分之五十以上";
    QTest::newRow("percent range") << "20%以上未达到50%的" << "百分之二十以上未达到百分之五十的";
    QTest::newRow("full-width percent") << "10％" << "百分之十";
    // The per mille sign moves in front as 千分之, just as % becomes 百分之, and the decimal after it is
    // read digit by digit.
    QTest::newRow("per mille") << "0.8‰" << "千分之零点八";
    QTest::newRow("decimal") << "右各不得超出车把0.15米" << "右各不得超出车把零点一五米";
    QTest::newRow("decimal of two") << "2.5米" << "二点五米";
    QTest::newRow("vision") << "4.9以上" << "四点九以上";
    QTest::newRow("decimal zero") << "5.0" << "五点零";
    QTest::newRow("count of two") << "同方向划有2条以上机动车道" << "同方向划有两条以上机动车道";
    QTest::newRow("two years") << "2年" << "两年";
    QTest::newRow("second month") << "2月" << "二月";
    QTest::newRow("ordinal two") << "第2条" << "第二条";
    QTest::newRow("twelve months") << "12个月" << "十二个月";
    QTest::newRow("fine") << "处200元以上2000元以下罚款" << "处两百元以上两千元以下罚款";
    // The year is read one digit at a time (2025 → 二零二五), while month and day are read as values.
    QTest::newRow("year") << "自2025年1月1日起" << "自二零二五年一月一日起";
    QTest::newRow("article") << "刑法第133条" << "刑法第一百三十三条";
    QTest::newRow("range") << "120至140次" << "一百二十至一百四十次";
    QTest::newRow("range with a tilde") << "60~80 km/h" << "六十至八十千米每小时";
    QTest::newRow("range with a dash") << "7-19时" << "七至十九时";
    // A fraction is read denominator first: 1/2 → 二分之一.
    QTest::newRow("fraction") << "1/2" << "二分之一";
    QTest::newRow("licence class") << "小型汽车（C1）" << "小型汽车（C一）";
    QTest::newRow("road number") << "“G105”" << "“G一零五”";
    QTest::newRow("alarm number") << "应当拨打122。" << "应当拨打幺二二。";
    QTest::newRow("service number") << "交管12123是" << "交管幺二幺二三是";
    QTest::newRow("number alone") << "119" << "幺幺九";
    QTest::newRow("speed is no number to dial") << "110 km/h" << "一百一十千米每小时";
    QTest::newRow("hundred metres") << "100米" << "一百米";
    QTest::newRow("question mark sign") << "“?”表示问讯处" << "“问号”表示问讯处";
    QTest::newRow("words stay") << "ABS故障指示灯" << "ABS故障指示灯";
    QTest::newRow("right and wrong marks") << "√ ×" << "正确 错误";
    QTest::newRow("per hour") << "公里/小时" << "公里每小时";
}

void TestSpokenText::speakable()
{
    QFETCH(QString, text);
    QFETCH(QString, said);
    QCOMPARE(spoken_text::speakable(text), said);
}

namespace {

// Only testId, type, content, key and notes are set; notes stays empty unless a row passes it.
Question makeQuestion(const QString &type, const QString &content, const QString &key, const QString &notes = QString())
{
    Question q;
    q.testId = 1;
    q.type = type;
    q.content = content;
    q.key = key;
    q.notes = notes;
    return q;
}

} // namespace

// Expected sentences are the type label, the stem, then each option as letter, comma and text,
// joined by ；and closed with 。; a true/false question ends with 正确；错误. A stem without a closing
// mark gains 。, and an option's own trailing 。 or ；is dropped (甲。→ 甲；).
void TestSpokenText::questionSentence_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("said");
    QTest::newRow("true/false") << question_types::TrueFalse << "驾驶机动车上道路行驶，应当随车携带行驶证。"
                                << "判断题。驾驶机动车上道路行驶，应当随车携带行驶证。正确；错误。";
    QTest::newRow("choice") << question_types::Choice << "实习期是多长时间？#A.6个月#B.12个月#C.16个月#D.18个月"
                            << "选择题。实习期是多长时间？A，六个月；B，十二个月；C，十六个月；D，十八个月。";
    QTest::newRow("multiple choice, options ending in a full stop")
        << question_types::MultipleChoice << "下列说法正确的是#A.甲。#B.乙；#C.丙#D.丁"
        << "多选题。下列说法正确的是。A，甲；B，乙；C，丙；D，丁。";
    QTest::newRow("units in the options") << question_types::Choice << "在这条道路上最高速度是多少？#A.30 km/h#B.40 km/h#C.50 km/h#D.70 km/h"
                                           << "选择题。在这条道路上最高速度是多少？A，三十千米每小时；B，四十千米每小时；C，五十千米每小时；D，七十千米每小时。";
    QTest::newRow("telephone options") << question_types::Choice << "应当拨打哪个电话？#A.119#B.120#C.122#D.12315"
                                        << "选择题。应当拨打哪个电话？A，幺幺九；B，幺二零；C，幺二二；D，幺二三幺五。";
}

void TestSpokenText::questionSentence()
{
    QFETCH(QString, type);
    QFETCH(QString, content);
    QFETCH(QString, said);
    // Every row uses the key A, so only the type and the content change the sentence.
    QCOMPARE(spoken_text::question(makeQuestion(type, content, QStringLiteral("A"))), said);
}

// A right answer gives 回答正确 whatever the key; a wrong one appends the key, with a multiple-choice
// key split into letters joined by 、 (ABD → A、B、D) and a true/false key read as its word.
void TestSpokenText::resultSentence_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("said");
    QTest::newRow("right") << question_types::Choice << "B" << true << "回答正确";
    QTest::newRow("wrong choice") << question_types::Choice << "B" << false << "回答错误，正确答案是B";
    QTest::newRow("wrong multiple choice") << question_types::MultipleChoice << "ABD" << false << "回答错误，正确答案是A、B、D";
    QTest::newRow("wrong true/false") << question_types::TrueFalse << "错误" << false << "回答错误，正确答案是错误";
}

void TestSpokenText::resultSentence()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(bool, right);
    QFETCH(QString, said);
    // The content carries four options so the key letters have options to point at.
    QCOMPARE(spoken_text::result(makeQuestion(type, QStringLiteral("题干#A.甲#B.乙#C.丙#D.丁"), key), right), said);
}

// Notes gain the 题解：prefix and a closing 。 when they lack one, and notes of only blanks give the
// fixed sentence for no explanation.
void TestSpokenText::explanationSentence_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("said");
    QTest::newRow("with numbers") << "初次申领机动车驾驶证的，实习期为12个月。" << "题解：初次申领机动车驾驶证的，实习期为十二个月。";
    QTest::newRow("without a full stop") << "城市道路为每小时50公里" << "题解：城市道路为每小时五十公里。";
    QTest::newRow("none") << "  " << "本题没有题解。";
}

void TestSpokenText::explanationSentence()
{
    QFETCH(QString, notes);
    QFETCH(QString, said);
    QCOMPARE(spoken_text::explanation(makeQuestion(question_types::TrueFalse, QStringLiteral("题干"), QStringLiteral("正确"), notes)),
             said);
}

// The paper's text keeps its own leading number and dot, and options may follow on new lines or
// after #; the spoken sentence opens with 第N题 built from the number argument instead.
void TestSpokenText::examQuestionSentence_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("testText");   // as the paper holds it
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("said");
    QTest::newRow("true/false") << question_types::TrueFalse << "1.雨天路滑应当降低车速。" << 1
                                << "第一题。判断题。雨天路滑应当降低车速。正确；错误。";
    QTest::newRow("single choice, options on lines") << question_types::Choice << "41.实习期是多长时间？\nA.6个月\nB.12个月\nC.18个月\nD.24个月"
                                                     << 41 << "第四十一题。选择题。实习期是多长时间？A，六个月；B，十二个月；C，十八个月；D，二十四个月。";
    QTest::newRow("multiple choice, options after #") << question_types::MultipleChoice << "100.下列说法正确的是#A.甲#B.乙#C.丙#D.丁"
                                                      << 100 << "第一百题。多选题。下列说法正确的是。A，甲；B，乙；C，丙；D，丁。";
    // Here 7.3 must not be read as a decimal: the 7. is the question number, so the stem starts at
    // 3年 and is read 三年.
    QTest::newRow("a stem that starts with a number") << question_types::TrueFalse << "7.3年内不得申请。" << 7
                                                      << "第七题。判断题。三年内不得申请。正确；错误。";
}

void TestSpokenText::examQuestionSentence()
{
    QFETCH(QString, type);
    QFETCH(QString, testText);
    QFETCH(int, number);
    QFETCH(QString, said);
    ExamItem item;
    item.testId = QStringLiteral("13");
    item.testType = type;
    item.testText = testText;
    item.key = QStringLiteral("B");
    QCOMPARE(spoken_text::examQuestion(item, number), said);
    // The exam item's testId is text; fromExamItem must turn 13 into the number 13 in the Question
    // it builds.
    QCOMPARE(spoken_text::fromExamItem(item).testId, 13);
}

QTEST_GUILESS_MAIN(TestSpokenText)
#include "test_spoken_text.moc"
