/*
 * Turns question text into what the speech engine is given to say, with digits, units and symbols
 * written out as Chinese words. speakable() walks the text once; at each run of digits it decides,
 * in a fixed order, whether the run is a code, a percentage, a fraction, a year, a telephone
 * number or a plain count. Plain counts are said through numberWords(), and a unit, range or
 * product that follows is said with them. question(), result() and explanation() build whole
 * sentences from a Question, and sentence() closes each part so that the engine pauses between
 * them. fromExamItem() turns an exam paper item into a Question first.
 */
#include "spoken_text.h"

#include "exam_paper.h"
#include "practice_run.h"
#include "question_repository.h"

#include <QStringList>

namespace spoken_text {

namespace {

// Indexed by a digit's value (0–9); sectionWords, digitWords and numberWords all say single digits
// from this table.
const QChar Digits[10] = {u'零', u'一', u'二', u'三', u'四', u'五', u'六', u'七', u'八', u'九'};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isHan(QChar c)
{
    // The basic CJK Unified Ideographs block; used to tell a measure word or Chinese context from
    // Latin text and punctuation.
    return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff;
}

// Four digits (1–9999) with 千, 百, 十; a 2 before 千 or 百 is said "两".
QString sectionWords(int n)
{
    static const char16_t *const Units[4] = {u"", u"十", u"百", u"千"};
    QString words;
    bool gap = false;
    // From the thousands digit down. For example, 1005 gives "一千", then two zero digits, then
    // "零五", so the result is "一千零五"; 2200 gives "两千两百".
    for (int pos = 3; pos >= 0; --pos) {
        int divisor = 1;
        for (int k = 0; k < pos; ++k)
            divisor *= 10;
        const int d = n / divisor % 10;
        if (d == 0) {
            // A zero marks a gap only after something has been said, so leading zeros add nothing.
            // Trailing zeros set the gap but no digit follows, so 20 is "二十" with no "零".
            gap = !words.isEmpty();
            continue;
        }
        if (gap)
            words += u'零';
        gap = false;
        // Only in the hundreds and thousands: 22 stays "二十二", and numberWords strips the leading
        // "一" from "一十".
        words += d == 2 && pos >= 2 ? QChar(u'两') : Digits[d];
        words += QString::fromUtf16(Units[pos]);
    }
    return words;
}

// Each digit on its own, as codes, years and service numbers are read; `yao` says 1 as "幺",
// as a telephone number is read.
QString digitWords(const QString &digits, bool yao)
{
    QString words;
    for (QChar c : digits)
        words += yao && c == u'1' ? QChar(u'幺') : Digits[c.unicode() - u'0'];
    return words;
}

// A number with a decimal point: the whole part as a number, the fraction digit by digit.
QString decimalWords(const QString &number)
{
    const qsizetype point = number.indexOf(u'.');
    // Without a point the whole text is read as one number, so "0.5" becomes "零点五" and "12"
    // becomes "十二".
    if (point < 0)
        return numberWords(number.toLongLong());
    const qint64 whole = number.left(point).toLongLong();
    // "2.5" is "二点五", never "两点五".
    return (whole == 2 ? QStringLiteral("二") : numberWords(whole)) + u'点' + digitWords(number.mid(point + 1), false);
}

// Units written after a number, longest first so that "km/h" wins over "km" and "m".
struct Unit
{
    const char16_t *written;
    const char16_t *said;
};
const Unit Units[] = {
    {u"mg/100ml", u"毫克每一百毫升"}, {u"mg/100mL", u"毫克每一百毫升"}, {u"km/h", u"千米每小时"}, {u"r/min", u"转每分钟"},
    {u"m/s", u"米每秒"}, {u"min", u"分钟"}, {u"km", u"千米"}, {u"cm", u"厘米"}, {u"mm", u"毫米"}, {u"kg", u"千克"},
    {u"mg", u"毫克"}, {u"ml", u"毫升"}, {u"mL", u"毫升"}, {u"kW", u"千瓦"}, {u"°C", u"摄氏度"}, {u"℃", u"摄氏度"},
    {u"°", u"度"}, {u"m", u"米"}, {u"t", u"吨"}, {u"h", u"小时"}, {u"s", u"秒"}, {u"L", u"升"}, {u"V", u"伏"},
};

// The unit written at `pos`, if one is: a Latin unit must end where the word ends ("m" is no
// unit in "min…" nor in "mx").
const Unit *unitAt(const QString &text, qsizetype pos, qsizetype *length)
{
    // The first match wins, so the table order decides: "km/h" is tried before "km", and "min"
    // before "m".
    for (const Unit &u : Units) {
        const QString written = QString::fromUtf16(u.written);
        if (!QStringView(text).mid(pos).startsWith(written))
            continue;
        const qsizetype end = pos + written.size();
        // A unit that ends in a Latin letter is rejected when another letter follows it; for
        // example "m" before "x" in "mx". Units such as "℃" need no such boundary.
        if (isLatinLetter(written.back()) && end < text.size() && isLatinLetter(text.at(end)))
            continue;
        *length = written.size();
        return &u;
    }
    return nullptr;
}

// Symbols said as words wherever they stand.
struct Symbol
{
    char16_t written;
    const char16_t *said;
};
const Symbol Symbols[] = {
    {u'≥', u"大于等于"}, {u'≤', u"小于等于"}, {u'>', u"大于"}, {u'＞', u"大于"}, {u'<', u"小于"}, {u'＜', u"小于"},
    {u'≠', u"不等于"}, {u'=', u"等于"}, {u'±', u"正负"}, {u'√', u"正确"}, {u'×', u"错误"},
};

// Characters after which a number of the form 11x, 12x or 12xxx is a telephone number.
bool endsPhoneNumber(QChar c)
{
    return QStringView(u"是，。；、）)”\"：:,.;或和").contains(c);
}

bool isPhoneNumber(const QString &digits, const QString &text, qsizetype start, qsizetype end)
{
    // 3 digits starting 11 or 12 (110, 122) or 5 digits starting 12 (12345). "第110" is an ordinal,
    // never a telephone number.
    const bool shape = (digits.size() == 3 && (digits.startsWith(u"11") || digits.startsWith(u"12")))
        || (digits.size() == 5 && digits.startsWith(u"12"));
    if (!shape || (start > 0 && text.at(start - 1) == u'第'))
        return false;
    // "拨打122。" qualifies because "。" follows; "120km" does not, because "k" is not in the list.
    return end == text.size() || endsPhoneNumber(text.at(end));
}

// A count of 2 before a measure word is said "两" ("2年" → "两年"), but not in a date, an
// order or a number ("2月", "2号", "第2").
bool isCountOfTwo(const QString &text, qsizetype start, qsizetype end, bool unitFollows)
{
    if (start > 0 && text.at(start - 1) == u'第')
        return false;
    if (unitFollows)
        return true;
    // "2年" gives true (年 is Han and not excluded), so it is said "两年"; "2月" and "2点" stay "二".
    return end < text.size() && isHan(text.at(end)) && !QStringView(u"月日号级点至到或和、").contains(text.at(end));
}

qsizetype skipSpaces(const QString &text, qsizetype pos)
{
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    return pos;
}

} // namespace

QString numberWords(qint64 n)
{
    if (n < 0)
        return u'负' + numberWords(-n);
    if (n == 0)
        return QStringLiteral("零");
    // Only three sections of four digits are said, so the top section must stay below 10000; from
    // 10^12 upward the digits are read one by one.
    if (n >= 1'000'000'000'000)
        return digitWords(QString::number(n), false);
    const int sections[3] = {int(n / 100'000'000), int(n / 10'000 % 10'000), int(n % 10'000)};
    static const char16_t *const Names[3] = {u"亿", u"万", u""};
    QString words;
    bool gap = false;
    for (int i = 0; i < 3; ++i) {
        const int s = sections[i];
        if (s == 0) {
            gap = !words.isEmpty();
            continue;
        }
        // "零" goes before a section that follows a zero section, or one below 1000. For example
        // 100010000 gives sections 1, 1, 0, said "一亿零一万".
        if (!words.isEmpty() && (gap || s < 1000))
            words += u'零';
        gap = false;
        // "两万", "两亿"; but "十二万".
        words += s == 2 && i < 2 ? QStringLiteral("两") : sectionWords(s);
        words += QString::fromUtf16(Names[i]);
    }
    // Only at the very start, so 110 keeps "一百一十" while 15 becomes "十五".
    if (words.startsWith(u"一十"))   // 15 is "十五", 110000 "十一万"
        words.remove(0, 1);
    return words;
}

QString speakable(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A run of digits is taken whole. A point joins it only when a digit follows, so "3."
        // stays the number 3 followed by a period.
        if (isDigit(c)) {
            const qsizetype start = i;
            while (i < text.size() && isDigit(text.at(i)))
                ++i;
            if (i + 1 < text.size() && text.at(i) == u'.' && isDigit(text.at(i + 1))) {
                ++i;
                while (i < text.size() && isDigit(text.at(i)))
                    ++i;
            }
            const QString number = text.mid(start, i - start);
            const bool decimal = number.contains(u'.');
            const QChar before = start > 0 ? text.at(start - 1) : QChar();
            const qsizetype after = skipSpaces(text, i);
            // Codes: a letter before the digits ("C1", "G105"), unless it is the multiplication
            // sign of a scale ("x1000r/min").
            const bool times = (before == u'x' || before == u'X') && !(start > 1 && isLatinLetter(text.at(start - 2)));
            if (isLatinLetter(before) && !times) {
                // A code such as "C1" or "G105" is read digit by digit; continue skips the unit
                // and range handling below.
                out += digitWords(number, false);
                continue;
            }
            // Spaces are allowed before the sign ("50 %"). i moves past the sign, so the sign
            // itself is not said again.
            if (after < text.size() && (text.at(after) == u'%' || text.at(after) == u'％')) {
                out += QStringLiteral("百分之") + decimalWords(number);
                i = after + 1;
                continue;
            }
            if (after < text.size() && text.at(after) == u'‰') {
                out += QStringLiteral("千分之") + decimalWords(number);
                i = after + 1;
                continue;
            }
            // "1/2" gives "二分之一": the denominator is said first. A decimal before "/" is not
            // treated as a fraction.
            if (!decimal && i + 1 < text.size() && text.at(i) == u'/' && isDigit(text.at(i + 1))) {
                // A fraction: "1/2" is "二分之一".
                qsizetype j = i + 1;
                while (j < text.size() && isDigit(text.at(j)))
                    ++j;
                out += numberWords(text.mid(i + 1, j - i - 1).toLongLong()) + QStringLiteral("分之") + numberWords(number.toLongLong());
                i = j;
                continue;
            }
            // Only four digits starting 19 or 20 directly before 年. The 年 itself is copied later
            // as an ordinary character, giving "二零二五年".
            if (!decimal && number.size() == 4 && i < text.size() && text.at(i) == u'年'
                && (number.startsWith(u"19") || number.startsWith(u"20"))) {
                out += digitWords(number, false);   // a year: "二零二五年"
                continue;
            }
            if (!decimal && isPhoneNumber(number, text, start, i)) {
                out += digitWords(number, true);
                continue;
            }
            qsizetype unitLength = 0;
            const Unit *unit = unitAt(text, after, &unitLength);
            // The number is 2 only if its text is the single digit "2", so "02" is read digit by
            // digit; the unit pointer counts as true when a unit follows.
            if (!decimal && number.toLongLong() == 2 && number.size() == 1 && isCountOfTwo(text, start, i, unit))
                out += u'两';
            else
                out += decimal ? decimalWords(number) : (number.size() > 1 && number.startsWith(u'0') ? digitWords(number, false)
                                                                                                       : numberWords(number.toLongLong()));
            if (unit) {
                out += QString::fromUtf16(unit->said);
                // i jumps past the spaces and the unit, so "50 km/h" is said "五十千米每小时".
                i = after + unitLength;
            }
            // A range or a product between two numbers.
            const qsizetype next = skipSpaces(text, i);
            // Only when a digit follows the operator: "3~5" → "三至五", "3x5" → "三乘五". i moves to
            // that digit, and the next loop iteration reads it.
            if (next + 1 < text.size() && isDigit(text.at(skipSpaces(text, next + 1)))) {
                const QChar op = text.at(next);
                if (QStringView(u"~～-－—–").contains(op)) {
                    out += u'至';
                    i = skipSpaces(text, next + 1);
                } else if (op == u'×' || op == u'x' || op == u'*') {
                    out += u'乘';
                    i = skipSpaces(text, next + 1);
                } else if (op == u'+') {
                    out += u'加';
                    i = skipSpaces(text, next + 1);
                }
            }
            continue;
        }
        // A scale sign met before its number is read (in "x1000r/min" at the start), said "乘", and
        // then the digits are handled above.
        if ((c == u'x' || c == u'X' || c == u'×') && i + 1 < text.size() && isDigit(text.at(i + 1))
            && !(i > 0 && isLatinLetter(text.at(i - 1)))) {
            out += u'乘';   // a scale: "x1000r/min" is "乘一千转每分钟"
            ++i;
            continue;
        }
        // "/" between Han characters, or before a digit, is "每"; unit forms such as "km/h" are
        // already consumed by unitAt.
        if (c == u'/' && i > 0 && i + 1 < text.size() && isHan(text.at(i - 1)) && (isHan(text.at(i + 1)) || isDigit(text.at(i + 1)))) {
            out += u'每';   // "毫克/100毫升", "公里/小时"
            ++i;
            continue;
        }
        if (c == u'?' && i > 0 && i + 1 < text.size() && text.at(i - 1) == u'“' && text.at(i + 1) == u'”') {
            out += QStringLiteral("问号");   // the sign itself, quoted
            ++i;
            continue;
        }
        if (c == u'‰') {
            out += QStringLiteral("千分号");
            ++i;
            continue;
        }
        bool symbol = false;
        for (const Symbol &s : Symbols) {
            if (c == QChar(s.written)) {
                out += QString::fromUtf16(s.said);
                symbol = true;
                break;
            }
        }
        // Any other character, including Latin letters and Chinese text, is copied as it is.
        if (!symbol)
            out += c;
        ++i;
    }
    return out;
}

namespace {

// The text ends as a sentence does, so that the next part is read after a pause.
QString sentence(const QString &text)
{
    const QString t = text.trimmed();
    // An empty text stays empty, so no stray "。" is spoken for an empty type or error.
    if (t.isEmpty() || QStringView(u"。？！?!.；").contains(t.back()))
        return t;
    return t + u'。';
}

} // namespace

QString question(const Question &q)
{
    if (!q.isReadable())
        return sentence(q.error);
    QString text = sentence(q.type) + sentence(speakable(q.stem()));
    const QStringList options = q.options();
    if (!options.isEmpty()) {
        QStringList said;
        for (const QString &line : options) {
            // "A.内容" → "A，内容"
            const qsizetype dot = line.indexOf(u'.');
            // "A.内容" splits at the point. With no point, or a point first, the first character
            // counts as the letter.
            const QString letter = dot > 0 ? line.left(dot) : line.left(1);
            const QString body = dot > 0 ? line.mid(dot + 1) : line.mid(1);
            QString bodySaid = speakable(body.trimmed());
            // Trailing end marks are dropped so that joining with "；" and the final "。" never
            // doubles punctuation.
            while (!bodySaid.isEmpty() && QStringView(u"。；;.").contains(bodySaid.back()))
                bodySaid.chop(1);
            said << letter + u'，' + bodySaid;
        }
        text += said.join(u'；') + u'。';
    } else if (q.type == question_types::TrueFalse) {
        text += QStringLiteral("正确；错误。");
    }
    return text;
}

Question fromExamItem(const ExamItem &item)
{
    Question q;
    q.testId = item.testId.toInt();
    q.type = item.testType;
    QString text = item.testText;
    qsizetype digits = 0;
    while (digits < text.size() && isDigit(text.at(digits)))
        ++digits;
    // Only a leading run of digits directly followed by "." is removed: "41.题干" becomes "题干",
    // while "41题" stays as it is.
    if (digits > 0 && digits < text.size() && text.at(digits) == u'.')
        text.remove(0, digits + 1);
    // The paper's line breaks become "#", the separator the Question's options are split on.
    q.content = text.replace(u'\n', u'#');
    q.key = item.key;
    q.picture = item.picture;
    return q;
}

QString numbered(int number, const QString &sentence)
{
    return QStringLiteral("第%1题。").arg(numberWords(number)) + sentence;
}

QString examQuestion(const ExamItem &item, int number)
{
    return numbered(number, question(fromExamItem(item)));
}

QString result(const Question &q, bool right)
{
    if (right)
        return QStringLiteral("回答正确");
    QString key = q.key;
    // Letters of a multiple answer are said apart ("ABD" → "A、B、D"); the words 正确 and 错误 are kept
    // whole.
    if (key != QStringLiteral("正确") && key != QStringLiteral("错误")) {
        QStringList letters;
        for (QChar c : key)
            letters << QString(c);
        key = letters.join(u'、');
    }
    return QStringLiteral("回答错误，正确答案是") + key;
}

QString explanation(const Question &q)
{
    const QString notes = q.notes.trimmed();
    // Notes of spaces only count as empty.
    if (notes.isEmpty())
        return QStringLiteral("本题没有题解。");
    return QStringLiteral("题解：") + sentence(speakable(notes));
}

} // namespace spoken_text
