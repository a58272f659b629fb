#include "notebook.h"

#include "database.h"

namespace {
const QString Table = QStringLiteral("NoteBook");
} // namespace

Notebook::Notebook(Database &db, QString bankCode)
    : m_db(db)
    , m_owner(std::move(bankCode))
{
}

void Notebook::insert(qint64 testId)
{
    m_db.exec(QStringLiteral("INSERT INTO NoteBook (TestId, ") + m_owner.columns() + QStringLiteral(") VALUES (?, ")
                  + m_owner.placeholders() + QLatin1Char(')'),
              QVariantList{testId} + m_owner.values());
}

void Notebook::add(int testId)
{
    m_db.transaction([&] {
        remove(testId);
        insert(testId);
    });
}

void Notebook::addMissing(const QList<qint64> &testIds)
{
    if (testIds.isEmpty())
        return;
    m_db.transaction([&] {
        for (qint64 id : testIds)
            if (!contains(id))
                insert(id);
    });
}

void Notebook::remove(int testId)
{
    m_db.exec(QStringLiteral("DELETE FROM NoteBook WHERE TestId = ? AND ") + m_owner.where(Table),
              QVariantList{testId} + m_owner.values());
}

void Notebook::clear()
{
    m_db.exec(QStringLiteral("DELETE FROM NoteBook WHERE ") + m_owner.where(Table), m_owner.values());
}

void Notebook::clearAll(Database &db)
{
    db.exec(QStringLiteral("DELETE FROM NoteBook"));
}

bool Notebook::contains(qint64 testId) const
{
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE TestId = ? AND ") + m_owner.where(Table),
                      QVariantList{testId} + m_owner.values())
        > 0;
}

int Notebook::count() const
{
    return m_db.count(QStringLiteral("SELECT COUNT(*) FROM NoteBook WHERE ") + m_owner.where(Table), m_owner.values());
}

PracticeQuery Notebook::questionsQuery() const
{
    return {QStringLiteral("SELECT TEST.TestId FROM TEST JOIN NoteBook ON TEST.TestId = NoteBook.TestId WHERE ")
                + m_owner.where(Table) + QStringLiteral(" ORDER BY TEST.TestId"),
            m_owner.values()};
}
