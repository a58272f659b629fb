#include "bank_visits.h"

#include "database.h"

namespace {
const QString Table = QStringLiteral("Account");
} // namespace

BankVisits::BankVisits(Database &db, QString bankCode)
    : m_db(db)
    , m_owner(std::move(bankCode))
{
}

QString BankVisits::count()
{
    m_db.exec(QStringLiteral("UPDATE Account SET Times = Times + 1 WHERE ") + m_owner.where(Table), m_owner.values());
    const QVariant times = m_db.scalar(QStringLiteral("SELECT Times FROM Account WHERE ") + m_owner.where(Table), m_owner.values());
    return times.isValid() ? times.toString() : QString();
}
