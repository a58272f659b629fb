#pragma once

#include <QString>

#include <functional>

class QLabel;
class QWidget;

// What a screen reader is told about controls whose content is painted or changes on its own.
// Each setter raises the event a reader listens to when, and only when, the told text changes.
namespace ui {

void tellName(QWidget *widget, const QString &name);
void tellDescription(QWidget *widget, const QString &description);

// A control that carries a value of its own (the exam clock): a number in [minimum, maximum]
// for the value interface and the words a reader speaks as its description.
void makeValueControl(QWidget *widget, int minimum, int maximum);
// A label read as its caption and its current text ("您的答案：B"), told again at each new text.
void nameWithText(QLabel *label, const QString &prefix);
void tellValue(QWidget *widget, int value, const QString &words);

// A panel drawn over a window: an alert (the error tip, the fail prompt), which readers
// announce when it shows, or else a dialog. raiseAlert tells an alert again while it shows.
void setAlert(QWidget *panel, bool alert);
void raiseAlert(QWidget *widget);

// Escape closes the window (a secondary window or dialog), unless `allowed` says the key
// means something else just now.
void closeOnEscape(QWidget *window, std::function<bool()> allowed = {});

} // namespace ui
