#pragma once

#include <QString>

class QWidget;

// Message boxes and the input box, kept on top. Windows ask through this so that a test can
// answer in place of a person.
class Dialogs
{
public:
    enum class Icon { Information, Warning, Critical };

    virtual ~Dialogs() = default;
    virtual void message(QWidget *parent, const QString &title, const QString &text, Icon icon);
    // True when the person pressed OK.
    virtual bool okCancel(QWidget *parent, const QString &title, const QString &text, Icon icon);
    // A failure that may pass: true for "重试", false for "退出".
    virtual bool retryOrQuit(QWidget *parent, const QString &title, const QString &text);
    // The typed text, or empty when cancelled. A masked box shows "*"; the buttons are
    // "确定"/"取消".
    virtual QString inputBox(QWidget *parent, const QString &caption, const QString &prompt, bool masked);
    // A file to open; `current` is offered again and returned when the dialog is cancelled.
    virtual QString openFile(QWidget *parent, const QString &caption, const QString &filter, const QString &current);
};
