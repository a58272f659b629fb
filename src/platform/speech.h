#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Reading aloud through the desktop's speech service. Asking never waits: the service is
// reached on a thread of its own, and what it says comes back as signals.
class Speaker : public QObject
{
    Q_OBJECT
public:
    enum class Availability { Unknown, Checking, Available, Unavailable };

    ~Speaker() override = default;

    // Starts looking for the service when nobody has yet; availabilityChanged() reports the answer.
    virtual void prepare() = 0;
    virtual Availability availability() const = 0;
    // Why reading aloud cannot be used, as the learner is told; empty while it can.
    virtual QString unavailableReason() const = 0;

    // Reads the text, cutting off whatever is being read.
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;
    // Speed −10 (slowest) … 0 (normal) … 10 (fastest); volume 0 … 100. Used from the next text.
    virtual void setRateAndVolume(int rate, int volume) = 0;

signals:
    void availabilityChanged();
    // Reading of a text began; it ended, was cut off or stopped; the service failed.
    void started();
    void finished();
    void failed(const QString &reason);
};

// Qt TextToSpeech over speech-dispatcher with a Mandarin voice, on a thread of its own.
std::unique_ptr<Speaker> makeSpeaker();
