#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// How large and in which colours the windows are drawn: "界面缩放" and "高对比度" of Config.ini.
// Both are read before the application object exists (the scale factor must be known before
// Qt opens the screen), so they come straight from the file.
namespace display_options {

inline constexpr int MinPercent = 100;
inline constexpr int MaxPercent = 200;
// The choices the settings window offers.
inline constexpr int PercentSteps[] = {100, 125, 150, 175, 200};

// The smallest screen, in the program's own pixels, that the fixed window designs fit (their
// compact layouts): a factor that leaves less would push windows off the screen.
inline constexpr QSize SmallestScreen{1024, 600};

enum class Contrast { Normal = 0, BlackOnWhite = 1, WhiteOnBlack = 2 };

struct Options
{
    int scalePercent = 0;   // 0: the desktop's own factor
    Contrast contrast = Contrast::Normal;
};

// A stored "界面缩放": a whole percentage within 100–200, with or without "%"; 0 (the
// desktop's factor) for an empty, unreadable or out-of-range value.
int parsePercent(const QString &stored);
// A stored "高对比度"; anything but "1" or "2" is the normal look.
Contrast parseContrast(const QString &stored);

// Both settings from a Config.ini; an absent or unreadable file gives the defaults.
Options read(const QString &settingsPath);

// The largest percentage (a multiple of 25, at least 100) at which a screen of
// `screenPixels` device pixels still holds SmallestScreen; MaxPercent when the size is unknown.
int largestPercent(QSize screenPixels);

// The factor to run at for a chosen percentage: lowered to largestPercent where the screen is
// too small for it. 0 for no choice (the desktop's factor stays).
double factorFor(int percent, QSize screenPixels);

// The environment Qt reads at start for a factor (see applyFactor in platform/).
QByteArray factorText(double factor);

} // namespace display_options
