#pragma once

#include <QList>
#include <QString>

// What a screen reader is told about things the windows paint: the exam clock, the answer
// grid's cells, a practice answer's result. Pure, so the words are checked by tables.
namespace told_text {

// "44分59秒" for 2699 seconds left; "0秒" at the end.
QString clockText(int secondsLeft);

// Whether the clock's told value changes at this second: every minute, and in the last five
// minutes every ten seconds (a reader that spoke every second would drown the question).
bool clockTellsAt(int secondsLeft);

// One grid cell as the learner sees it: number, answered or not, the answer written in it,
// and the verdict once it is shown (red in the 2013 mode, every cell after hand-in).
// "第12题 未答", "第12题 已答 B", "第12题 已答 B 答对", "第12题 未答 答错".
struct CellState
{
    int number = 0;
    QString answer;          // as the grid shows it: letters, "√" or "×"; empty when unanswered
    bool verdictShown = false;
    bool right = false;
};
QString gridCellText(const CellState &cell);

// The result of a practice answer: "回答正确", or "回答错误" with the key when the key is
// shown to the learner ("回答错误，正确答案是B").
QString practiceResultText(bool right, const QString &shownKey);

// The score chart in words: the pass line, then each stored score (oldest first, 0 = no
// exam in that slot) with whether it passes: "及格线95分；最近成绩：96分 及格，80分 不及格".
QString scoreChartText(const QList<int> &scores, int passLine);

} // namespace told_text
