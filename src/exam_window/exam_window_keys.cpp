// The exam window's keypad commands and its own title-bar buttons.
#include "exam_window.h"

#include "exam_panels.h"
#include "exam_screen.h"
#include "ui_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindowStateChangeEvent>

void TFormTest::WMHotKey(const QList<int> &ids)
{
    // A message box of ours is open: its nested event loop must not run exam commands. The
    // key itself went to the box (the platform's keys hand it over while a box is open).
    if (QApplication::activeModalWidget() || !m_flow)
        return;
    if (readingKeyPressed(ids))
        return;   // a reading key is never an exam key
    ui::runAction(this, m_env.dialogs, [&] { m_flow->keysPressed(ids, m_keyIds); });
}

void TFormTest::btnMaxClick()
{
    const QRect screen = screenRect();
    if (width() == 1024) {
        setGeometry(screen);
        showFullScreen();
        centre(pnlTestMain);
        centre(pnlTestNotice);
    } else {
        restoreSize();
        pnlTestNotice->move(0, 0);
    }
    pnlan->move(width() - 75, 0);
    pnlTestMain->edtForFocus->setFocus();
}

void TFormTest::restoreSize()
{
    showNormal();
    const QRect screen = screenRect();
    setGeometry(ui::centred(screen.width(), 1024), ui::centred(screen.height(), 768), 1024, 768);
    pnlTestMain->move(0, 0);
    pnlan->move(width() - 75, 0);
}

void TFormTest::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Back from the task bar: the 1024×768 window, as the restore command gives it.
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized) && x() != 0)
        restoreSize();
}

