#pragma once

#include <QFont>

// Maps the Windows font names the windows ask for to installed fonts with Chinese glyphs.
void installFontSubstitutions();

// A font of the window designs: family and size in pixels.
QFont pixelFont(const char *family, int pixelSize, bool bold = false);
