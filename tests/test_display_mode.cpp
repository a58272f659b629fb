#include "display_mode.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QtTest>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// What the X server shows, read over a connection of the test's own.
struct ScreenState
{
    bool connected = false;
    QSize size;
    // The server's last successful RandR configuration request.
    xcb_timestamp_t lastSet = 0;
    // Where each lit CRTC stands and which mode it shows.
    QList<QPair<QRect, quint32>> crtcs;
    // Sizes of all modes the server knows.
    QList<QSize> modes;
};

ScreenState readScreen()
{
    ScreenState state;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return state;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    state.connected = true;
    state.size = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_randr_id);
    if (ext && ext->present) {
        std::free(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
        xcb_randr_get_screen_resources_current_reply_t *res = xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, it.data->root), nullptr);
        if (res) {
            state.lastSet = res->timestamp;
            const xcb_randr_mode_info_t *modes = xcb_randr_get_screen_resources_current_modes(res);
            for (int i = 0; i < xcb_randr_get_screen_resources_current_modes_length(res); ++i)
                state.modes.append(QSize(modes[i].width, modes[i].height));
            const xcb_randr_crtc_t *crtcs = xcb_randr_get_screen_resources_current_crtcs(res);
            for (int i = 0; i < xcb_randr_get_screen_resources_current_crtcs_length(res); ++i) {
                xcb_randr_get_crtc_info_reply_t *crtc = xcb_randr_get_crtc_info_reply(
                    c, xcb_randr_get_crtc_info(c, crtcs[i], res->config_timestamp), nullptr);
                if (crtc && crtc->mode != XCB_NONE)
                    state.crtcs.append({ QRect(crtc->x, crtc->y, crtc->width, crtc->height), crtc->mode });
                std::free(crtc);
            }
            std::free(res);
        }
    }
    xcb_disconnect(c);
    return state;
}

// Sets or clears an environment variable for one scope.
class EnvOverride
{
public:
    EnvOverride(const char *name, const QByteArray &value, bool set)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestDisplayMode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noUsableX_data();
    void noUsableX();
    void unavailableSizeChangesNothing_data();
    void unavailableSizeChangesNothing();
    void currentSizeSucceeds();

private:
    // Size, CRTCs and last-set time are as they were when the test started.
    void verifyScreenUnchanged();
    ScreenState m_start;
    xcb_connection_t *m_keepAlive = nullptr;
};

void TestDisplayMode::initTestCase()
{
    // A run from a Wayland desktop under xvfb-run still talks to Xvfb; the Wayland refusal
    // has its own rows below.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    // Xvfb resets when its last client leaves and refuses connections meanwhile; one
    // connection held open for the whole run keeps it up between the calls.
    m_keepAlive = xcb_connect(nullptr, nullptr);
    m_start = readScreen();
    if (!m_start.connected)
        qInfo("No X server at DISPLAY: only the refusals are checked");
}

void TestDisplayMode::cleanupTestCase()
{
    xcb_disconnect(m_keepAlive);
}

void TestDisplayMode::noUsableX_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("set");

    QTest::newRow("DISPLAY unset") << QByteArray("DISPLAY") << QByteArray() << false;
    QTest::newRow("DISPLAY without a server") << QByteArray("DISPLAY") << QByteArray(":4711") << true;
    QTest::newRow("DISPLAY malformed") << QByteArray("DISPLAY") << QByteArray(":abc") << true;
    QTest::newRow("Wayland socket") << QByteArray("WAYLAND_DISPLAY") << QByteArray("wayland-0") << true;
    QTest::newRow("Wayland session") << QByteArray("XDG_SESSION_TYPE") << QByteArray("wayland") << true;
}

void TestDisplayMode::noUsableX()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, set);

    // The one size that would succeed on a usable X server.
    const QSize size = m_start.connected ? m_start.size : QSize(1280, 1024);
    {
        EnvOverride env(variable.constData(), value, set);
        QVERIFY(!display_mode::ChangeScreenResolution(size.width(), size.height()));
    }
    verifyScreenUnchanged();
}

void TestDisplayMode::verifyScreenUnchanged()
{
    if (!m_start.connected)
        return;
    const ScreenState now = readScreen();
    QCOMPARE(now.size, m_start.size);
    QCOMPARE(now.crtcs, m_start.crtcs);
    QCOMPARE(now.lastSet, m_start.lastSet);
}

void TestDisplayMode::unavailableSizeChangesNothing_data()
{
    QTest::addColumn<QSize>("size");

    const QSize current = m_start.connected ? m_start.size : QSize(1280, 1024);
    QTest::newRow("no such mode") << QSize(1234, 567);
    QTest::newRow("current width, other height") << QSize(current.width(), current.height() - 1);
    QTest::newRow("larger than the screen") << QSize(current.width() + 640, current.height() + 480);
    QTest::newRow("sides swapped") << current.transposed();
    QTest::newRow("zero") << QSize(0, 0);
    QTest::newRow("negative") << QSize(-current.width(), -current.height());
}

void TestDisplayMode::unavailableSizeChangesNothing()
{
    QFETCH(QSize, size);
    if (m_start.connected && m_start.modes.contains(size))
        QSKIP("The server happens to offer this size");

    QVERIFY(!display_mode::ChangeScreenResolution(size.width(), size.height()));
    verifyScreenUnchanged();
}

void TestDisplayMode::currentSizeSucceeds()
{
    if (!m_start.connected) {
        QVERIFY(!display_mode::ChangeScreenResolution(1280, 1024));
        return;
    }
    if (!m_start.modes.contains(m_start.size))
        QSKIP("The X server offers no RandR mode of its own size, so no switch can succeed here");

    // Timestamps count milliseconds: keep the switch apart from the server's start.
    QTest::qSleep(5);
    QVERIFY(display_mode::ChangeScreenResolution(m_start.size.width(), m_start.size.height()));
    const ScreenState now = readScreen();
    QCOMPARE(now.size, m_start.size);
    QCOMPARE(now.crtcs, m_start.crtcs);
    // The CRTC was really set, not merely found to be right already.
    QVERIFY2(now.lastSet > m_start.lastSet,
             qPrintable(QStringLiteral("last set %1, before %2").arg(now.lastSet).arg(m_start.lastSet)));
}

QTEST_GUILESS_MAIN(TestDisplayMode)
#include "test_display_mode.moc"
