#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QList>
#include <QObject>
#include <QUrl>

#include "speech.h"

#include <memory>

// The outside world as the windows meet it. Each service is a small interface with the real
// implementation as default; a test replaces the one it must observe or steer.

class ScreenInfo
{
public:
    virtual ~ScreenInfo() = default;
    // The primary screen's size in pixels.
    virtual QSize size() const;
    // The area windows may use (without panels); the whole screen when unknown.
    virtual QRect availableGeometry() const;
    // Device pixels per pixel of the windows (1.5 when everything is drawn at 150 %).
    virtual double devicePixelRatio() const;
};

class AutostartService
{
public:
    virtual ~AutostartService() = default;
    // Starts the program with the desktop session, or stops doing so. False when refused.
    virtual bool set(bool enabled, const QString &executablePath);
};

class DisplayModeService
{
public:
    virtual ~DisplayModeService() = default;
    // Switches the primary display; true exactly when it happened.
    virtual bool change(int width, int height);
};

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Plays a WAV file asynchronously; a new sound stops the current one; a missing file, or one
    // that is no small regular WAV file, beeps and is never handed to the sound system.
    virtual void play(const QString &wavPath);
    virtual void stop();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Opens an http(s) address in the desktop's browser; any other scheme is refused.
    virtual bool open(const QUrl &url);
};

// System-wide keys for the exam: a key registered here reaches the program while another
// window has the focus. Several ids may share one key; a press reports them all at once.
class GlobalKeys : public QObject
{
    Q_OBJECT
public:
    // Takes the key with the Windows virtual-key code `virtualKey` for `id`. False when another
    // program holds it already: that command then works by mouse only.
    virtual bool registerKey(int id, int virtualKey) = 0;
    virtual void unregisterKey(int id) = 0;
    virtual void unregisterAll() = 0;
    // The virtual-key code an id is registered with; 0 when none.
    virtual int keyOf(int id) const = 0;

signals:
    // A registered key went down (never its release, never its auto-repeat): its ids in the
    // order they were registered.
    void pressed(const QList<int> &ids);
};

// X11 key grabs on the root window when the program runs on an X server, application-wide
// shortcuts otherwise.
std::unique_ptr<GlobalKeys> makeGlobalKeys();

struct Services
{
    Services();
    ~Services();

    std::unique_ptr<ScreenInfo> screen;
    std::unique_ptr<AutostartService> autostart;
    std::unique_ptr<DisplayModeService> displayMode;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<GlobalKeys> globalKeys;
    // Reaches the speech service only when a window first asks for it.
    std::unique_ptr<Speaker> speech;
};
