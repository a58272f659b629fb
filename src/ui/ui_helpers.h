#pragma once

#include "database.h"
#include "dialogs.h"

#include <QColor>
#include <QPixmap>
#include <QRect>

class QLabel;
class QWidget;

namespace ui {

// Runs one user action; a database failure ends the action with the database's message.
// Returns false when the action failed.
template <typename F>
bool runAction(QWidget *parent, Dialogs &dialogs, F &&action)
{
    try {
        action();
        return true;
    } catch (const DatabaseError &e) {
        dialogs.message(parent, QStringLiteral("错误"), e.message(), Dialogs::Icon::Critical);
        return false;
    }
}

// Left (or top) edge that centres `inner` in `outer`, halves truncated.
inline int centred(int outer, int inner) { return (outer - inner) / 2; }

// Places a window's frame in the middle of an area.
void centreWindow(QWidget *window, const QRect &area);

// White window background, as every window of the program has (the high-contrast look's
// background in that look).
void setWhiteBackground(QWidget *widget);
// A control's text colour; in the high-contrast look the look's text colour instead.
void setTextColor(QWidget *widget, const QColor &color);

// Gives a control the accessible name a screen reader speaks (its caption, or what a
// picture button stands for).
void setAccessibleName(QWidget *widget, const QString &name);

} // namespace ui

namespace ui {

// A label of the window designs: 宋体 at a pixel size, at a fixed place.
QLabel *placedLabel(QWidget *parent, const char *objectName, const QString &text, QRect place, int pixelSize = 14,
                    bool bold = false);

// No context menu anywhere inside `root`: right-button presses, releases and double clicks
// on it or any control inside it (browsers included) are swallowed.
void suppressRightClicks(QWidget *root);

} // namespace ui

namespace ui {

// A picture sharp at the windows' factor. Where windows are drawn larger than 1:1 and the
// double-size file lies beside it (the name with "@2x" before the suffix, as doubleSizeName
// gives), that file, smoothly fitted to the factor; otherwise the picture itself.
QPixmap sharpPicture(const QString &path, const QString &doubleSizePath);
// The window-design picture of the resources (":/ui/…"), sharp at the windows' factor.
QPixmap designPicture(const QString &resource);
// "a1.bmp" -> "a1@2x.bmp".
QString doubleSizeName(const QString &name);

// The file suffix ("png", "jpg", "bmp", "gif") of bytes that decode as a picture of at most
// 4000 × 4000 pixels; empty for anything else.
QString pictureSuffix(const QByteArray &bytes);

} // namespace ui
