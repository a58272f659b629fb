#include "version_notice.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A one-page HTTP server on 127.0.0.1: answers every request with a fixed raw response once
// the request head has arrived, or, when the response is empty, reads and never answers.
class PageServer : public QObject
{
public:
    explicit PageServer(const QByteArray &response)
        : m_response(response)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_pending[socket] += socket->readAll();
                    const QByteArray &data = m_pending[socket];
                    if (!data.contains("\r\n\r\n") || m_response.isEmpty())
                        return;
                    requests << data.left(data.indexOf("\r\n"));
                    m_pending.remove(socket);
                    socket->write(m_response);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    quint16 port() const { return m_server.serverPort(); }

    int connections = 0;
    QList<QByteArray> requests; // request lines

private:
    QTcpServer m_server;
    QByteArray m_response;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

QByteArray httpResponse(const QByteArray &status, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

const QByteArray page = "<html><body>xx SoftVol yy {-2014.3.1-} zz -= tail</body></html>";

// Records the fetcher's signals in the order they came.
struct Recorder
{
    explicit Recorder(VersionNoticeFetcher &fetcher)
    {
        QObject::connect(&fetcher, &VersionNoticeFetcher::versionFound, &fetcher,
                         [this](const QString &v) { events << QStringLiteral("version:") + v; });
        QObject::connect(&fetcher, &VersionNoticeFetcher::finished, &fetcher,
                         [this] { events << QStringLiteral("finished"); });
    }
    QStringList events;
};

} // namespace

class TestVersionNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void fetchAnswered_data();
    void fetchAnswered();
    void fetchSilentServerTimesOut();
    void fetchClosedPort();
    void fetchRefusesOtherSchemes_data();
    void fetchRefusesOtherSchemes();
};

void TestVersionNotice::initTestCase()
{
    // A proxy from the environment must not see the traffic meant for 127.0.0.1.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestVersionNotice::parse_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("version");

    QTest::newRow("normal") << QStringLiteral("xx SoftVol yy {-2014.3.1-} zz -= tail") << QStringLiteral("2014.3.1");
    QTest::newRow("markers adjacent") << QStringLiteral("SoftVol{-2014.3.1-}-=") << QStringLiteral("2014.3.1");
    QTest::newRow("text between the markers")
        << QStringLiteral("SoftVol: the newest release is {-2014.3.1-}, get it now! -=") << QStringLiteral("2014.3.1");
    QTest::newRow("Chinese text between the markers")
        << QStringLiteral("最新版本 SoftVol 版本号：{-2014.12.30-} 请下载 -= 其他") << QStringLiteral("2014.12.30");
    QTest::newRow("HTML around")
        << QStringLiteral("<html>\n<head><title>x</title></head>\n<body><p>SoftVol</p><b>{-2014.3.1-}</b>\n<i>-=</i></body></html>")
        << QStringLiteral("2014.3.1");
    QTest::newRow("CRLF around the version, taken as is")
        << QStringLiteral("SoftVol\r\n{-\r\n2014.3.1\r\n-}\r\n-=\r\n") << QStringLiteral("\r\n2014.3.1\r\n");
    QTest::newRow("blanks inside the braces kept") << QStringLiteral("SoftVol {- 2014.3.1 -} -=") << QStringLiteral(" 2014.3.1 ");
    QTest::newRow("second version after the end ignored")
        << QStringLiteral("SoftVol {-2014.3.1-} -= SoftVol {-2015.1.1-} -=") << QStringLiteral("2014.3.1");
    QTest::newRow("version only after the end") << QStringLiteral("SoftVol yy -= {-2014.3.1-}") << QString();
    QTest::newRow("no -=") << QStringLiteral("xx SoftVol yy {-2014.3.1-} zz") << QString();
    QTest::newRow("-= before SoftVol") << QStringLiteral("xx -= yy SoftVol {-2014.3.1-} zz") << QString();
    QTest::newRow("empty page") << QString() << QString();
    QTest::newRow("{- missing") << QStringLiteral("xx SoftVol yy 2014.3.1-} zz -= tail") << QString();
    QTest::newRow("-} missing") << QStringLiteral("xx SoftVol yy {-2014.3.1 zz -= tail") << QString();
    QTest::newRow("braces reversed") << QStringLiteral("SoftVol -}2014.3.1{- -=") << QString();
    QTest::newRow("empty braces") << QStringLiteral("SoftVol {--} -=") << QString();
}

void TestVersionNotice::parse()
{
    QFETCH(QString, page);
    QFETCH(QString, version);
    QCOMPARE(parseVersionNotice(page), version);
}

void TestVersionNotice::fetchAnswered_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QStringList>("events");

    const QStringList found{ QStringLiteral("version:2014.3.1"), QStringLiteral("finished") };
    const QStringList nothing{ QStringLiteral("finished") };
    QTest::newRow("200") << httpResponse("200 OK", page) << found;
    QTest::newRow("200 without Content-Length")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + page) << found;
    QTest::newRow("200 without the markers")
        << httpResponse("200 OK", "<html>maintenance</html>") << QStringList{ QStringLiteral("version:"), QStringLiteral("finished") };
    QTest::newRow("404 with the page") << httpResponse("404 Not Found", page) << nothing;
    QTest::newRow("500 with the page") << httpResponse("500 Internal Server Error", page) << nothing;
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n") << nothing;
}

void TestVersionNotice::fetchAnswered()
{
    QFETCH(QByteArray, response);
    QFETCH(QStringList, events);

    PageServer server(response);
    QVERIFY(server.listen());
    VersionNoticeFetcher fetcher;
    Recorder recorder(fetcher);
    fetcher.fetch(server.url(QStringLiteral("/soft/notice.txt")), 5000);

    QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("finished")), 10000);
    // Qt retries a garbled answer, so there may be more than one request.
    QVERIFY(!server.requests.isEmpty());
    for (const QByteArray &request : std::as_const(server.requests))
        QCOMPARE(request, QByteArray("GET /soft/notice.txt HTTP/1.1"));
    // Nothing more arrives afterwards.
    QTest::qWait(100);
    QCOMPARE(recorder.events, events);
}

void TestVersionNotice::fetchSilentServerTimesOut()
{
    PageServer server{ QByteArray() };
    QVERIFY(server.listen());
    VersionNoticeFetcher fetcher;
    Recorder recorder(fetcher);
    QElapsedTimer clock;
    clock.start();
    fetcher.fetch(server.url(QStringLiteral("/notice.txt")), 300);

    QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("finished")), 10000);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(server.connections, 1);
    // The given time-out, not the default of 15 s, ended it.
    QVERIFY2(elapsed >= 250 && elapsed < 5000, qPrintable(QString::number(elapsed)));
    QTest::qWait(100);
    QCOMPARE(recorder.events, QStringList{ QStringLiteral("finished") });
}

void TestVersionNotice::fetchClosedPort()
{
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    } // closed again: connections to it are refused

    VersionNoticeFetcher fetcher;
    Recorder recorder(fetcher);
    fetcher.fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/notice.txt").arg(port)), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("finished")), 10000);
    QTest::qWait(100);
    QCOMPARE(recorder.events, QStringList{ QStringLiteral("finished") });
}

void TestVersionNotice::fetchRefusesOtherSchemes_data()
{
    QTest::addColumn<QString>("url"); // %1 is the port of a listening server

    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("ftp to a listening port") << QStringLiteral("ftp://127.0.0.1:%1/notice.txt");
    QTest::newRow("scheme-less") << QStringLiteral("127.0.0.1:%1/notice.txt");
    QTest::newRow("empty") << QString();
}

void TestVersionNotice::fetchRefusesOtherSchemes()
{
    QFETCH(QString, url);

    PageServer server(httpResponse("200 OK", page));
    QVERIFY(server.listen());
    VersionNoticeFetcher fetcher;
    Recorder recorder(fetcher);
    fetcher.fetch(QUrl(url.contains(QLatin1String("%1")) ? url.arg(server.port()) : url), 5000);
    // At once, before any event is processed.
    QCOMPARE(recorder.events, QStringList{ QStringLiteral("finished") });
    QTest::qWait(200);
    QCOMPARE(recorder.events, QStringList{ QStringLiteral("finished") });
    QCOMPARE(server.connections, 0);
}

QTEST_GUILESS_MAIN(TestVersionNotice)
#include "test_version_notice.moc"
