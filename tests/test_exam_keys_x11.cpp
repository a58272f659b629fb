// The exam's keypad on a real X server: keys of scheme 1 sent as real key events answer,
// move and hand in while another X client's window has the focus; a key that client holds
// stays with it; after the exam window closes the keys reach the other window again.
#include "exam_fixture.h"
#include "exam_panels.h"
#include "answer_grid.h"
#include "exam_screen.h"
#include "global_keys.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

// Another program: its own X connection and a focused window that counts its key presses.
struct OtherClient
{
    OtherClient()
    {
        c = xcb_connect(nullptr, nullptr);
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        window = xcb_generate_id(c);
        const quint32 values[] = {XCB_EVENT_MASK_KEY_PRESS};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, values);
        xcb_map_window(c, window);
        xcb_flush(c);
        symbols = xcb_key_symbols_alloc(c);
    }
    ~OtherClient()
    {
        xcb_key_symbols_free(symbols);
        xcb_disconnect(c);
    }
    void focus()
    {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    bool hasFocus()
    {
        xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const bool mine = r && r->focus == window;
        free(r);
        return mine;
    }
    xcb_keycode_t keycode(quint32 keysym)
    {
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_keycode_t k = codes ? codes[0] : 0;
        free(codes);
        return k;
    }
    // Holds a key as a hot key of its own.
    void grab(xcb_keycode_t k)
    {
        xcb_grab_key(c, 1, screen->root, XCB_MOD_MASK_ANY, k, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_flush(c);
    }
    // Key presses that arrived within `ms`.
    int presses(int ms = 400)
    {
        int n = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
                if ((e->response_type & 0x7f) == XCB_KEY_PRESS)
                    ++n;
                free(e);
            }
            QTest::qWait(20);
        }
        return n;
    }

    xcb_connection_t *c = nullptr;
    xcb_screen_t *screen = nullptr;
    xcb_window_t window = 0;
    xcb_key_symbols_t *symbols = nullptr;
};

void press(const char *keysymName)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keysymName)}), 0);
}

// Counts the paints a widget receives.
struct PaintCounter : QObject
{
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

class TestExamKeysX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void keypadWorksWhileAnotherWindowHasTheFocus();
    void openMessageBoxTakesTheKeys();
};

void TestExamKeysX11::keypadWorksWhileAnotherWindowHasTheFocus()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    OtherClient other;
    // The other program holds keypad 7 (first question) before the exam begins.
    other.grab(other.keycode(0xff95)); // KP_Home, keypad 7 without NumLock
    ExamRun run(examSettings(QStringLiteral("1")));
    QVERIFY(dynamic_cast<X11GlobalKeys *>(run.services.globalKeys.get()));
    TFormTest *w = run.exam();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    other.focus();
    QTRY_VERIFY(other.hasFocus());
    other.presses(100);

    press("KP_Enter"); // confirm start
    QTRY_VERIFY(run.session().isStarted());
    QTRY_VERIFY(w->pnlTestMain->isVisible());
    const bool right = exam_paper::displayKey(run.session().item(1).key) == QStringLiteral("√");
    press(right ? "KP_Left" : "KP_Right"); // keypad 4 is √, keypad 6 ×
    QTRY_COMPARE(w->pnlTestMain->lblYourKey->text(), right ? QStringLiteral("√") : QStringLiteral("×"));
    press("KP_Add"); // next
    QTRY_COMPARE(run.session().current(), 2);
    QCOMPARE(run.session().item(1).daTiJieGuo, QStringLiteral("1"));
    QCOMPARE(other.presses(), 0); // none of these reached the focused window

    // The held key: the other program keeps it, the exam says nothing and does not move.
    press("KP_Home");
    QCOMPARE(other.presses(), 1);
    QCOMPARE(run.session().current(), 2);
    QVERIFY(run.dialogs.messages.isEmpty());

    press("KP_Divide"); // hand in
    QTRY_VERIFY(w->pnlKaoShiQueRen->isVisible());
    press("KP_Enter"); // confirm the hand-in
    QTRY_VERIFY(run.session().handedIn());
    QTRY_VERIFY(w->pnlXinXiTiShi->isVisible());
    QCOMPARE(other.presses(), 0);

    // Closed: the keypad belongs to the focused window again.
    w->btnClose->click();
    QVERIFY(!w->isVisible());
    other.focus();
    press("KP_Add");
    press("KP_Divide");
    press("KP_Enter");
    QCOMPARE(other.presses(), 3);
}

void TestExamKeysX11::openMessageBoxTakesTheKeys()
{
    // Scheme 5: Enter hands in. "下一题" on the last question opens a real "已经是最后一题！";
    // the keypad's Enter pressed while it is open closes it and does nothing in the exam. The
    // answered last cell shows while the box is open.
    ExamRun run(examSettings(QStringLiteral("1"), QStringLiteral("GeRen"), {},
                             QStringLiteral("A=97|1\r\nB=98|2\r\nC=99|3\r\nD=96|5\r\nDui=97|4\r\nCuo=98|6\r\n"
                                            "ShangTi=109|-\r\nXiaTi=107|+\r\nJiaoJuan=13|/\r\n")),
                3);
    TFormTest *w = run.exam();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->pnlTestNotice->btnEnter->click();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    PaintCounter grid(w->pnlTestMain->advstrngrd1);
    run.flow().jumpTo(50);
    const QString key = exam_paper::displayKey(run.session().item(50).key);
    w->pnlTestMain->answerButtons[key.at(0).unicode() - 'A']->click(); // right: no error tip
    QTest::qWait(100);
    grid.paints = 0;
    run.dialogs.realBoxes = true;
    bool boxSeen = false, closedByHand = false;
    int paintsWhileOpen = -1;
    QTimer::singleShot(400, w, [&] {
        boxSeen = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr;
        paintsWhileOpen = grid.paints;
        press("KP_Enter");
    });
    QTimer::singleShot(2500, w, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            closedByHand = true;
            box->reject();
        }
    });
    w->pnlTestMain->btnXiaTi->click();
    QVERIFY(boxSeen);
    QCOMPARE(run.dialogs.messages.last().text, QStringLiteral("已经是最后一题！"));
    QVERIFY(!closedByHand); // Enter closed it
    QTest::qWait(200);
    QVERIFY(!w->pnlKaoShiQueRen->isVisible());
    QVERIFY2(paintsWhileOpen > 0, "the answered cell waited for the box to close");
    // Without a box the same key opens the hand-in, and confirms it.
    press("KP_Enter");
    QTRY_VERIFY(w->pnlKaoShiQueRen->isVisible());
    press("KP_Enter");
    QTRY_VERIFY(run.session().handedIn());
    w->btnClose->click();
}

QTEST_MAIN(TestExamKeysX11)
#include "test_exam_keys_x11.moc"
