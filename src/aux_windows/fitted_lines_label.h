#pragma once

#include <QLabel>

// A label for a few lines of text in a box drawn for 12-pixel 宋体. The CJK fonts that stand in
// for 宋体 are taller and a little wider, so a plain QLabel would cut off the last lines or
// the line ends. This one spaces the lines at most the font's line spacing and at least its
// pixel size, and squeezes a line that is too wide for the box instead of cutting it.
class FittedLinesLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
