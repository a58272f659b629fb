#pragma once

class AnswerQueue;
class QLabel;
class QWidget;

namespace ui {

// The small red line that says a seat is offline: the school's server cannot be reached and the
// answers wait on this seat. Shown only while that is so; none without a server (null queue).
QLabel *offlineLabel(QWidget *parent, AnswerQueue *queue, int x, int y);

} // namespace ui
