#include "contrast.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace ui {

namespace {

display_options::Contrast g_contrast = display_options::Contrast::Normal;
QString g_sheetBefore;   // the application's style sheet without the look's part

bool whiteOnBlack() { return g_contrast == display_options::Contrast::WhiteOnBlack; }

QColor ink() { return whiteOnBlack() ? QColor(Qt::white) : QColor(Qt::black); }
QColor paper() { return whiteOnBlack() ? QColor(Qt::black) : QColor(Qt::white); }

QPalette contrastPalette()
{
    const QColor fg = ink();
    const QColor bg = paper();
    // Disabled text stays readable (7:1 against the background) yet looks different.
    const QColor faint = whiteOnBlack() ? QColor(0xb3, 0xb3, 0xb3) : QColor(0x59, 0x59, 0x59);
    QPalette pal;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = group == QPalette::Disabled ? faint : fg;
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                                         QPalette::ToolTipBase, QPalette::Light, QPalette::Midlight})
            pal.setColor(group, role, bg);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                                         QPalette::BrightText, QPalette::PlaceholderText})
            pal.setColor(group, role, text);
        for (QPalette::ColorRole role : {QPalette::Dark, QPalette::Mid, QPalette::Shadow})
            pal.setColor(group, role, fg);
        pal.setColor(group, QPalette::Highlight, fg);
        pal.setColor(group, QPalette::HighlightedText, bg);
        pal.setColor(group, QPalette::Link, fg);
        pal.setColor(group, QPalette::LinkVisited, fg);
    }
    return pal;
}

// Every control that takes the focus shows it with a 3-pixel outline in the text colour; the
// buttons lose their shaded faces, which blur the edge between text and background.
QString contrastStyleSheet()
{
    const QString fg = ink().name();
    const QString bg = paper().name();
    return QStringLiteral(
               "QPushButton, QToolButton { color: %1; background: %2; border: 1px solid %1; padding: 2px 4px; }"
               "QPushButton:disabled, QToolButton:disabled { border-style: dashed; }"
               "QPushButton:pressed, QPushButton:checked, QToolButton:checked { color: %2; background: %1; }"
               "QPushButton:focus, QToolButton:focus { border: 3px solid %1; padding: 0px 2px; }"
               "QCheckBox:focus, QRadioButton:focus { border: 3px solid %1; }"
               // A hollow box or ring when off, a filled one when on: told by shape, not shade.
               "QCheckBox::indicator, QRadioButton::indicator { width: 10px; height: 10px; border: 2px solid %1;"
               " background: %2; }"
               "QRadioButton::indicator { border-radius: 7px; }"
               "QCheckBox::indicator:checked, QRadioButton::indicator:checked { background: %1; }"
               "QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-style: dotted; }"
               "QLineEdit, QComboBox, QSpinBox, QTextEdit, QTextBrowser, QListView, QListWidget, QTableView"
               " { color: %1; background: %2; border: 1px solid %1; }"
               "QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QTextEdit:focus, QTextBrowser:focus,"
               " QListView:focus, QListWidget:focus, QTableView:focus { border: 3px solid %1; }"
               "QTabBar::tab { color: %1; background: %2; border: 1px solid %1; padding: 3px 8px; }"
               "QTabBar::tab:selected { color: %2; background: %1; }"
               "QTabBar::tab:focus { border: 3px solid %1; }"
               "QGroupBox { color: %1; border: 1px solid %1; }")
        .arg(fg, bg);
}

} // namespace

void installContrast(display_options::Contrast contrast)
{
    const bool wasOn = highContrast();
    if (!wasOn)
        g_sheetBefore = qApp->styleSheet();
    g_contrast = contrast;
    if (contrast == display_options::Contrast::Normal) {
        if (wasOn) {
            QApplication::setPalette(QApplication::style()->standardPalette());
            qApp->setStyleSheet(g_sheetBefore);
        }
        return;
    }
    QApplication::setPalette(contrastPalette());
    qApp->setStyleSheet(g_sheetBefore + contrastStyleSheet());
}

display_options::Contrast contrast()
{
    return g_contrast;
}

QColor textColour(const QColor &normal)
{
    return highContrast() ? ink() : normal;
}

QString resultMark(bool right)
{
    return right ? QStringLiteral("√ 答对") : QStringLiteral("× 答错");
}

QColor backgroundColour(const QColor &normal)
{
    return highContrast() ? paper() : normal;
}

} // namespace ui
