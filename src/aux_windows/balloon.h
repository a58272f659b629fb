#pragma once

#include <QPainterPath>
#include <QWidget>

// A frameless yellow speech balloon: a rounded body with a pointer below it, on the left or
// the right. The window's mask follows the outline, so the corners and the space beside the
// pointer are not part of the window.
class BalloonWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Pointer { BottomLeft, BottomRight };

    static constexpr int Rounding = 20;      // corner ellipse, across
    static constexpr int PointerIndent = 15; // the pointer's height below the body

    // The outline of a balloon filling area.
    static QPainterPath outline(const QRectF &area, Pointer pointer);

protected:
    // outerSize is the whole window, pointer included; it does not change.
    BalloonWindow(Pointer pointer, QSize outerSize, Qt::WindowFlags flags);

    // A click on the balloon itself, not on one of its controls.
    virtual void balloonClicked() = 0;

    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Pointer m_pointer;
};
