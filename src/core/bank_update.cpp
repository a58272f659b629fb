#include "bank_update.h"

#include "bank.h"
#include "database.h"
#include "schema.h"
#include "sql_dialect.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace bank_update {

namespace {

const QString LocalArea = QStringLiteral("地方");

QString bankColumns()
{
    QStringList cols;
    for (const BankInfo &b : allBanks())
        cols << QLatin1String(b.code);
    return cols.join(QStringLiteral(", "));
}

QStringList columnsOf(Database &db, const QString &table)
{
    QStringList cols;
    QSqlQuery q = db.exec(QStringLiteral("PRAGMA main.table_info(%1)").arg(table));
    while (q.next())
        cols << QLatin1Char('[') + q.value(1).toString() + QLatin1Char(']');
    return cols;
}

// Undoes ATTACH however the update ends.
struct Attached
{
    Database &db;
    ~Attached()
    {
        try {
            db.exec(QStringLiteral("DETACH DATABASE shipped"));
        } catch (const DatabaseError &) {
        }
    }
};

} // namespace

int bankVersion(Database &db, const QString &schemaName)
{
    if (db.isServer()) {
        if (!sql_dialect::tableExists(db, QStringLiteral("BankVersion")))
            return 0;
        return db.scalar(QStringLiteral("SELECT COALESCE(MAX(Version), 0) FROM BankVersion")).toInt();
    }
    // The schema name is ours ("main" or the attached "shipped"), never outside text.
    if (db.count(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'table' AND name = 'BankVersion'").arg(schemaName)) == 0)
        return 0;
    return db.scalar(QStringLiteral("SELECT IFNULL(MAX(Version), 0) FROM %1.BankVersion").arg(schemaName)).toInt();
}

void setBankVersion(Database &db, int version)
{
    db.exec(QStringLiteral("DELETE FROM BankVersion"));
    db.exec(QStringLiteral("INSERT INTO BankVersion (Version) VALUES (?)"), {version});
}

void replaceQuestions(Database &db, const QStringList &topicFields, const std::function<void()> &fill)
{
    // The local-regulation row is set by the program from the learner's province; keep it.
    QVariantList localRow;
    QSqlQuery old = db.exec(QStringLiteral("SELECT Part, PartName, PartNumber, %1 FROM Config WHERE AreaName = ?").arg(bankColumns()),
                            {LocalArea});
    if (old.next())
        for (int i = 0; i < 3 + allBanks().size(); ++i)
            localRow << old.value(i);
    old.finish();
    for (const char *table : {"TEST", "DuoXuan", "Config", "ZhuanXiangConfig", "ZhuanXiang", "BankVersion"})
        db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(sql_dialect::ownTable(db.dialect(), QLatin1String(table))));
    schema::createQuestionTables(db, topicFields);
    fill();
    if (!localRow.isEmpty()) {
        localRow << LocalArea;
        db.exec(QStringLiteral("UPDATE Config SET Part = ?, PartName = ?, PartNumber = ?, C1C2C3C4 = ?, A1A3B1 = ?, "
                               "A2B2 = ?, DEF = ?, HF = ?, WM = ? WHERE AreaName = ?"),
                localRow);
    }
    db.exec(QStringLiteral("DELETE FROM Exercise WHERE TestId NOT IN (SELECT TestId FROM TEST)"));
    db.exec(QStringLiteral("DELETE FROM NoteBook WHERE TestId NOT IN (SELECT TestId FROM TEST)"));
    db.exec(QStringLiteral("UPDATE Exercise SET part = (SELECT Part FROM TEST WHERE TEST.TestId = Exercise.TestId)"));
    for (const BankInfo &b : allBanks()) {
        const QString code = QLatin1String(b.code);
        if (db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE UserName = ?"), {code}) == 0)
            continue;
        const QStringList parts = BuildBankPartFilter(db, code);
        if (parts.isEmpty())
            continue;
        QVariantList values{code};
        for (const QString &p : parts)
            values << p;
        values << code;
        db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, ? FROM TEST WHERE ")
                    + inClause(QStringLiteral("Part"), parts.size())
                    + QStringLiteral(" AND TestId NOT IN (SELECT TestId FROM Exercise WHERE UserName = ?) ORDER BY ID"),
                values);
    }
    for (const BankInfo &b : allBanks())
        db.exec(QStringLiteral("INSERT INTO Account (UserName, Times) SELECT ?, 0 WHERE NOT EXISTS "
                               "(SELECT 1 FROM Account WHERE UserName = ?)"),
                {QLatin1String(b.code), QLatin1String(b.code)});
}

int updateFromShipped(Database &db, const QString &shippedPath)
{
    // A school's server gets its questions from qbank update --server, not from each seat.
    if (db.isServer() || !QFileInfo(shippedPath).isFile())
        return 0;
    // SQLite cannot attach inside a transaction; the path is a bound value.
    db.exec(QStringLiteral("ATTACH DATABASE ? AS shipped"), {shippedPath});
    Attached attached{db};
    const int shippedVersion = bankVersion(db, QStringLiteral("shipped"));
    if (shippedVersion <= bankVersion(db))
        return 0;
    QStringList fields;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ZiDuan FROM shipped.ZhuanXiangConfig ORDER BY rowid"));
    while (q.next())
        fields << q.value(0).toString();
    q.finish();
    db.transaction([&] {
        replaceQuestions(db, fields, [&] {
            for (const char *name : {"TEST", "DuoXuan", "Config", "ZhuanXiangConfig", "ZhuanXiang", "BankVersion"}) {
                const QString table = QLatin1String(name);
                // Column names come from our own new table; createQuestionTables checked the topic fields.
                const QString cols = columnsOf(db, table).join(QStringLiteral(", "));
                db.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM shipped.%1").arg(table, cols));
            }
        });
    });
    return shippedVersion;
}

QString updatedNotice(int version)
{
    return QStringLiteral("题库已更新到新版本（第 %1 版），新题已加入。您的做题记录、错题本和考试成绩都已保留。").arg(version);
}

} // namespace bank_update
