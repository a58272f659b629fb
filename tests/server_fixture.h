#pragma once

// The two engines of a data-access test: the SQLite file of a temporary program folder, and the
// PostgreSQL server that scripts/test starts (service in DRAVENKO_TEST_PG_SERVICE, service file
// in PGSERVICEFILE, cluster folder in DRAVENKO_TEST_PG_DIR). Server rows are skipped, saying so,
// only when no server is set.

#include "bank_builder.h"
#include "database.h"
#include "scramble.h"
#include "test_support.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

enum class Engine { File, Server };
Q_DECLARE_METATYPE(Engine)

namespace server_fixture {

inline QString service() { return qEnvironmentVariable("DRAVENKO_TEST_PG_SERVICE"); }
inline QString clusterDir() { return qEnvironmentVariable("DRAVENKO_TEST_PG_DIR"); }
inline const char *NoServer = "no PostgreSQL server for the tests: run scripts/test, or set DRAVENKO_TEST_PG_SERVICE "
                              "and PGSERVICEFILE (scripts/pg_cluster init DIR prints them)";

// Adds the rows "file" and "server" of column "engine".
inline void addEngineRows()
{
    QTest::addColumn<Engine>("engine");
    QTest::newRow("file") << Engine::File;
    QTest::newRow("server") << Engine::Server;
}

// Empties the server's database: every table of the program goes.
inline void emptyServer()
{
    const QString name = QStringLiteral("server-fixture-reset");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setConnectOptions(QStringLiteral("service=%1").arg(service()));
        if (!db.open())
            qFatal("cannot reach the test server: %s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET client_min_messages = warning")) || !q.exec(QStringLiteral("DROP SCHEMA public CASCADE")) || !q.exec(QStringLiteral("CREATE SCHEMA public")))
            qFatal("cannot empty the test server: %s", qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The fixture bank on an emptied server, written as qbank update --server writes it.
inline void loadServer(const ContentSet &content)
{
    emptyServer();
    QString error;
    if (!bank_builder::updateServer(content, service(), DefaultTextKey, &error))
        qFatal("cannot load the test server: %s", qPrintable(error));
}

// Runs scripts/pg_cluster (stop, crash, start) on the test cluster.
inline bool cluster(const QString &command)
{
    return QProcess::execute(QStringLiteral(DRAVENKO_SOURCE_DIR "/scripts/pg_cluster"), {command, clusterDir()}) == 0;
}

} // namespace server_fixture

// Skips the current row when it needs the server and none is set.
#define SKIP_WITHOUT_SERVER(engine)                                                                                    \
    do {                                                                                                               \
        if ((engine) == Engine::Server && server_fixture::service().isEmpty())                                         \
            QSKIP(server_fixture::NoServer);                                                                           \
    } while (false)
