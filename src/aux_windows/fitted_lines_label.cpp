#include "fitted_lines_label.h"

#include <QPainter>

void FittedLinesLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const QFontMetrics fm(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    const int pitch = qMax(qMin(fm.lineSpacing(), height() / qMax<int>(lines.size(), 1)), font().pixelSize());
    // Centre the glyphs' ascent and descent in each line's pitch.
    const int baseline = (pitch + fm.ascent() - fm.descent()) / 2;
    for (int i = 0; i < lines.size(); ++i) {
        const int advance = fm.horizontalAdvance(lines.at(i));
        p.save();
        p.translate(0, i * pitch + baseline);
        if (advance > width())
            p.scale(qreal(width()) / advance, 1.0);
        p.drawText(0, 0, lines.at(i));
        p.restore();
    }
}
