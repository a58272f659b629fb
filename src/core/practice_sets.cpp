#include "practice_sets.h"

#include "bank.h"
#include "question_repository.h"
#include "settings_model.h"

namespace practice_sets {

namespace {

QString withCount(const QString &name, int n)
{
    return name + QStringLiteral("(%1题)").arg(n);
}

} // namespace

PracticeSet sequentialSet(const QString &bankCode, const QStringList &parts)
{
    PracticeSet s;
    s.mode = PracticeSet::Mode::Sequential;
    s.bankCode = bankCode;
    s.parts = parts;
    return s;
}

PracticeSet randomSet(const QString &bankCode, const QStringList &parts)
{
    PracticeSet s = sequentialSet(bankCode, parts);
    s.mode = PracticeSet::Mode::Random;
    return s;
}

PracticeSet notebookSet(const QString &bankCode)
{
    PracticeSet s;
    s.mode = PracticeSet::Mode::Notebook;
    s.bankCode = bankCode;
    return s;
}

QVector<SelectionEntry> chapters(Database &db, const QString &bankCode)
{
    QVector<SelectionEntry> list;
    const QuestionRepository questions(db);
    for (const Chapter &c : questions.chapters(bankCode)) {
        SelectionEntry e;
        e.part = c.part;
        e.count = questions.countInParts({c.part});
        e.name = withCount(c.name, e.count);
        list << e;
    }
    return list;
}

TopicList topics(Database &db, const QString &bankCode)
{
    TopicList result;
    const QuestionRepository questions(db);
    const QStringList parts = questions.enabledParts(bankCode);
    if (parts.isEmpty())
        return result;
    auto add = [&](const QString &name, const TopicRef &topic) {
        const int n = questions.countInTopic(parts, topic);
        if (n > 0)
            result.entries << SelectionEntry{withCount(name, n), n, QString(), topic};
    };
    const QStringList fixed = QuestionRepository::fixedTopicNames();
    for (int i = 0; i < fixed.size(); ++i)
        add(fixed.at(i), TopicRef{i, QString()});
    for (const ConfiguredTopic &t : questions.configuredTopics()) {
        if (!questions.isTopicColumn(t.column)) {
            result.refusedColumns << t.column;
            continue;
        }
        add(t.name, TopicRef{-1, t.column});
    }
    return result;
}

PracticeSet chapterSet(const QString &bankCode, const QVector<SelectionEntry> &ticked, bool random)
{
    PracticeSet s;
    s.mode = PracticeSet::Mode::Chapters;
    s.bankCode = bankCode;
    for (const SelectionEntry &e : ticked)
        s.parts << e.part;
    s.random = random;
    return s;
}

PracticeSet topicSet(const QString &bankCode, const QStringList &parts, const QVector<SelectionEntry> &ticked, bool random)
{
    PracticeSet s;
    s.mode = PracticeSet::Mode::Topics;
    s.bankCode = bankCode;
    s.parts = parts;
    for (const SelectionEntry &e : ticked)
        s.topics << e.topic;
    s.random = random;
    return s;
}

PracticeSet directModeSet(Database &db, const QString &bankCode, const QString &modeTag, const QDateTime &now)
{
    if (modeTag == QLatin1String(keys::practice::QiangHuaPage))
        return notebookSet(bankCode);
    const QStringList parts = QuestionRepository(db).enabledParts(bankCode);
    if (parts.isEmpty())
        return {};
    if (modeTag == QLatin1String(keys::practice::ZhiNengFuXiPage)) {
        PracticeSet s = sequentialSet(bankCode, parts);
        s.mode = PracticeSet::Mode::Review;
        s.now = now;
        return s;
    }
    return modeTag == QLatin1String(keys::practice::StudyPage) ? sequentialSet(bankCode, parts) : randomSet(bankCode, parts);
}

int questionCount(Database &db, const PracticeSet &set)
{
    return QuestionRepository(db).countOf(set);
}

PracticeSet startChapters(SettingsModel &settings, const QString &bankCode, const QVector<SelectionEntry> &ticked, bool random)
{
    const QString key = chapterKey(ticked);
    const QString section = QLatin1String(keys::practice::ZhangJiePage);
    const NamedKey chosen = keys::named(section, QLatin1String(keys::practice::ZhangJie));
    if (settings.text(chosen) != key || random) {
        settings.write(chosen, key);
        settings.write(keys::named(section, keys::practice::processKey(bankCode)), QStringLiteral("1"));
    }
    return chapterSet(bankCode, ticked, random);
}

PracticeSet startTopics(Database &db, SettingsModel &settings, const QString &bankCode, const QVector<SelectionEntry> &ticked,
                        bool random)
{
    settings.write(keys::named(QLatin1String(keys::practice::ZhuanXiangPage), keys::practice::processKey(bankCode)), QStringLiteral("1"));
    return topicSet(bankCode, QuestionRepository(db).enabledParts(bankCode), ticked, random);
}

QString chapterKey(const QVector<SelectionEntry> &ticked)
{
    QStringList parts;
    for (const SelectionEntry &e : ticked)
        parts << e.part;
    return parts.join(QLatin1Char('-'));
}

} // namespace practice_sets
