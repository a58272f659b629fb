#pragma once

#include "practice_set.h"
#include "record_owner.h"

#include <QList>
#include <QString>

class Database;

// A bank's wrong-question notebook (table NoteBook): each question at most once. All SQL on
// NoteBook lives here.
class Notebook
{
public:
    Notebook(Database &db, QString bankCode);

    // Enters the question: any old entry is deleted first, both in one transaction.
    // Throws DatabaseError.
    void add(int testId);
    // Enters each question the notebook does not hold yet, in one transaction.
    void addMissing(const QList<qint64> &testIds);
    void remove(int testId);
    void clear();
    // Empties the notebooks of every bank (the start-up option that clears them).
    static void clearAll(Database &db);
    bool contains(qint64 testId) const;
    int count() const;
    // The notebook's questions.
    PracticeQuery questionsQuery() const;

private:
    void insert(qint64 testId);

    Database &m_db;
    RecordOwner m_owner;
};
