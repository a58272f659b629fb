#pragma once

#include "question_repository.h"

#include <QObject>
#include <QString>

// When the practice and exam windows read aloud, and what: the question when it is shown, the
// result of an answer, the question again or its explanation on request; silence when the
// learner moves on. The window tells it what happens and hands what it asks for to the
// speech service.
class ReadAloud : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The "朗读" switch: on reads the shown question at once, off stops reading.
    void setOn(bool on);
    bool isOn() const { return m_on; }

    // A question is shown; in the exam with its number on the paper (0: none). The same question
    // shown again (a redraw) is not read again.
    void show(const Question &q, int number = 0);
    // Nothing is shown (an empty set, the window closes): reading stops.
    void clear();
    // The shown question was answered.
    void answered(bool right);
    // The repeat key and the explanation key: read on request, whether the switch is on or not.
    void repeat();
    void readExplanation();

    bool hasQuestion() const { return m_question.testId != 0; }
    const Question &question() const { return m_question; }

private:
    QString questionText() const;

public:
signals:
    void sayRequested(const QString &text);
    void stopRequested();

private:
    bool m_on = false;
    Question m_question;
    // The text of the shown question as it was last shown: a redraw of the same question
    // does not start reading it again.
    QString m_shownContent;
    int m_number = 0;
};
