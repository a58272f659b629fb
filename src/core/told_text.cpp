#include "told_text.h"

#include <QStringList>

namespace told_text {

QString clockText(int secondsLeft)
{
    const int s = qMax(0, secondsLeft);
    if (s < 60)
        return QString::number(s) + QStringLiteral("秒");
    return QString::number(s / 60) + QStringLiteral("分") + QString::number(s % 60) + QStringLiteral("秒");
}

bool clockTellsAt(int secondsLeft)
{
    if (secondsLeft < 0)
        return false;
    if (secondsLeft <= 5 * 60)
        return secondsLeft % 10 == 0;
    return secondsLeft % 60 == 0;
}

QString gridCellText(const CellState &cell)
{
    QString text = QStringLiteral("第%1题 ").arg(cell.number);
    text += cell.answer.isEmpty() ? QStringLiteral("未答") : QStringLiteral("已答 ") + cell.answer;
    if (cell.verdictShown)
        text += cell.right ? QStringLiteral(" 答对") : QStringLiteral(" 答错");
    return text;
}

QString practiceResultText(bool right, const QString &shownKey)
{
    if (right)
        return QStringLiteral("回答正确");
    if (shownKey.isEmpty())
        return QStringLiteral("回答错误");
    return QStringLiteral("回答错误，正确答案是") + shownKey;
}

QString scoreChartText(const QList<int> &scores, int passLine)
{
    QStringList told;
    for (int score : scores)
        if (score > 0)
            told << QStringLiteral("%1分 %2").arg(score).arg(score >= passLine ? QStringLiteral("及格") : QStringLiteral("不及格"));
    QString text = QStringLiteral("及格线%1分；").arg(passLine);
    return text + (told.isEmpty() ? QStringLiteral("还没有考试成绩") : QStringLiteral("最近成绩：") + told.join(QStringLiteral("，")));
}

} // namespace told_text
