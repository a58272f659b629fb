#pragma once

#include <QString>

struct ExamItem;
struct Question;

// What the program reads aloud. The sentences are made here, from the question and what
// happened to it, with numbers, units and symbols written out as words: the speech engine
// then never has to guess how "50 km/h" or "≥" is said.
namespace spoken_text {

// A whole number as it is said: 12 → "十二", 105 → "一百零五", 2000 → "两千", 110000 → "十一万".
// Numbers beyond the hundred billions are read digit by digit.
QString numberWords(qint64 n);

// The text with digits, units and symbols as Chinese words: "50 km/h" → "五十千米每小时",
// "≥" → "大于等于", "50%" → "百分之五十", "C1" → "C一", "拨打122" → "拨打幺二二".
QString speakable(const QString &text);

// A question as it is shown: its type, the stem, then each option after its letter
// ("A，…；B，…；C，…；D，…。"), or "正确；错误。" for a true/false question.
QString question(const Question &q);

// A question of the exam paper as the practice reads it: the paper's number dropped from the
// text, the option lines joined by "#" again.
Question fromExamItem(const ExamItem &item);
// A sentence after the number of its question on the paper: "第41题。…".
QString numbered(int number, const QString &sentence);
// A question of the exam paper: its number, then as question() reads it ("第41题。选择题。…").
QString examQuestion(const ExamItem &item, int number);

// After an answer: "回答正确", or "回答错误，正确答案是B" (letters of several answers apart:
// "A、B、D").
QString result(const Question &q, bool right);

// The explanation, read when the learner asks for it.
QString explanation(const Question &q);

} // namespace spoken_text
