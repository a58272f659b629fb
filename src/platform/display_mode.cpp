#include "display_mode.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace display_mode {

namespace {

// xcb replies are malloc'ed and must be released with free().
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct Connection
{
    xcb_connection_t *c = nullptr;
    ~Connection()
    {
        if (c)
            xcb_disconnect(c);
    }
};

// Under Wayland an X client only sees XWayland, whose modes are emulated per client and
// change nothing on the real outputs; claiming success there would be a lie.
bool runningUnderWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
}

bool sidewaysRotation(uint16_t rotation)
{
    return rotation & (XCB_RANDR_ROTATION_ROTATE_90 | XCB_RANDR_ROTATION_ROTATE_270);
}

// A void request's outcome: the server answers only with an error, so ask for it.
bool requestSucceeded(xcb_connection_t *c, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t *error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

// The physical size follows the pixel size at the same density, so the DPI stays as it was.
uint32_t millimetres(int pixels, int oldPixels, int oldMm)
{
    if (oldPixels > 0 && oldMm > 0)
        return uint32_t(qint64(pixels) * oldMm / oldPixels);
    return uint32_t(pixels * 25.4 / 96.0 + 0.5);
}

Reply<xcb_randr_get_output_info_reply_t> usableOutput(xcb_connection_t *c, xcb_randr_output_t output,
                                                      xcb_timestamp_t configTime)
{
    Reply<xcb_randr_get_output_info_reply_t> info(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, configTime), nullptr));
    if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE)
        return {};
    return info;
}

} // namespace

bool ChangeScreenResolution(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff || runningUnderWayland())
        return false;

    Connection conn;
    int screenNumber = 0;
    conn.c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn.c))
        return false;
    xcb_connection_t *c = conn.c;

    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_randr_id);
    if (!ext || !ext->present)
        return false;
    Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
    // CRTCs and outputs arrived with RandR 1.2.
    if (!version || version->major_version < 1 || (version->major_version == 1 && version->minor_version < 2))
        return false;
    const bool hasPrimary = version->major_version > 1 || version->minor_version >= 3;

    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return false;
    const xcb_screen_t *screen = it.data;
    const xcb_window_t root = screen->root;
    // A fresh connection, so the setup block holds the current screen size.
    const int oldWidth = screen->width_in_pixels;
    const int oldHeight = screen->height_in_pixels;
    const int oldWidthMm = screen->width_in_millimeters;
    const int oldHeightMm = screen->height_in_millimeters;

    Reply<xcb_randr_get_screen_resources_reply_t> res(
        xcb_randr_get_screen_resources_reply(c, xcb_randr_get_screen_resources(c, root), nullptr));
    if (!res)
        return false;
    const xcb_timestamp_t configTime = res->config_timestamp;

    Reply<xcb_randr_get_output_info_reply_t> output;
    if (hasPrimary) {
        Reply<xcb_randr_get_output_primary_reply_t> primary(
            xcb_randr_get_output_primary_reply(c, xcb_randr_get_output_primary(c, root), nullptr));
        if (primary && primary->output != XCB_NONE)
            output = usableOutput(c, primary->output, configTime);
    }
    const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_outputs(res.get());
    for (int i = 0; !output && i < xcb_randr_get_screen_resources_outputs_length(res.get()); ++i)
        output = usableOutput(c, outputs[i], configTime);
    if (!output)
        return false;

    Reply<xcb_randr_get_crtc_info_reply_t> crtc(
        xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, output->crtc, configTime), nullptr));
    if (!crtc || crtc->status != XCB_RANDR_SET_CONFIG_SUCCESS)
        return false;
    const bool sideways = sidewaysRotation(crtc->rotation);

    // The output's own modes, in its order (preferred ones first); the current mode wins among
    // equals so that asking for the present size changes nothing.
    const xcb_randr_mode_info_t *modes = xcb_randr_get_screen_resources_modes(res.get());
    const int modeCount = xcb_randr_get_screen_resources_modes_length(res.get());
    const xcb_randr_mode_t *outputModes = xcb_randr_get_output_info_modes(output.get());
    const int outputModeCount = xcb_randr_get_output_info_modes_length(output.get());
    xcb_randr_mode_t chosen = XCB_NONE;
    for (int i = 0; i < outputModeCount; ++i) {
        for (int m = 0; m < modeCount; ++m) {
            if (modes[m].id != outputModes[i])
                continue;
            // A rotated CRTC shows the mode turned on its side.
            const int w = sideways ? modes[m].height : modes[m].width;
            const int h = sideways ? modes[m].width : modes[m].height;
            if (w == width && h == height && (chosen == XCB_NONE || modes[m].id == crtc->mode))
                chosen = modes[m].id;
        }
    }
    if (chosen == XCB_NONE)
        return false;

    // The screen must hold the CRTC before the CRTC may grow.
    const int neededWidth = crtc->x + width;
    const int neededHeight = crtc->y + height;
    bool grown = false;
    if (neededWidth > oldWidth || neededHeight > oldHeight) {
        Reply<xcb_randr_get_screen_size_range_reply_t> range(
            xcb_randr_get_screen_size_range_reply(c, xcb_randr_get_screen_size_range(c, root), nullptr));
        const int newWidth = std::max(oldWidth, neededWidth);
        const int newHeight = std::max(oldHeight, neededHeight);
        if (!range || newWidth > range->max_width || newHeight > range->max_height)
            return false;
        if (!requestSucceeded(c, xcb_randr_set_screen_size_checked(c, root, uint16_t(newWidth), uint16_t(newHeight),
                                                                   millimetres(newWidth, oldWidth, oldWidthMm),
                                                                   millimetres(newHeight, oldHeight, oldHeightMm))))
            return false;
        grown = true;
    }

    const std::vector<xcb_randr_output_t> crtcOutputs(xcb_randr_get_crtc_info_outputs(crtc.get()),
                                                      xcb_randr_get_crtc_info_outputs(crtc.get())
                                                          + xcb_randr_get_crtc_info_outputs_length(crtc.get()));
    Reply<xcb_randr_set_crtc_config_reply_t> set(xcb_randr_set_crtc_config_reply(
        c,
        xcb_randr_set_crtc_config(c, output->crtc, XCB_CURRENT_TIME, configTime, crtc->x, crtc->y, chosen,
                                  crtc->rotation, uint32_t(crtcOutputs.size()), crtcOutputs.data()),
        nullptr));
    if (!set || set->status != XCB_RANDR_SET_CONFIG_SUCCESS) {
        if (grown) // put the desktop back the way it was
            requestSucceeded(c, xcb_randr_set_screen_size_checked(c, root, uint16_t(oldWidth), uint16_t(oldHeight),
                                                                  uint32_t(oldWidthMm), uint32_t(oldHeightMm)));
        return false;
    }

    // A smaller mode would otherwise leave the desktop larger than what is shown, with windows
    // placed out of sight; shrink it to what the lit CRTCs cover. Best effort: the switch itself
    // has already happened. A desktop that was larger before is not ours to touch.
    if (width >= crtc->width && height >= crtc->height)
        return true;
    int coverWidth = 0;
    int coverHeight = 0;
    const xcb_randr_crtc_t *crtcs = xcb_randr_get_screen_resources_crtcs(res.get());
    for (int i = 0; i < xcb_randr_get_screen_resources_crtcs_length(res.get()); ++i) {
        Reply<xcb_randr_get_crtc_info_reply_t> info(
            xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, crtcs[i], XCB_CURRENT_TIME), nullptr));
        if (!info || info->mode == XCB_NONE)
            continue;
        coverWidth = std::max(coverWidth, info->x + int(info->width));
        coverHeight = std::max(coverHeight, info->y + int(info->height));
    }
    const int currentWidth = std::max(oldWidth, neededWidth);
    const int currentHeight = std::max(oldHeight, neededHeight);
    if (coverWidth > 0 && coverHeight > 0 && (coverWidth < currentWidth || coverHeight < currentHeight)) {
        requestSucceeded(c, xcb_randr_set_screen_size_checked(c, root, uint16_t(coverWidth), uint16_t(coverHeight),
                                                              millimetres(coverWidth, oldWidth, oldWidthMm),
                                                              millimetres(coverHeight, oldHeight, oldHeightMm)));
    }
    return true;
}

} // namespace display_mode
