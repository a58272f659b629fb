#pragma once

#include "practice_set.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class Database;
class SettingsModel;

// The question sets the study modes hand to a practice, and the chapter and topic lists the
// learner picks from. The sets are descriptions; QuestionRepository turns them into statements.
namespace practice_sets {

// The sets of the direct mode buttons. Random order: a fresh order of the same rows each time.
PracticeSet sequentialSet(const QString &bankCode, const QStringList &parts);
PracticeSet randomSet(const QString &bankCode, const QStringList &parts);
PracticeSet notebookSet(const QString &bankCode);

// One entry of the chapter or topic list.
struct SelectionEntry
{
    QString name;        // shown: name and "(n题)"
    int count = 0;
    QString part;        // chapters: the Part value
    TopicRef topic;      // topics: which topic
};

struct TopicList
{
    QVector<SelectionEntry> entries;
    QStringList refusedColumns;   // configured topics skipped: their column is not a ZhuanXiang column
};

// The bank's chapters with their question counts, ordered by chapter name.
QVector<SelectionEntry> chapters(Database &db, const QString &bankCode);
// The eight fixed topics and the configured ones that hold questions of the bank.
TopicList topics(Database &db, const QString &bankCode);

// The set of the ticked chapters or topics (in list order).
PracticeSet chapterSet(const QString &bankCode, const QVector<SelectionEntry> &ticked, bool random);
PracticeSet topicSet(const QString &bankCode, const QStringList &parts, const QVector<SelectionEntry> &ticked, bool random);

// The set of a direct mode ("StudyPage", "SuiJiPage", "QiangHuaPage" or "ZhiNengFuXiPage", the
// review queue at `now`); empty when the bank enables no part. Throws DatabaseError.
PracticeSet directModeSet(Database &db, const QString &bankCode, const QString &modeTag, const QDateTime &now = {});
// How many questions the set holds. Throws DatabaseError.
int questionCount(Database &db, const PracticeSet &set);

// Starting from the chapter list: the ticked chapters' set. The same chapters in order again
// resume where the last practice stopped; other chapters, or random order, start at 1.
PracticeSet startChapters(SettingsModel &settings, const QString &bankCode, const QVector<SelectionEntry> &ticked, bool random);
// Starting from the topic list: the ticked topics within the bank's parts, always from 1.
PracticeSet startTopics(Database &db, SettingsModel &settings, const QString &bankCode,
                          const QVector<SelectionEntry> &ticked, bool random);

// The key that remembers a chapter selection: the part values joined by "-".
QString chapterKey(const QVector<SelectionEntry> &ticked);

} // namespace practice_sets
