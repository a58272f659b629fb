#include "services.h"

#include "autostart.h"
#include "global_keys.h"
#include "display_mode.h"
#include "media_files.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSoundEffect>

QSize ScreenInfo::size() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QRect ScreenInfo::availableGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
}

double ScreenInfo::devicePixelRatio() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

bool AutostartService::set(bool enabled, const QString &executablePath)
{
    return autostart::set(enabled, executablePath);
}

bool DisplayModeService::change(int width, int height)
{
    return display_mode::ChangeScreenResolution(width, height);
}

struct SoundPlayer::Impl
{
    QSoundEffect effect;
};

void SoundPlayer::play(const QString &wavPath)
{
    // The sound system loads a file on its own thread and setSource() waits for the previous
    // load: a file without end would hold the window for good. Only a small WAV file is played.
    if (!media_files::isPlayableWav(wavPath)) {
        QApplication::beep();
        return;
    }
    if (!m_impl)
        m_impl = std::make_shared<Impl>();
    m_impl->effect.stop();
    m_impl->effect.setSource(QUrl::fromLocalFile(wavPath));
    m_impl->effect.play();
}

void SoundPlayer::stop()
{
    if (m_impl)
        m_impl->effect.stop();
}

bool UrlOpener::open(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

Services::Services()
    : screen(std::make_unique<ScreenInfo>())
    , autostart(std::make_unique<AutostartService>())
    , displayMode(std::make_unique<DisplayModeService>())
    , sound(std::make_unique<SoundPlayer>())
    , urls(std::make_unique<UrlOpener>())
    , globalKeys(makeGlobalKeys())
    , speech(makeSpeaker())
{
}

Services::~Services() = default;
