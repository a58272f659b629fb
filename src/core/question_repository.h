#pragma once

#include "practice_set.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class Database;

// One question as the windows show it: text unscrambled, options in the order asked for.
struct Question
{
    int testId = 0;
    QString testName;     // the number shown to the learner
    QString type;         // "判断题", "选择题" or "多选题"
    QString content;      // stem, and for choice questions "#A.…#B.…#C.…#D.…"
    QString key;          // after re-lettering
    QString notes;
    QString picture;
    QString part;
    QString error;        // not empty: the stored text could not be read

    bool isReadable() const { return error.isEmpty(); }
    QString stem() const;
    // The four option lines ("A.…"); empty for true/false questions.
    QStringList options() const;
};

// A chapter of a bank: its Part value and name (Config).
struct Chapter
{
    QString part;
    QString name;
};

// A topic configured in ZhuanXiangConfig: its ZhuanXiang column and name, in list order.
struct ConfiguredTopic
{
    QString column;
    QString name;
};

// A question row as stored (TEST or DuoXuan): the text still scrambled.
struct StoredQuestion
{
    qint64 testId = 0;
    QString type;
    QString content;
    QString key;
    QString picture;
};

// The questions and their parts: TEST, DuoXuan, Config, ZhuanXiang and ZhuanXiangConfig. All
// SQL on them lives here, and the turning of a practice set into its statement.
class QuestionRepository
{
public:
    // The text key is needed only to read questions for display.
    explicit QuestionRepository(Database &db, QByteArray textKey = {});

    // ---- parts ----
    // The bank's chapters Config enables, ordered by chapter name; none for an unknown code
    // (only a known code is used as a column name). Throws DatabaseError.
    QVector<Chapter> chapters(const QString &bankCode) const;
    // Their Part values, in the order Config holds them.
    QStringList enabledParts(const QString &bankCode) const;
    // TEST rows in the parts.
    int countInParts(const QStringList &parts) const;
    // The chapter name of a part; empty when Config has none.
    QString chapterName(const QString &part) const;
    // The local-regulation chapter of an area: its name and count, enabled for the banks that
    // count local questions when it holds any. Only a row that differs is written.
    void setLocalChapter(const QString &areaName, int questionCount);

    // ---- topics ----
    // The fixed topics' names, in list order (TopicRef::fixed indexes them).
    static QStringList fixedTopicNames();
    QVector<ConfiguredTopic> configuredTopics() const;
    // A column name from ZhuanXiangConfig: a plain identifier that ZhuanXiang really has.
    bool isTopicColumn(const QString &column) const;
    // TEST rows in the parts that belong to the topic.
    int countInTopic(const QStringList &parts, const TopicRef &topic) const;

    // ---- practice sets ----
    // The TestIds of the set, in the order to study; none for an empty set. Throws DatabaseError.
    QList<int> idsOf(const PracticeSet &set) const;
    // How many questions the set holds.
    int countOf(const PracticeSet &set) const;

    // ---- exam papers ----
    // The questions an exam block draws from, by TestId: TEST rows of `type`, or DuoXuan for
    // "多选题"; with each question's part.
    void pool(const QString &type, const QStringList &parts, QVariantList *ids, QStringList *partOfEach) const;
    // The stored rows of these TestIds, in any order.
    QVector<StoredQuestion> storedQuestions(bool multipleChoiceTable, const QVariantList &ids) const;

    // The question with its options rearranged by `optionOrder` (a permutation of "1234";
    // empty keeps the stored order). A TestId that does not exist gives a question whose
    // error says so. Throws DatabaseError.
    Question byTestId(int testId, const QString &optionOrder = QString()) const;
    // A multiple-choice question of the subject-4 exam table.
    Question multipleChoiceByTestId(int testId, const QString &optionOrder = QString()) const;

private:
    QVector<Chapter> enabledChapters(const QString &bankCode) const;
    PracticeQuery statementOf(const PracticeSet &set) const;
    Question read(const QString &table, int testId, const QString &optionOrder) const;

    Database &m_db;
    QByteArray m_key;
};
