#pragma once

#include <QString>

// Starting the trainer with the desktop session: an XDG autostart entry named
// "QxrvAutoStart" that runs the executable.
namespace autostart {

// The entry's path (~/.config/autostart/QxrvAutoStart.desktop).
QString entryPath();

// Writes the entry for executablePath, or removes it. False when it cannot be done.
bool set(bool enabled, const QString &executablePath);

} // namespace autostart
