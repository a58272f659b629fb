#pragma once

#include "display_options.h"

#include <QSize>
#include <QString>

// The factor every window is drawn at, chosen by the program in place of the desktop's own.
// Qt fixes it when the application object is made, so these run around that moment.
namespace scale_factor {

// The X screen's size in device pixels, asked before Qt opens the display; invalid when no
// X server is used (Wayland, the offscreen platform) or none answers.
QSize screenPixelsBeforeStart();

// Before the application object: draws every window at `factor` (1.5 = 150 %) whatever the
// desktop asks. 0 leaves the desktop's factor alone.
void applyBeforeStart(double factor);

// Before the application object: reads "界面缩放" and "高对比度" from the Config.ini at
// settingsPath and sets the factor, lowered where the X screen is too small for it.
display_options::Options prepareBeforeStart(const QString &settingsPath);

// After the application object: puts the environment back as the desktop had it, so a
// browser started from here uses the desktop's factor, not ours.
void restoreEnvironment();

} // namespace scale_factor
