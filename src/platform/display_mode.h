#pragma once

// Switching the display to another resolution where the system allows a program to do so.
namespace display_mode {

// Switches the primary display to width × height at once, without storing it as the user's
// setting. True exactly when the switch happened; false where it is not possible.
bool ChangeScreenResolution(int width, int height);

} // namespace display_mode
