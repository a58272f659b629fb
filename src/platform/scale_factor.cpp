#include "scale_factor.h"

#include "display_options.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <optional>
#include <utility>
#include <vector>

namespace scale_factor {

namespace {

// The variables changed, with what they held before; nothing when the desktop's factor stays.
std::vector<std::pair<const char *, std::optional<QByteArray>>> &saved()
{
    static std::vector<std::pair<const char *, std::optional<QByteArray>>> list;
    return list;
}

void set(const char *name, const std::optional<QByteArray> &value)
{
    saved().emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

QSize screenPixelsBeforeStart()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    QSize size;
    if (!xcb_connection_has_error(c)) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; it.rem && i < screenNumber; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            size = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    }
    xcb_disconnect(c);
    return size;
}

void applyBeforeStart(double factor)
{
    // Fractional factors are kept as they are (1.25 stays 1.25): the designs are multiplied.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    if (factor <= 0)
        return;
    // The desktop's factor comes from the platform (Xft.dpi) or from per-screen factors a
    // desktop sets; both give way, and the font resolution stays at the base 96 dpi so that
    // sizes in points grow with the factor like everything else.
    set("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
    set("QT_SCREEN_SCALE_FACTORS", std::nullopt);
    set("QT_FONT_DPI", QByteArray("96"));
    set("QT_SCALE_FACTOR", display_options::factorText(factor));
}

display_options::Options prepareBeforeStart(const QString &settingsPath)
{
    const display_options::Options options = display_options::read(settingsPath);
    const QSize screen = options.scalePercent ? screenPixelsBeforeStart() : QSize();
    applyBeforeStart(display_options::factorFor(options.scalePercent, screen));
    return options;
}

void restoreEnvironment()
{
    for (auto it = saved().rbegin(); it != saved().rend(); ++it) {
        if (it->second)
            qputenv(it->first, *it->second);
        else
            qunsetenv(it->first);
    }
    saved().clear();
}

} // namespace scale_factor
