#include "speech.h"

#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace {

const QString Engine = QStringLiteral("speechd");

// Lives on the speech thread. Creating the engine can take many seconds: speech-dispatcher may
// have to be started, and every voice of every module is listed.
class SpeechWorker : public QObject
{
    Q_OBJECT
public:
    void init()
    {
        if (!QTextToSpeech::availableEngines().contains(Engine)) {
            emit unavailable(QStringLiteral("没有找到语音朗读服务（speech-dispatcher），无法朗读"));
            return;
        }
        m_tts = new QTextToSpeech(Engine, this);
        if (m_tts->state() == QTextToSpeech::Error) {
            emit unavailable(QStringLiteral("无法连接语音朗读服务（speech-dispatcher），无法朗读"));
            return;
        }
        if (!chooseMandarinVoice()) {
            emit unavailable(QStringLiteral("语音朗读服务没有普通话语音（espeak-ng），无法朗读"));
            return;
        }
        connect(m_tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            switch (state) {
            case QTextToSpeech::Speaking: emit started(); break;
            case QTextToSpeech::Ready: emit finished(); break;
            case QTextToSpeech::Error: emit failed(QStringLiteral("语音朗读服务出错，朗读中断")); break;
            default: break;
            }
        });
        emit available();
    }

    void say(const QString &text, int rate, int volume)
    {
        if (!m_tts)
            return;
        m_tts->stop();
        m_tts->setRate(qBound(-10, rate, 10) / 10.0);
        m_tts->setVolume(qBound(0, volume, 100) / 100.0);
        m_tts->say(text);
    }

    void stop()
    {
        if (m_tts)
            m_tts->stop();
    }

signals:
    void available();
    void unavailable(const QString &reason);
    void started();
    void finished();
    void failed(const QString &reason);

private:
    // espeak-ng names its Mandarin voice "Chinese (Mandarin…)" with the language "cmn", which
    // QLocale does not know: such voices sit under the C locale. A voice of a Chinese locale
    // (another synthesiser) comes first; a variant ("…+Adam") only when there is no plain one.
    bool chooseMandarinVoice()
    {
        QList<QLocale> locales;
        for (const QLocale &l : m_tts->availableLocales())
            if (l.language() == QLocale::Chinese)
                locales.prepend(l);
            else if (l == QLocale::c())
                locales.append(l);
        for (const QLocale &locale : std::as_const(locales)) {
            m_tts->setLocale(locale);
            std::optional<QVoice> best;
            for (const QVoice &v : m_tts->availableVoices()) {
                const QString name = v.name();
                if (name.contains(QLatin1String("Cantonese")) || name.contains(QLatin1String("yue")))
                    continue;
                if (locale.language() != QLocale::Chinese && !name.contains(QLatin1String("Mandarin")))
                    continue;
                if (!best || (best->name().contains(u'+') && !name.contains(u'+')))
                    best = v;
            }
            if (best) {
                m_tts->setVoice(*best);
                return true;
            }
        }
        return false;
    }

    QTextToSpeech *m_tts = nullptr;
};

class TextToSpeechSpeaker : public Speaker
{
public:
    ~TextToSpeechSpeaker() override
    {
        if (!m_thread)
            return;
        m_thread->quit();
        // A service that still has not answered must not hold the program's end: the thread
        // is left to the process then.
        if (!m_thread->wait(3000)) {
            m_worker->disconnect(this);
            (void)m_thread.release();
        }
    }

    void prepare() override
    {
        if (m_thread)
            return;
        m_state = Availability::Checking;
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(QStringLiteral("speech"));
        m_worker = new SpeechWorker;
        m_worker->moveToThread(m_thread.get());
        connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
        connect(m_worker, &SpeechWorker::available, this, [this] { setState(Availability::Available, QString()); });
        connect(m_worker, &SpeechWorker::unavailable, this, [this](const QString &why) { setState(Availability::Unavailable, why); });
        connect(m_worker, &SpeechWorker::started, this, &Speaker::started);
        connect(m_worker, &SpeechWorker::finished, this, &Speaker::finished);
        connect(m_worker, &SpeechWorker::failed, this, &Speaker::failed);
        m_thread->start();
        QMetaObject::invokeMethod(m_worker, &SpeechWorker::init, Qt::QueuedConnection);
        emit availabilityChanged();
    }

    Availability availability() const override { return m_state; }
    QString unavailableReason() const override { return m_reason; }

    void say(const QString &text) override
    {
        if (m_state != Availability::Available)
            return;
        QPointer<SpeechWorker> worker = m_worker;
        const int rate = m_rate, volume = m_volume;
        QMetaObject::invokeMethod(m_worker, [worker, text, rate, volume] {
            if (worker)
                worker->say(text, rate, volume);
        }, Qt::QueuedConnection);
    }

    void stop() override
    {
        if (m_state != Availability::Available)
            return;
        QMetaObject::invokeMethod(m_worker, &SpeechWorker::stop, Qt::QueuedConnection);
    }

    void setRateAndVolume(int rate, int volume) override
    {
        m_rate = rate;
        m_volume = volume;
    }

private:
    void setState(Availability state, const QString &reason)
    {
        m_state = state;
        m_reason = reason;
        emit availabilityChanged();
    }

    std::unique_ptr<QThread> m_thread;
    SpeechWorker *m_worker = nullptr;
    Availability m_state = Availability::Unknown;
    QString m_reason;
    int m_rate = 0;
    int m_volume = 100;
};

} // namespace

std::unique_ptr<Speaker> makeSpeaker()
{
    return std::make_unique<TextToSpeechSpeaker>();
}

#include "speech.moc"
