#pragma once

#include "display_options.h"

#include <QColor>
#include <QString>

// The high-contrast look ("高对比度"), chosen once at start: black text on white or white text
// on black for the whole program, thick focus outlines. Windows that colour a control ask
// here, so a colour never stays the only carrier of a meaning.
namespace ui {

// Sets the application's palette and style sheet for the look; Normal changes nothing.
// Call once, after installLook().
void installContrast(display_options::Contrast contrast);
display_options::Contrast contrast();
inline bool highContrast() { return contrast() != display_options::Contrast::Normal; }

// The colours a control gets: its own in the normal look, the look's two colours otherwise.
QColor textColour(const QColor &normal);
QColor backgroundColour(const QColor &normal);

// The result of an answer as a mark and a word: "√ 答对" or "× 答错".
QString resultMark(bool right);

} // namespace ui
