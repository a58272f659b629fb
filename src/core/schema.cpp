#include "schema.h"

#include "database.h"

#include <QRegularExpression>
#include <QSet>

#include <iterator>

namespace schema {

namespace {

void setVersion(Database &db, int version)
{
    // A pragma takes no bound value; the number is ours.
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// 1 -> 2: duplicate practice records made the bank's progress count a question twice, and a
// doubled notebook entry showed a question twice in drill. Of duplicate Exercise rows the
// answered one is kept (the latest, when several were answered); of NoteBook rows one.
// Unique indexes then keep it so.
void toVersion2(Database &db)
{
    db.exec(QStringLiteral(
        "DELETE FROM Exercise WHERE EXISTS (SELECT 1 FROM Exercise AS other "
        "WHERE other.UserName = Exercise.UserName AND other.TestId = Exercise.TestId AND other.rowid <> Exercise.rowid "
        "AND ((IFNULL(other.Done, 0) <> 0) > (IFNULL(Exercise.Done, 0) <> 0) "
        "OR ((IFNULL(other.Done, 0) <> 0) = (IFNULL(Exercise.Done, 0) <> 0) AND other.rowid > Exercise.rowid)))"));
    db.exec(QStringLiteral("DELETE FROM NoteBook WHERE rowid NOT IN (SELECT MIN(rowid) FROM NoteBook GROUP BY UserName, TestId)"));
    db.exec(QStringLiteral("DROP INDEX IF EXISTS idx_exercise_bank"));
    db.exec(QStringLiteral("DROP INDEX IF EXISTS idx_notebook_bank"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_exercise_bank ON Exercise (UserName, TestId)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_notebook_bank ON NoteBook (UserName, TestId)"));
}

// Memory: one row per bank and answered question. LastReview in milliseconds since 1970 (UTC);
// FirstRight: the first answer ever given was right (the chapter's first-sight accuracy);
// RecallSum: the model's recall just before each later answer, summed (its own track record).
void createMemoryTable(Database &db)
{
    db.exec(QStringLiteral(
        "CREATE TABLE Memory (TestId INTEGER NOT NULL, UserName TEXT NOT NULL, Stability REAL NOT NULL, "
        "Difficulty REAL NOT NULL, LastReview INTEGER NOT NULL, Reps INTEGER NOT NULL DEFAULT 0, "
        "Lapses INTEGER NOT NULL DEFAULT 0, FirstRight INTEGER NOT NULL DEFAULT 0, RecallSum REAL NOT NULL DEFAULT 0)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_memory_bank ON Memory (UserName, TestId)"));
}

// 2 -> 3: the memory table, empty; every other table stays as it is.
void toVersion3(Database &db)
{
    createMemoryTable(db);
}

// RecallTally: per bank and recall class (memory_states: days since a question's last answer by
// the answers it had), the answers given, the right ones and the model's recall before them summed.
void createRecallTallyTable(Database &db)
{
    db.exec(QStringLiteral(
        "CREATE TABLE RecallTally (UserName TEXT NOT NULL, RecallClass INTEGER NOT NULL, Answers INTEGER NOT NULL DEFAULT 0, "
        "RightAnswers INTEGER NOT NULL DEFAULT 0, Predicted REAL NOT NULL DEFAULT 0)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_recalltally_bank ON RecallTally (UserName, RecallClass)"));
}

// 3 -> 4: the tally, empty (the chance of passing leans on the whole record until it fills).
void toVersion4(Database &db)
{
    createRecallTallyTable(db);
}

// steps[i] brings version i + 1 to version i + 2.
using Step = void (*)(Database &);
constexpr Step steps[] = {toVersion2, toVersion3, toVersion4};
static_assert(std::size(steps) == Version - 1, "one upgrade step per version");

} // namespace

bool isValidFieldName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    // SQLite's keywords, and the names a column may not take in ZhuanXiang.
    static const QSet<QString> reserved = [] {
        const char *words[] = {
            "abort", "action", "add", "after", "all", "alter", "always", "analyze", "and", "as", "asc", "attach",
            "autoincrement", "before", "begin", "between", "by", "cascade", "case", "cast", "check", "collate", "column",
            "commit", "conflict", "constraint", "create", "cross", "current", "current_date", "current_time",
            "current_timestamp", "database", "default", "deferrable", "deferred", "delete", "desc", "detach", "distinct",
            "do", "drop", "each", "else", "end", "escape", "except", "exclude", "exclusive", "exists", "explain", "fail",
            "filter", "first", "following", "for", "foreign", "from", "full", "generated", "glob", "group", "groups",
            "having", "if", "ignore", "immediate", "in", "index", "indexed", "initially", "inner", "insert", "instead",
            "intersect", "into", "is", "isnull", "join", "key", "last", "left", "like", "limit", "match", "materialized",
            "natural", "no", "not", "nothing", "notnull", "null", "nulls", "of", "offset", "on", "or", "order", "others",
            "outer", "over", "partition", "plan", "pragma", "preceding", "primary", "query", "raise", "range", "recursive",
            "references", "regexp", "reindex", "release", "rename", "replace", "restrict", "returning", "right",
            "rollback", "row", "rows", "savepoint", "select", "set", "table", "temp", "temporary", "then", "ties", "to",
            "transaction", "trigger", "unbounded", "union", "unique", "update", "using", "vacuum", "values", "view",
            "virtual", "when", "where", "window", "with", "without",
            "rowid", "oid", "_rowid_", "testid",
        };
        QSet<QString> set;
        for (const char *w : words)
            set.insert(QLatin1String(w));
        return set;
    }();
    return re.match(name).hasMatch() && !reserved.contains(name.toLower());
}

QString fieldNameRule()
{
    return QStringLiteral("a letter, then up to 30 letters, digits or \"_\"; no SQL keyword, not TestId");
}

void createQuestionTables(Database &db, const QStringList &topicFields)
{
    db.exec(QStringLiteral(
        "CREATE TABLE TEST (ID INTEGER, TestId INTEGER NOT NULL, TestName TEXT, TestType TEXT, "
        "TestContent TEXT, [Key] TEXT, Picture TEXT, Part TEXT, Notes TEXT)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_test_testid ON TEST (TestId)"));
    db.exec(QStringLiteral("CREATE INDEX idx_test_part ON TEST (Part, TestType)"));
    db.exec(QStringLiteral(
        "CREATE TABLE DuoXuan (TestId INTEGER NOT NULL, TestType TEXT, TestContent TEXT, "
        "[Key] TEXT, Picture TEXT, Part TEXT)"));
    db.exec(QStringLiteral("CREATE INDEX idx_duoxuan_part ON DuoXuan (Part)"));
    db.exec(QStringLiteral(
        "CREATE TABLE Config (Part TEXT, PartName TEXT, PartNumber INTEGER, AreaName TEXT, "
        "C1C2C3C4 INTEGER DEFAULT 0, A1A3B1 INTEGER DEFAULT 0, A2B2 INTEGER DEFAULT 0, "
        "DEF INTEGER DEFAULT 0, HF INTEGER DEFAULT 0, WM INTEGER DEFAULT 0)"));
    db.exec(QStringLiteral("CREATE TABLE ZhuanXiangConfig (id INTEGER, ZiDuan TEXT, MingCheng TEXT)"));
    QString zx = QStringLiteral("CREATE TABLE ZhuanXiang (TestId INTEGER NOT NULL");
    QStringList seen;
    for (const QString &f : topicFields) {
        if (!isValidFieldName(f) || seen.contains(f, Qt::CaseInsensitive))
            throw DatabaseError(QStringLiteral("invalid topic field name: %1").arg(f));
        seen << f;
        zx += QStringLiteral(", %1 TEXT").arg(f);
    }
    db.exec(zx + QLatin1Char(')'));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_zhuanxiang_testid ON ZhuanXiang (TestId)"));
    // The version of the questions (bank_update); part of the question data, replaced with it.
    db.exec(QStringLiteral("CREATE TABLE BankVersion (Version INTEGER NOT NULL)"));
}

void create(Database &db, const QStringList &topicFields)
{
    createQuestionTables(db, topicFields);
    db.exec(QStringLiteral(
        "CREATE TABLE Exercise (TestId INTEGER NOT NULL, part TEXT, UserName TEXT NOT NULL, "
        "Done INTEGER NOT NULL DEFAULT 0, Pass INTEGER NOT NULL DEFAULT 0, Answer TEXT)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_exercise_bank ON Exercise (UserName, TestId)"));
    db.exec(QStringLiteral("CREATE TABLE NoteBook (TestId INTEGER NOT NULL, UserName TEXT NOT NULL)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_notebook_bank ON NoteBook (UserName, TestId)"));
    db.exec(QStringLiteral("CREATE TABLE Score (Class INTEGER, Score INTEGER, Part TEXT)"));
    db.exec(QStringLiteral("CREATE INDEX idx_score_bank ON Score (Part, Class)"));
    db.exec(QStringLiteral("CREATE TABLE Account (UserName TEXT NOT NULL, Times INTEGER NOT NULL DEFAULT 0)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX idx_account_bank ON Account (UserName)"));
    createMemoryTable(db);
    createRecallTallyTable(db);
    setVersion(db, Version);
}

int version(Database &db)
{
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void upgrade(Database &db, int from)
{
    for (int v = qMax(from, 1); v < Version; ++v) {
        db.transaction([&] {
            steps[v - 1](db);
            setVersion(db, v + 1);
        });
    }
}

} // namespace schema
