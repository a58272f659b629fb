#include "exam_paper.h"

#include "question_repository.h"
#include "scramble.h"
#include "text_helpers.h"

#include <QHash>
#include <QRandomGenerator>

namespace exam_paper {

QVector<Block> blocksOf(const BankInfo &bank)
{
    QVector<Block> blocks{{JudgeQuestion, bank.judgeBlock}, {ChoiceQuestion, bank.choiceBlock}};
    if (bank.multiBlock > 0)
        blocks.append({MultiQuestion, bank.multiBlock});
    return blocks;
}

QVector<int> drawWithoutReplacement(int n, int k, QRandomGenerator &random)
{
    // Partial Fisher–Yates over a sparse index map: k steps, whatever n is.
    QHash<int, int> swapped;
    QVector<int> drawn;
    drawn.reserve(k);
    for (int i = 0; i < k; ++i) {
        const int j = i + static_cast<int>(random.bounded(n - i));
        const int atJ = swapped.value(j, j);
        swapped[j] = swapped.value(i, i);
        drawn.append(atJ);
    }
    return drawn;
}

QString displayKey(const QString &key)
{
    if (key == QStringLiteral("正确"))
        return QStringLiteral("√");
    if (key == QStringLiteral("错误"))
        return QStringLiteral("×");
    return key;
}

Pool poolOf(Database &db, const QString &type, const QStringList &parts)
{
    Pool pool;
    pool.table = type == MultiQuestion ? QStringLiteral("DuoXuan") : QStringLiteral("TEST");
    QuestionRepository(db).pool(type, parts, &pool.ids, &pool.parts);
    return pool;
}

namespace {

ExamItem prepare(const StoredQuestion &row, int position, const QString &type, const QByteArray &textKey, bool shuffle,
                 QRandomGenerator &random)
{
    ExamItem item;
    item.testId = QString::number(row.testId);
    item.testType = row.type;
    const QString content = unscrambleToText(row.content, textKey);
    const QString order = RandomOptionOrder(random);
    const bool reorder = shuffle && content.contains(QLatin1Char('#'));
    QString text = reorder ? ShuffleOptions(content, order) : content;
    item.key = (reorder ? RemapKey(row.key.trimmed(), order) : row.key).trimmed();
    if (type == ChoiceQuestion)
        text = ReplaceText(text, QStringLiteral("#"), QStringLiteral("\n"), ReplaceAll);
    item.testText = QString::number(position) + QLatin1Char('.') + text;
    item.picture = row.picture;
    return item;
}

} // namespace

Result BuildExamPaper(Database &db, const BankInfo &bank, const QStringList &parts, const QByteArray &textKey,
                      bool shuffle, QRandomGenerator &random)
{
    Result result;
    const QVector<Block> blocks = blocksOf(bank);
    QVector<Pool> pools;
    for (const Block &b : blocks) {
        pools.append(parts.isEmpty() ? Pool{} : poolOf(db, b.type, parts));
        if (pools.last().ids.size() < b.size) {
            result.shortage = QStringLiteral("题库“%1”中的%2只有%3道，一次考试需要%4道，无法开始考试。")
                                  .arg(QString::fromUtf8(bank.buttonCaption), b.type)
                                  .arg(pools.last().ids.size())
                                  .arg(b.size);
            return result;
        }
    }
    result.items.reserve(bank.examQuestions);
    const QuestionRepository questions(db);
    int position = 1;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        const Pool &pool = pools[b];
        QVariantList chosen;
        for (int index : drawWithoutReplacement(static_cast<int>(pool.ids.size()), blocks[b].size, random))
            chosen << pool.ids[index];
        // One statement per block; the rows come back in any order, the paper keeps the drawn one.
        QHash<qint64, int> slot;
        for (int i = 0; i < chosen.size(); ++i)
            slot.insert(chosen[i].toLongLong(), i);
        QVector<ExamItem> block(chosen.size());
        for (const StoredQuestion &row : questions.storedQuestions(pool.table == QLatin1String("DuoXuan"), chosen)) {
            const int i = slot.value(row.testId, -1);
            if (i >= 0)
                block[i] = prepare(row, position + i, blocks[b].type, textKey, shuffle, random);
        }
        result.items += block;
        position += blocks[b].size;
    }
    return result;
}

} // namespace exam_paper
