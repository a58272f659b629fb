#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// A topic of the topic list: one of the fixed topics, or a column of ZhuanXiang named in
// ZhuanXiangConfig.
struct TopicRef
{
    int fixed = -1;    // index into the fixed topics; -1: a configured column
    QString column;    // the ZhuanXiang column; used only after it was found in the table

    bool operator==(const TopicRef &) const = default;
};

// What a study mode asks to practise. The windows pass this description; the questions area
// turns it into its statement.
struct PracticeSet
{
    enum class Mode {
        None,            // nothing to practise
        Sequential,      // the bank's records in the enabled parts, by TestId
        Random,          // the same rows in a fresh random order
        Notebook,        // the bank's notebook
        Review,          // "智能复习": recall fallen below 90 % at `now`, then the never answered
        Chapters,        // the ticked chapters (`parts`), the bank's order or random
        Topics,          // the ticked topics within `parts`, the bank's order or random
        UnansweredFirst, // the whole bank, questions without a stored answer first
        Listed,          // exactly `testIds`, in that order
    };

    Mode mode = Mode::None;
    QString bankCode;
    QStringList parts;         // the enabled parts, or the ticked chapters
    QVector<TopicRef> topics;  // Topics: a question in any of them belongs to the set
    bool random = false;       // Chapters, Topics: random order
    QDateTime now;             // Review: the moment recall is judged at
    QList<int> testIds;        // Listed

    bool isEmpty() const { return mode == Mode::None; }
    bool operator==(const PracticeSet &) const = default;
};

// A statement with its bound values that selects TestId (first column) in the order to study.
// Made and run only by the data-access classes.
struct PracticeQuery
{
    QString sql;
    QVariantList values;
    bool isEmpty() const { return sql.isEmpty(); }
};
