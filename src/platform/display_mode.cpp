#include "display_mode.h"

namespace display_mode {

bool ChangeScreenResolution(int width, int height)
{
    (void)width;
    (void)(height);
    return false;
}

} // namespace display_mode
