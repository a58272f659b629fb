#pragma once

#include "record_owner.h"

#include <QString>

class Database;

// How often a bank was entered (table Account). All SQL on Account lives here.
class BankVisits
{
public:
    BankVisits(Database &db, QString bankCode);

    // Counts a visit; returns the count as text, or empty when the bank has no Account row.
    // Throws DatabaseError.
    QString count();

private:
    Database &m_db;
    RecordOwner m_owner;
};
