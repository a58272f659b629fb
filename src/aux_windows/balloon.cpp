#include "balloon.h"

#include "contrast.h"
#include "fitted_lines_label.h"
#include "fonts.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QShortcut>

BalloonWindow::BalloonWindow(Pointer pointer, QSize outerSize, const QString &text, const QRect &textRect,
                             const QRect &checkRect)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_pointer(pointer)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(outerSize);
    setMask(QRegion(outline(QRectF(QPointF(0, 0), QSizeF(outerSize)), pointer).toFillPolygon().toPolygon()));
    setFont(pixelFont("宋体", 12));
    // The controls fill their background from this, so they sit yellow on the balloon.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::backgroundColour(Qt::yellow));
    setPalette(pal);

    lbl1 = new FittedLinesLabel(text, this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(textRect);
    lbl1->setAutoFillBackground(true);

    chkNoShow = new QCheckBox(QStringLiteral("不再提示"), this);
    chkNoShow->setObjectName(QStringLiteral("chkNoShow"));
    chkNoShow->setGeometry(checkRect);
    chkNoShow->setBackgroundRole(QPalette::Window); // buttons fill with the Button colour otherwise
    chkNoShow->setAutoFillBackground(true);
    connect(chkNoShow, &QCheckBox::clicked, this, &BalloonWindow::chkNoShowClick);
    // Escape dismisses the tip as a click on it does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &BalloonWindow::lbl1Click);
}

void BalloonWindow::lbl1Click()
{
    emit dismissed();
    close();
}

void BalloonWindow::chkNoShowClick()
{
    if (chkNoShow->isChecked())
        rememberNoShow();
    emit dismissed();
    close();
}

QPainterPath BalloonWindow::outline(const QRectF &area, Pointer pointer)
{
    const QRectF body(area.left(), area.top(), area.width(), area.height() - PointerIndent);
    QPainterPath path;
    path.addRoundedRect(body, Rounding / 2.0, Rounding / 2.0);

    // The pointer leans outwards: its tip sits one indent in from the side, its base a little
    // further in, clear of the rounded corner.
    const qreal baseY = body.bottom() - 1; // overlap the body so the two fill as one shape
    const qreal tipY = area.bottom();
    QPolygonF pointerShape;
    if (pointer == Pointer::BottomLeft) {
        const qreal x = area.left() + PointerIndent;
        pointerShape << QPointF(x, tipY) << QPointF(x + PointerIndent, baseY) << QPointF(x + 2 * PointerIndent, baseY);
    } else {
        const qreal x = area.right() - PointerIndent;
        pointerShape << QPointF(x, tipY) << QPointF(x - PointerIndent, baseY) << QPointF(x - 2 * PointerIndent, baseY);
    }
    pointerShape << pointerShape.first();
    QPainterPath tip;
    tip.addPolygon(pointerShape);
    return path.united(tip).simplified();
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Half a pixel in, so the 1-pixel border lies on the last pixels inside the mask.
    p.setPen(QPen(ui::textColour(Qt::black), 1));
    p.setBrush(ui::backgroundColour(Qt::yellow));
    p.drawPath(outline(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_pointer));
}

void BalloonWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // The text label passes its clicks on to here, so this covers "click on the text" too.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        lbl1Click();
    else
        QWidget::mouseReleaseEvent(event);
}
