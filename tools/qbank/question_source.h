#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The question-bank sources under content/: parts, special topics and questions.

struct PartSource
{
    QString part;   // TEST.Part value; empty for the local-regulation row
    QString name;   // Config.PartName
    QString area;   // "地方" for the local-regulation row
    QStringList banks;
};

struct TopicSource
{
    int id = 0;
    QString field;  // ZhuanXiang column
    QString name;   // shown to the learner
};

struct QuestionSource
{
    qint64 id = 0;
    QString type;
    QString part;
    QString stem;
    QStringList options;
    QString key;
    QString notes;
    QString picture;
    QStringList topics;
    QString file;   // where it was read from, for messages

    bool isChoice() const;
    // The stored content before scrambling: stem, then "#A." option … "#D." option.
    QString content() const;
};

struct ContentSet
{
    QList<PartSource> parts;
    QList<TopicSource> topics;
    QList<QuestionSource> questions;
};

inline const QString JudgeType = QStringLiteral("判断题");
inline const QString ChoiceType = QStringLiteral("选择题");
inline const QString MultiType = QStringLiteral("多选题");
inline const QString LocalAreaName = QStringLiteral("地方");

// Reads parts.json, topics.json and questions/*.json. Problems that stop reading (bad JSON,
// missing members) go to errors; returns false when there were any.
bool loadContent(const QString &dir, ContentSet *out, QStringList *errors);

// Everything in the sources that would break the program, one message per problem, each
// naming the question. `imageDir` is where picture files are looked for (empty: not checked).
QStringList checkContent(const ContentSet &content, const QString &imageDir);

// Writes the sources as JSON files (parts.json, topics.json, questions/bank.json).
bool saveContent(const ContentSet &content, const QString &dir, QString *error);

// A bank of n generated questions (for measurements and tests).
ContentSet generateContent(int n);
