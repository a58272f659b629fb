#include "bank_builder.h"

#include "bank.h"
#include "bank_update.h"
#include "database.h"
#include "gbk.h"
#include "media_files.h"
#include "schema.h"
#include "scramble.h"
#include "sql_dialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>

namespace bank_builder {

namespace {

QStringList topicFields(const ContentSet &content)
{
    QStringList fields;
    for (const TopicSource &t : content.topics)
        fields << t.field;
    return fields;
}

// The build refuses what it cannot store, whoever calls it; picture files are the caller's.
bool refuseProblems(const ContentSet &content, QString *error)
{
    const QStringList problems = checkQuestions(content, QString());
    if (problems.isEmpty())
        return false;
    *error = problems.join(QLatin1Char('\n'));
    return true;
}

// A text as it is stored, proven to read back as the text; a question is never stored
// without its text.
QString storedText(const QString &text, const QByteArray &textKey, qint64 id, const char *what)
{
    const QString stored = scrambleForStorage(text, textKey);
    QString why;
    if (!text.isEmpty() && (stored.isEmpty() || unscrambleToText(stored, textKey, &why) != text))
        throw DatabaseError(QStringLiteral("question %1: the %2 cannot be stored as written%3")
                                .arg(id)
                                .arg(QLatin1String(what), why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')));
    return stored;
}

QVariant nullIfEmpty(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

QString bankColumns()
{
    QStringList cols;
    for (const BankInfo &b : allBanks())
        cols << QLatin1String(b.code);
    return cols.join(QStringLiteral(", "));
}

} // namespace

QString scrambleForStorage(const QString &text, const QByteArray &textKey)
{
    if (text.isEmpty())
        return QString();
    const QByteArray bytes = gbk::encode(text);
    const quint8 seed = static_cast<quint8>(qChecksum(QByteArrayView(bytes)) & 0xFF);
    return QString::fromLatin1(ScrambleText(bytes, textKey, seed));
}

void writeQuestionTables(Database &db, const ContentSet &content, const QByteArray &textKey)
{
    QHash<QString, int> partCounts;
    int row = 0;
    for (const QuestionSource &q : content.questions) {
        ++row;
        partCounts[q.part] += 1;
        const QString stored = storedText(q.content(), textKey, q.id, "text");
        db.exec(QStringLiteral("INSERT INTO TEST (ID, TestId, TestName, TestType, TestContent, [Key], Picture, Part, Notes) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {row, q.id, QString::number(row), q.type, stored, q.key, nullIfEmpty(q.picture), q.part,
                 storedText(q.notes, textKey, q.id, "explanation")});
        if (q.type == MultiType)
            db.exec(QStringLiteral("INSERT INTO DuoXuan (TestId, TestType, TestContent, [Key], Picture, Part) VALUES (?, ?, ?, ?, ?, ?)"),
                    {q.id, q.type, stored, q.key, nullIfEmpty(q.picture), q.part});
    }
    for (const PartSource &p : content.parts) {
        QVariantList values{p.area == LocalAreaName ? QVariant(p.part) : QVariant(p.part), p.name,
                            p.area == LocalAreaName ? 0 : partCounts.value(p.part), p.area};
        for (const BankInfo &b : allBanks())
            values << (p.banks.contains(QLatin1String(b.code)) ? 1 : 0);
        db.exec(QStringLiteral("INSERT INTO Config (Part, PartName, PartNumber, AreaName, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(bankColumns()),
                values);
    }
    const QStringList fields = topicFields(content);
    for (const TopicSource &t : content.topics)
        db.exec(QStringLiteral("INSERT INTO ZhuanXiangConfig (id, ZiDuan, MingCheng) VALUES (?, ?, ?)"), {t.id, t.field, t.name});
    if (!fields.isEmpty()) {
        QString sql = QStringLiteral("INSERT INTO ZhuanXiang (TestId, %1) VALUES (?").arg(fields.join(QStringLiteral(", ")));
        for (qsizetype i = 0; i < fields.size(); ++i)
            sql += QStringLiteral(", ?");
        sql += QLatin1Char(')');
        for (const QuestionSource &q : content.questions) {
            if (q.topics.isEmpty())
                continue;
            QVariantList values{q.id};
            for (const QString &f : fields)
                values << (q.topics.contains(f) ? QVariant(QStringLiteral("1")) : QVariant(QMetaType(QMetaType::QString)));
            db.exec(sql, values);
        }
    }
}

bool build(const ContentSet &content, const QString &outPath, const QByteArray &textKey, QString *error)
{
    if (refuseProblems(content, error))
        return false;
    const QString tmp = outPath + QStringLiteral(".building");
    QFile::remove(tmp);
    {
        Database db;
        if (!db.create(tmp)) {
            *error = db.lastError();
            return false;
        }
        try {
            db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            db.transaction([&] {
                schema::create(db, topicFields(content));
                writeQuestionTables(db, content, textKey);
                bank_update::setBankVersion(db, content.version);
                for (const BankInfo &b : allBanks())
                    db.exec(QStringLiteral("INSERT INTO Account (UserName, Times) VALUES (?, 0)"), {QLatin1String(b.code)});
            });
            db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        } catch (const DatabaseError &e) {
            *error = e.message();
            db.close();
            QFile::remove(tmp);
            return false;
        }
        db.close();
    }
    QFile::remove(outPath);
    if (!QFile::rename(tmp, outPath)) {
        *error = QStringLiteral("%1: cannot be written").arg(outPath);
        QFile::remove(tmp);
        return false;
    }
    return true;
}

namespace {
bool replaceIn(Database &db, const ContentSet &content, const QByteArray &textKey, QString *error)
{
    try {
        db.transaction([&] {
            // Two updates of one server run one after the other.
            sql_dialect::lockSchema(db);
            bank_update::replaceQuestions(db, topicFields(content), [&] {
                writeQuestionTables(db, content, textKey);
                bank_update::setBankVersion(db, content.version);
            });
        });
    } catch (const DatabaseError &e) {
        *error = e.message();
        return false;
    }
    return true;
}
} // namespace

bool update(const ContentSet &content, const QString &dbPath, const QByteArray &textKey, QString *error)
{
    if (refuseProblems(content, error))
        return false;
    Database db;
    if (!db.open(dbPath, Edition::Standard)) {
        *error = db.lastError();
        return false;
    }
    return replaceIn(db, content, textKey, error);
}

bool updateServer(const ContentSet &content, const QString &service, const QByteArray &textKey, QString *error)
{
    if (refuseProblems(content, error))
        return false;
    Database db;
    if (!db.openServer(service, true)) {
        *error = db.lastError();
        return false;
    }
    return replaceIn(db, content, textKey, error);
}

bool exportContent(const QString &dbPath, const QByteArray &textKey, ContentSet *out, QString *error)
{
    *out = ContentSet();
    Database db;
    // Reading only: a bank on a read-only medium can be exported, and nothing is upgraded.
    if (!db.open(dbPath, Edition::Workstation, Database::Access::ReadOnly)) {
        *error = db.lastError();
        return false;
    }
    auto unscramble = [&](const QString &stored, qint64 id) {
        if (stored.isEmpty())
            return QString();
        QString why;
        const QString text = unscrambleToText(stored, textKey, &why);
        if (!why.isEmpty())
            throw DatabaseError(QStringLiteral("question %1: %2").arg(id).arg(why));
        return text;
    };
    try {
        out->version = bank_update::bankVersion(db);
        QSqlQuery q = db.exec(QStringLiteral("SELECT Part, PartName, AreaName, %1 FROM Config ORDER BY rowid").arg(bankColumns()));
        while (q.next()) {
            PartSource p;
            p.area = q.value(2).toString();
            const bool local = p.area == LocalAreaName;
            p.part = local ? QString() : q.value(0).toString();
            p.name = local ? QStringLiteral("地方性法规") : q.value(1).toString();
            for (int i = 0; i < allBanks().size(); ++i)
                if (!local && q.value(3 + i).toInt() != 0)
                    p.banks << QLatin1String(allBanks().at(i).code);
            out->parts.append(p);
        }
        q = db.exec(QStringLiteral("SELECT id, ZiDuan, MingCheng FROM ZhuanXiangConfig ORDER BY id"));
        while (q.next())
            out->topics.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
        QHash<qint64, QStringList> topicsOf;
        for (const TopicSource &t : std::as_const(out->topics)) {
            if (!schema::isValidFieldName(t.field))
                throw DatabaseError(QStringLiteral("invalid topic field %1").arg(t.field));
            q = db.exec(QStringLiteral("SELECT TestId FROM ZhuanXiang WHERE %1 = '1'").arg(t.field));
            while (q.next())
                topicsOf[q.value(0).toLongLong()] << t.field;
        }
        q = db.exec(QStringLiteral("SELECT TestId, TestType, TestContent, [Key], Picture, Part, Notes FROM TEST ORDER BY ID"));
        while (q.next()) {
            QuestionSource s;
            s.id = q.value(0).toLongLong();
            s.type = q.value(1).toString();
            const QStringList pieces = unscramble(q.value(2).toString(), s.id).split(QLatin1Char('#'));
            s.stem = pieces.value(0);
            for (qsizetype i = 1; i < pieces.size(); ++i)
                s.options << pieces.at(i).mid(2); // drop "A." …
            s.key = q.value(3).toString().trimmed();
            s.picture = q.value(4).toString();
            s.part = q.value(5).toString();
            s.notes = unscramble(q.value(6).toString(), s.id);
            s.topics = topicsOf.value(s.id);
            s.file = QStringLiteral("bank.json");
            out->questions.append(s);
        }
    } catch (const DatabaseError &e) {
        *error = e.message();
        return false;
    }
    return true;
}

bool exportBank(const QString &dbPath, const QByteArray &textKey, const QString &outDir, ContentSet *exported, QString *error,
                const QString &pictureFolder)
{
    if (!exportContent(dbPath, textKey, exported, error) || !saveContent(*exported, outDir, error))
        return false;
    const QString programFolder = pictureFolder.isEmpty() ? QFileInfo(dbPath).absolutePath() : pictureFolder;
    const QDir imageOut(QDir(outDir).filePath(QStringLiteral("image")));
    QSet<QString> names;
    for (const QuestionSource &q : std::as_const(exported->questions))
        if (!q.picture.isEmpty())
            names.insert(q.picture);
    if (!names.isEmpty() && !imageOut.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("%1: cannot create the folder").arg(imageOut.path());
        return false;
    }
    QStringList missing;
    QStringList sorted = names.values();
    sorted.sort();
    for (const QString &name : std::as_const(sorted)) {
        // Only files inside image/ are read, whatever a name in the database says.
        const QString from = media_files::questionPicture(programFolder, name);
        if (from.isEmpty()) {
            missing << name;
            continue;
        }
        const QString to = imageOut.filePath(name);
        QFile::remove(to);
        if (!QFile::copy(from, to)) {
            *error = QStringLiteral("%1: cannot be written").arg(to);
            return false;
        }
    }
    if (!missing.isEmpty()) {
        *error = QStringLiteral("%1 picture(s) used by the bank are not in %2: %3")
                     .arg(missing.size())
                     .arg(QDir(programFolder).filePath(QStringLiteral("image")), missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

bool writeConfigIni(const QString &templatePath, const QString &outPath, QString *error)
{
    QFile in(templatePath);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read").arg(templatePath);
        return false;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    bool ok = false;
    const QByteArray bytes = gbk::encode(text, &ok);
    if (!ok) {
        *error = QStringLiteral("%1: text not encodable in GBK").arg(templatePath);
        return false;
    }
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = QStringLiteral("%1: cannot be written").arg(outPath);
        return false;
    }
    return true;
}

} // namespace bank_builder
