#pragma once

#include <QString>
#include <QVariantList>

// Whose records a statement touches: today the bank, whose code a record table keeps in one
// column (UserName; Score keeps it in Part). Every statement on a learner's records takes its
// condition and values from here, so a further owner column is added in this one place.
class RecordOwner
{
public:
    explicit RecordOwner(QString bankCode, QString bankColumn = QStringLiteral("UserName"))
        : m_bank(std::move(bankCode))
        , m_column(std::move(bankColumn))
    {
    }

    // The condition on `table` (a name or alias); bind values() for it.
    QString where(const QString &table) const { return table + QLatin1Char('.') + m_column + QStringLiteral(" = ?"); }
    // The owner columns of an INSERT and their placeholders, in values() order.
    QString columns() const { return m_column; }
    QString placeholders() const { return QStringLiteral("?"); }
    QVariantList values() const { return {m_bank}; }

    const QString &bankCode() const { return m_bank; }

private:
    QString m_bank;
    QString m_column;
};
