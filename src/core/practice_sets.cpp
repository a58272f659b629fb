#include "practice_sets.h"

#include "bank.h"
#include "database.h"
#include "memory_states.h"
#include "schema.h"
#include "sql_dialect.h"
#include "settings_model.h"

#include <QSet>

namespace practice_sets {

namespace {

QVariantList asValues(const QStringList &list)
{
    QVariantList v;
    for (const QString &s : list)
        v << s;
    return v;
}

// The bank's questions that have a practice record of the bank, in the enabled parts.
PracticeQuery bankRecords(const QString &bankCode, const QStringList &parts, const QString &order)
{
    PracticeQuery q;
    q.sql = QStringLiteral("SELECT TEST.TestId FROM TEST JOIN Exercise ON TEST.TestId = Exercise.TestId "
                           "WHERE Exercise.UserName = ? AND ")
        + inClause(QStringLiteral("TEST.Part"), parts.size()) + order;
    q.values << bankCode << asValues(parts);
    return q;
}

QString randomOrder() { return QStringLiteral(" ORDER BY random()"); }

// A column name from ZhuanXiangConfig: a plain identifier that ZhuanXiang really has.
bool isTopicColumn(Database &db, const QString &column)
{
    if (!schema::isValidFieldName(column) || column.compare(QLatin1String("TestId"), Qt::CaseInsensitive) == 0)
        return false;
    return sql_dialect::columns(db, QStringLiteral("ZhuanXiang")).contains(column, Qt::CaseInsensitive);
}

} // namespace

QStringList BuildPartFilter(Database &db, const QString &bankCode)
{
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return {};
    // The bank code names a column only after it matched one of the known banks.
    QSqlQuery q = db.exec(QStringLiteral("SELECT Part FROM Config WHERE %1 <> 0 AND Part IS NOT NULL ORDER BY PartName")
                              .arg(QLatin1String(bank->code)));
    QStringList parts;
    while (q.next())
        parts << q.value(0).toString();
    return parts;
}

int CountPartQuestions(Database &db, const QString &part)
{
    return db.count(QStringLiteral("SELECT COUNT(*) FROM TEST WHERE Part = ?"), {part});
}

PracticeQuery sequentialQuery(const QString &bankCode, const QStringList &parts)
{
    return bankRecords(bankCode, parts, QStringLiteral(" ORDER BY TEST.TestId"));
}

PracticeQuery randomQuery(const QString &bankCode, const QStringList &parts)
{
    return bankRecords(bankCode, parts, randomOrder());
}

PracticeQuery notebookQuery(const QString &bankCode)
{
    return {QStringLiteral("SELECT TEST.TestId FROM TEST JOIN NoteBook ON TEST.TestId = NoteBook.TestId "
                           "WHERE NoteBook.UserName = ?"),
            {bankCode}};
}

const QVector<FixedTopic> &fixedTopics()
{
    static const QVector<FixedTopic> topics{
        {"选择题", "TEST.TestType = '选择题'"},
        {"多选题", "TEST.TestType = '多选题'"},
        {"判断题", "TEST.TestType = '判断题'"},
        {"判断-选正确的题", "TEST.[Key] = '正确'"},
        {"判断-选错误的题", "TEST.[Key] = '错误'"},
        {"图片题", "(TEST.Picture IS NOT NULL AND TEST.Picture <> '' AND TEST.Picture NOT LIKE '%dh%')"},
        {"非图片题", "(TEST.Picture IS NULL OR TEST.Picture = '')"},
        {"视频题", "TEST.Picture LIKE '%dh%'"},
    };
    return topics;
}

QVector<SelectionEntry> chapters(Database &db, const QString &bankCode)
{
    QVector<SelectionEntry> list;
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return list;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Part, PartName FROM Config WHERE %1 <> 0 AND Part IS NOT NULL ORDER BY PartName")
                              .arg(QLatin1String(bank->code)));
    while (q.next()) {
        SelectionEntry e;
        e.part = q.value(0).toString();
        e.count = CountPartQuestions(db, e.part);
        e.name = q.value(1).toString() + QStringLiteral("(%1题)").arg(e.count);
        list << e;
    }
    return list;
}

TopicList topics(Database &db, const QString &bankCode)
{
    TopicList result;
    const QStringList parts = BuildPartFilter(db, bankCode);
    if (parts.isEmpty())
        return result;
    const QString inParts = inClause(QStringLiteral("TEST.Part"), parts.size());
    const QVariantList partValues = asValues(parts);
    auto add = [&](const QString &name, const QString &condition, const QString &from) {
        const int n = db.count(QStringLiteral("SELECT COUNT(*) FROM ") + from + QStringLiteral(" WHERE ") + inParts
                                   + QStringLiteral(" AND ") + condition,
                               partValues);
        if (n > 0)
            result.entries << SelectionEntry{name + QStringLiteral("(%1题)").arg(n), n, QString(), condition, {}};
    };
    for (const FixedTopic &t : fixedTopics())
        add(QString::fromUtf8(t.name), QString::fromUtf8(t.condition), QStringLiteral("TEST"));
    QSqlQuery config = db.exec(QStringLiteral("SELECT ZiDuan, MingCheng FROM ZhuanXiangConfig ORDER BY id"));
    QVector<QPair<QString, QString>> configured;
    while (config.next())
        configured << qMakePair(config.value(0).toString(), config.value(1).toString());
    for (const auto &[column, name] : configured) {
        if (!isTopicColumn(db, column)) {
            result.refusedColumns << column;
            continue;
        }
        add(name, QStringLiteral("ZhuanXiang.\"%1\" = '1'").arg(column),
            QStringLiteral("TEST JOIN ZhuanXiang ON TEST.TestId = ZhuanXiang.TestId"));
    }
    return result;
}

PracticeQuery chapterQuery(const QVector<SelectionEntry> &ticked, bool random)
{
    QStringList parts;
    for (const SelectionEntry &e : ticked)
        parts << e.part;
    return {QStringLiteral("SELECT TEST.TestId FROM TEST WHERE ") + inClause(QStringLiteral("TEST.Part"), parts.size())
                + (random ? randomOrder() : QStringLiteral(" ORDER BY TEST.ID")),
            asValues(parts)};
}

PracticeQuery topicQuery(const QStringList &parts, const QVector<SelectionEntry> &ticked, bool random)
{
    QStringList conditions;
    QVariantList values = asValues(parts);
    for (const SelectionEntry &e : ticked) {
        conditions << e.condition;
        values << e.values;
    }
    return {QStringLiteral("SELECT TEST.TestId FROM TEST LEFT JOIN ZhuanXiang ON TEST.TestId = ZhuanXiang.TestId WHERE ")
                + inClause(QStringLiteral("TEST.Part"), parts.size()) + QStringLiteral(" AND (")
                + conditions.join(QStringLiteral(" OR ")) + QLatin1Char(')')
                + (random ? randomOrder() : QStringLiteral(" ORDER BY TEST.ID")),
            values};
}

PracticeQuery directModeQuery(Database &db, const QString &bankCode, const QString &modeTag, const QDateTime &now)
{
    if (modeTag == QLatin1String(keys::practice::QiangHuaPage))
        return notebookQuery(bankCode);
    const QStringList parts = BuildPartFilter(db, bankCode);
    if (parts.isEmpty())
        return {};
    if (modeTag == QLatin1String(keys::practice::ZhiNengFuXiPage))
        return MemoryStates(db, bankCode).reviewQueueQuery(parts, now);
    return modeTag == QLatin1String(keys::practice::StudyPage) ? sequentialQuery(bankCode, parts) : randomQuery(bankCode, parts);
}

int questionCount(Database &db, const PracticeQuery &query)
{
    return db.count(QStringLiteral("SELECT COUNT(*) FROM (") + query.sql + QStringLiteral(") AS chosen"), query.values);
}

PracticeQuery startChapters(SettingsModel &settings, const QString &bankCode, const QVector<SelectionEntry> &ticked, bool random)
{
    const QString key = chapterKey(ticked);
    const QString section = QLatin1String(keys::practice::ZhangJiePage);
    const NamedKey chosen = keys::named(section, QLatin1String(keys::practice::ZhangJie));
    if (settings.text(chosen) != key || random) {
        settings.write(chosen, key);
        settings.write(keys::named(section, keys::practice::processKey(bankCode)), QStringLiteral("1"));
    }
    return chapterQuery(ticked, random);
}

PracticeQuery startTopics(Database &db, SettingsModel &settings, const QString &bankCode, const QVector<SelectionEntry> &ticked,
                          bool random)
{
    settings.write(keys::named(QLatin1String(keys::practice::ZhuanXiangPage), keys::practice::processKey(bankCode)), QStringLiteral("1"));
    return topicQuery(BuildPartFilter(db, bankCode), ticked, random);
}

QString chapterKey(const QVector<SelectionEntry> &ticked)
{
    QStringList parts;
    for (const SelectionEntry &e : ticked)
        parts << e.part;
    return parts.join(QLatin1Char('-'));
}

} // namespace practice_sets
