#include "question_repository.h"
#include "sql_dialect.h"

#include "bank.h"
#include "database.h"
#include "memory_states.h"
#include "notebook.h"
#include "practice_records.h"
#include "schema.h"
#include "scramble.h"
#include "text_helpers.h"

#include <algorithm>

namespace {

// The fixed topics: name and condition on TEST, in list order.
struct FixedTopic
{
    const char *name;
    const char *condition;
};

constexpr FixedTopic FixedTopics[] = {
    {"选择题", "TEST.TestType = '选择题'"},
    {"多选题", "TEST.TestType = '多选题'"},
    {"判断题", "TEST.TestType = '判断题'"},
    {"判断-选正确的题", "TEST.\"Key\" = '正确'"},
    {"判断-选错误的题", "TEST.\"Key\" = '错误'"},
    {"图片题", "(TEST.Picture IS NOT NULL AND TEST.Picture <> '' AND TEST.Picture NOT LIKE '%dh%')"},
    {"非图片题", "(TEST.Picture IS NULL OR TEST.Picture = '')"},
    {"视频题", "TEST.Picture LIKE '%dh%'"},
};
constexpr int FixedTopicCount = sizeof(FixedTopics) / sizeof(FixedTopics[0]);

QString orderBy(bool random)
{
    return random ? QStringLiteral(" ORDER BY random()") : QStringLiteral(" ORDER BY TEST.ID");
}

} // namespace

QString Question::stem() const
{
    return content.section(QLatin1Char('#'), 0, 0);
}

QStringList Question::options() const
{
    if (!content.contains(QLatin1Char('#')))
        return {};
    return content.split(QLatin1Char('#')).mid(1);
}

QuestionRepository::QuestionRepository(Database &db, QByteArray textKey)
    : m_db(db)
    , m_key(std::move(textKey))
{
}

QVector<Chapter> QuestionRepository::enabledChapters(const QString &bankCode) const
{
    QVector<Chapter> list;
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return list;
    // The bank code names a column only after it matched one of the known banks.
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT Part, PartName FROM Config WHERE \"%1\" <> 0 AND Part IS NOT NULL")
                                .arg(QLatin1String(bank->code)));
    while (q.next())
        list << Chapter{q.value(0).toString(), q.value(1).toString()};
    return list;
}

QVector<Chapter> QuestionRepository::chapters(const QString &bankCode) const
{
    QVector<Chapter> list = enabledChapters(bankCode);
    // By code point, as the database orders text.
    std::stable_sort(list.begin(), list.end(), [](const Chapter &a, const Chapter &b) { return a.name < b.name; });
    return list;
}

QStringList QuestionRepository::enabledParts(const QString &bankCode) const
{
    QStringList parts;
    for (const Chapter &c : enabledChapters(bankCode))
        parts << c.part;
    return parts;
}

int QuestionRepository::countInParts(const QStringList &parts) const
{
    if (parts.isEmpty())
        return 0;
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM TEST WHERE ") + inClause(QStringLiteral("Part"), parts.size()),
                      inValues(parts));
}

QString QuestionRepository::chapterName(const QString &part) const
{
    return m_db.scalar(QStringLiteral("SELECT PartName FROM Config WHERE Part = ? ORDER BY PartName LIMIT 1"), {part}).toString();
}

void QuestionRepository::setLocalChapter(const QString &areaName, int questionCount)
{
    const int on = questionCount < 1 ? 0 : 5;
    const QString partName = areaName + QStringLiteral("地方性法规");
    QStringList set{QStringLiteral("PartName = ?"), QStringLiteral("PartNumber = ?"), QStringLiteral("Part = ?")};
    QStringList same{QStringLiteral("PartName IS NOT DISTINCT FROM ?"), QStringLiteral("PartNumber IS NOT DISTINCT FROM ?"),
                     QStringLiteral("Part IS NOT DISTINCT FROM ?")};
    QVariantList flags;
    for (const BankInfo &b : allBanks()) {
        if (!b.usesLocal)
            continue;
        // Column names from the bank table only.
        set << QStringLiteral("\"%1\" = ?").arg(QLatin1String(b.code));
        same << QStringLiteral("\"%1\" IS NOT DISTINCT FROM ?").arg(QLatin1String(b.code));
        flags << on;
    }
    const QVariantList row = QVariantList{partName, questionCount, areaName} + flags;
    m_db.exec(QStringLiteral("UPDATE Config SET ") + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE AreaName = ? AND NOT (")
                  + same.join(QStringLiteral(" AND ")) + QLatin1Char(')'),
              row + QVariantList{QStringLiteral("地方")} + row);
}

QStringList QuestionRepository::fixedTopicNames()
{
    QStringList names;
    for (const FixedTopic &t : FixedTopics)
        names << QString::fromUtf8(t.name);
    return names;
}

QVector<ConfiguredTopic> QuestionRepository::configuredTopics() const
{
    QVector<ConfiguredTopic> list;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT ZiDuan, MingCheng FROM ZhuanXiangConfig ORDER BY id"));
    while (q.next())
        list << ConfiguredTopic{q.value(0).toString(), q.value(1).toString()};
    return list;
}

bool QuestionRepository::isTopicColumn(const QString &column) const
{
    if (!schema::isValidFieldName(column) || column.compare(QLatin1String("TestId"), Qt::CaseInsensitive) == 0)
        return false;
    return sql_dialect::columns(m_db, QStringLiteral("ZhuanXiang")).contains(column, Qt::CaseInsensitive);
}

namespace {
// The condition of a topic; empty for a topic that is neither fixed nor a checked column.
QString topicCondition(const TopicRef &topic, bool columnChecked)
{
    if (topic.fixed >= 0)
        return topic.fixed < FixedTopicCount ? QString::fromUtf8(FixedTopics[topic.fixed].condition) : QString();
    return columnChecked ? QStringLiteral("ZhuanXiang.\"%1\" = '1'").arg(topic.column) : QString();
}
} // namespace

int QuestionRepository::countInTopic(const QStringList &parts, const TopicRef &topic) const
{
    const QString condition = topicCondition(topic, topic.fixed < 0 && isTopicColumn(topic.column));
    if (parts.isEmpty() || condition.isEmpty())
        return 0;
    const QString from = topic.fixed >= 0 ? QStringLiteral("TEST")
                                          : QStringLiteral("TEST JOIN ZhuanXiang ON TEST.TestId = ZhuanXiang.TestId");
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM ") + from + QStringLiteral(" WHERE ")
                          + inClause(QStringLiteral("TEST.Part"), parts.size()) + QStringLiteral(" AND ") + condition,
                      inValues(parts));
}

PracticeQuery QuestionRepository::statementOf(const PracticeSet &set) const
{
    using M = PracticeSet::Mode;
    switch (set.mode) {
    case M::None:
    case M::Listed:
        break;
    case M::Sequential:
    case M::Random:
        return PracticeRecords(m_db, set.bankCode).recordedQuery(set.parts, set.mode == M::Random);
    case M::UnansweredFirst:
        return PracticeRecords(m_db, set.bankCode).unansweredFirstQuery();
    case M::Notebook:
        return Notebook(m_db, set.bankCode).questionsQuery();
    case M::Review:
        return MemoryStates(m_db, set.bankCode).reviewQueueQuery(set.parts, set.now);
    case M::Chapters:
        return {QStringLiteral("SELECT TEST.TestId FROM TEST WHERE ") + inClause(QStringLiteral("TEST.Part"), set.parts.size())
                    + orderBy(set.random),
                inValues(set.parts)};
    case M::Topics: {
        QStringList conditions;
        for (const TopicRef &t : set.topics) {
            const QString c = topicCondition(t, t.fixed < 0 && isTopicColumn(t.column));
            if (!c.isEmpty())
                conditions << c;
        }
        if (conditions.isEmpty())
            conditions << QStringLiteral("1 = 0");
        return {QStringLiteral("SELECT TEST.TestId FROM TEST LEFT JOIN ZhuanXiang ON TEST.TestId = ZhuanXiang.TestId WHERE ")
                    + inClause(QStringLiteral("TEST.Part"), set.parts.size()) + QStringLiteral(" AND (")
                    + conditions.join(QStringLiteral(" OR ")) + QLatin1Char(')') + orderBy(set.random),
                inValues(set.parts)};
    }
    }
    return {};
}

QList<int> QuestionRepository::idsOf(const PracticeSet &set) const
{
    if (set.mode == PracticeSet::Mode::Listed)
        return set.testIds;
    QList<int> ids;
    const PracticeQuery query = statementOf(set);
    if (query.isEmpty())
        return ids;
    QSqlQuery q = m_db.exec(query.sql, query.values);
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

int QuestionRepository::countOf(const PracticeSet &set) const
{
    if (set.mode == PracticeSet::Mode::Listed)
        return static_cast<int>(set.testIds.size());
    const PracticeQuery query = statementOf(set);
    if (query.isEmpty())
        return 0;
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM (") + query.sql + QStringLiteral(") AS S"), query.values);
}

void QuestionRepository::pool(const QString &type, const QStringList &parts, QVariantList *ids, QStringList *partOfEach) const
{
    const bool multi = type == QStringLiteral("多选题");
    QVariantList values = inValues(parts);
    QString sql = QStringLiteral("SELECT TestId, Part FROM %1 WHERE ").arg(multi ? QStringLiteral("DuoXuan") : QStringLiteral("TEST"))
        + inClause(QStringLiteral("Part"), parts.size());
    if (!multi) {
        sql += QStringLiteral(" AND TestType = ?");
        values << type;
    }
    QSqlQuery q = m_db.exec(sql + QStringLiteral(" ORDER BY TestId"), values);
    while (q.next()) {
        *ids << q.value(0);
        *partOfEach << q.value(1).toString();
    }
}

QVector<StoredQuestion> QuestionRepository::storedQuestions(bool multipleChoiceTable, const QVariantList &ids) const
{
    QVector<StoredQuestion> rows;
    if (ids.isEmpty())
        return rows;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT TestId, TestType, TestContent, \"Key\", Picture FROM %1 WHERE ")
                                    .arg(multipleChoiceTable ? QStringLiteral("DuoXuan") : QStringLiteral("TEST"))
                                + inClause(QStringLiteral("TestId"), ids.size()),
                            ids);
    while (q.next())
        rows << StoredQuestion{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                               q.value(4).toString()};
    return rows;
}

Question QuestionRepository::byTestId(int testId, const QString &optionOrder) const
{
    return read(QStringLiteral("TEST"), testId, optionOrder);
}

Question QuestionRepository::multipleChoiceByTestId(int testId, const QString &optionOrder) const
{
    return read(QStringLiteral("DuoXuan"), testId, optionOrder);
}

Question QuestionRepository::read(const QString &table, int testId, const QString &optionOrder) const
{
    Question q;
    q.testId = testId;
    const bool test = table == QLatin1String("TEST");
    // The table name is one of two constants, never outside input.
    QSqlQuery row = m_db.exec(QStringLiteral("SELECT TestType, TestContent, \"Key\", Picture, Part, %1 FROM %2 WHERE TestId = ?")
                                  .arg(test ? QStringLiteral("TestName, Notes") : QStringLiteral("'' AS TestName, '' AS Notes"),
                                       table),
                              {testId});
    if (!row.next()) {
        q.error = QStringLiteral("题号 %1 的试题不存在。").arg(testId);
        return q;
    }
    q.type = row.value(0).toString();
    q.key = row.value(2).toString().trimmed();
    q.picture = row.value(3).toString();
    q.part = row.value(4).toString();
    q.testName = row.value(5).toString();
    QString error;
    q.content = unscrambleToText(row.value(1).toString(), m_key, &error);
    if (!error.isEmpty()) {
        q.error = QStringLiteral("这道题的题目文字已损坏，无法显示。");
        q.content.clear();
        return q;
    }
    const QString notes = row.value(6).toString();
    if (!notes.isEmpty())
        q.notes = unscrambleToText(notes, m_key);
    if (!optionOrder.isEmpty() && q.content.contains(QLatin1Char('#'))) {
        q.content = ShuffleOptions(q.content, optionOrder);
        q.key = RemapKey(q.key, optionOrder);
    }
    return q;
}
