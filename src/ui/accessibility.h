#pragma once

#include <QString>

#include <functional>

class QWidget;

// What a screen reader is told about controls whose content is painted or changes on its own.
// Each setter raises the event a reader listens to when, and only when, the told text changes.
namespace ui {

void tellName(QWidget *widget, const QString &name);
void tellDescription(QWidget *widget, const QString &description);

// A control that carries a value of its own (the exam clock): a number in [minimum, maximum]
// for the value interface and the words a reader speaks as its description.
void makeValueControl(QWidget *widget, int minimum, int maximum);
void tellValue(QWidget *widget, int value, const QString &words);

// A panel that appears as an alert (the error tip, the fail prompt). Readers announce an alert
// when it shows; raiseAlert also tells it again while it stays shown, as its text changes.
void makeAlert(QWidget *widget);
void raiseAlert(QWidget *widget);

// Escape closes the window (a secondary window or dialog), unless `allowed` says the key
// means something else just now.
void closeOnEscape(QWidget *window, std::function<bool()> allowed = {});

} // namespace ui
