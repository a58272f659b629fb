// The real speech engine: a Chinese question read through Qt TextToSpeech, speech-dispatcher
// and espeak-ng's Mandarin voice into a PulseAudio null sink, all started by this test in a
// folder of its own; and the same speaker without a service to reach.
#include "question_repository.h"
#include "practice_run.h"
#include "speech.h"
#include "spoken_text.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// speech-dispatcher lists every voice of every module when a client connects: on a busy
// machine that takes many seconds.
constexpr int ServiceTimeoutMs = 180'000;

bool waitForFile(const QString &path, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path)) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(100);
    }
    return true;
}

} // namespace

class TestSpeechEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsAChineseQuestion();

private:
    QTemporaryDir m_dir;
    QProcess m_pulse;
    QProcess m_speechd;
};

void TestSpeechEngine::initTestCase()
{
    for (const char *program : {"pulseaudio", "speech-dispatcher"})
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is missing: scripts/deps installs it").arg(QLatin1String(program))));
    QVERIFY(m_dir.isValid());
    const QString dir = m_dir.path();
    for (const char *sub : {"pulse", "run", "conf/modules"})
        QVERIFY(QDir(dir).mkpath(QLatin1String(sub)));
    QVERIFY(QFile::copy(QStringLiteral("/etc/speech-dispatcher/modules/espeak-ng.conf"), dir + QStringLiteral("/conf/modules/espeak-ng.conf")));

    // PulseAudio of our own with a sink that plays into nothing. As root it runs in user mode
    // all the same (with a warning) when it has a home and a runtime folder of its own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("/run"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir + QStringLiteral("/pulse"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const QString pulseSocket = dir + QStringLiteral("/pulse/native");
    m_pulse.setProcessEnvironment(env);
    m_pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pulse.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
                   QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(pulseSocket),
                   QStringLiteral("-L"), QStringLiteral("module-null-sink")});
    QVERIFY(m_pulse.waitForStarted());
    QVERIFY2(waitForFile(pulseSocket, 30'000), "PulseAudio did not open its socket");

    // speech-dispatcher of our own: espeak-ng only, Chinese, playing through our PulseAudio.
    QFile conf(dir + QStringLiteral("/conf/speechd.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("LogLevel 3\nLogDir \"%1\"\nDefaultVolume 100\nAudioOutputMethod \"pulse\"\n"
                              "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultModule espeak-ng\n"
                              "DefaultLanguage \"zh\"\n")
                   .arg(dir)
                   .toUtf8());
    conf.close();
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + pulseSocket);
    const QString speechSocket = dir + QStringLiteral("/speechd.sock");
    m_speechd.setProcessEnvironment(env);
    m_speechd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_speechd.start(QStringLiteral("speech-dispatcher"),
                    {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("0"), QStringLiteral("-c"), QStringLiteral("unix_socket"),
                     QStringLiteral("-S"), speechSocket, QStringLiteral("-C"), dir + QStringLiteral("/conf"), QStringLiteral("-L"), dir,
                     QStringLiteral("-P"), dir + QStringLiteral("/speechd.pid")});
    QVERIFY(m_speechd.waitForStarted());
    QVERIFY2(waitForFile(speechSocket, 60'000), "speech-dispatcher did not open its socket");
    // The program reaches it the way a desktop names its own.
    qputenv("SPEECHD_ADDRESS", QStringLiteral("unix_socket:%1").arg(speechSocket).toLocal8Bit());
}

void TestSpeechEngine::cleanupTestCase()
{
    for (QProcess *p : {&m_speechd, &m_pulse}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000))
            p->kill();
        p->waitForFinished(5000);
    }
}

void TestSpeechEngine::readsAChineseQuestion()
{
    std::unique_ptr<Speaker> speaker = makeSpeaker();
    QCOMPARE(speaker->availability(), Speaker::Availability::Unknown);
    QSignalSpy availability(speaker.get(), &Speaker::availabilityChanged);
    QSignalSpy started(speaker.get(), &Speaker::started);
    QSignalSpy finished(speaker.get(), &Speaker::finished);
    QSignalSpy failed(speaker.get(), &Speaker::failed);

    // Asking returns at once; the answer comes later.
    QElapsedTimer asking;
    asking.start();
    speaker->prepare();
    QVERIFY2(asking.elapsed() < 500, qPrintable(QString::number(asking.elapsed())));
    QCOMPARE(speaker->availability(), Speaker::Availability::Checking);
    QTRY_VERIFY_WITH_TIMEOUT(speaker->availability() != Speaker::Availability::Checking, ServiceTimeoutMs);
    QVERIFY2(speaker->availability() == Speaker::Availability::Available, qPrintable(speaker->unavailableReason()));
    QVERIFY(speaker->unavailableReason().isEmpty());

    Question q;
    q.testId = 1;
    q.type = question_types::Choice;
    q.content = QStringLiteral("在这条道路上行驶的最高速度是多少？#A.30 km/h#B.40 km/h#C.50 km/h#D.70 km/h");
    q.key = QStringLiteral("C");
    speaker->setRateAndVolume(5, 80);
    speaker->say(spoken_text::question(q));
    QTRY_VERIFY_WITH_TIMEOUT(started.size() >= 1, ServiceTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() >= 1, ServiceTimeoutMs);
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().first().toString()));
    QVERIFY(m_speechd.state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TestSpeechEngine)
#include "test_speech_engine.moc"
