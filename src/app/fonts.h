#pragma once

// Maps the Windows font names the windows ask for to installed fonts with Chinese glyphs.
void installFontSubstitutions();
