#pragma once

#include "app_windows.h"
#include "dialogs.h"
#include "program_context.h"
#include "test_support.h"

#include <QQueue>
#include <QStringList>
#include <memory>

// Answers message boxes and input boxes in place of a person, and remembers what was asked.
class RecordingDialogs : public Dialogs
{
public:
    struct Asked
    {
        QString caption;
        QString text;
        bool masked = false;
    };

    void message(QWidget *, const QString &title, const QString &text, Icon) override
    {
        messages << Asked{title, text, false};
    }
    bool okCancel(QWidget *, const QString &title, const QString &text, Icon) override
    {
        questions << Asked{title, text, false};
        return okAnswer;
    }
    QString inputBox(QWidget *, const QString &caption, const QString &prompt, bool masked) override
    {
        inputs << Asked{caption, prompt, masked};
        return typed.isEmpty() ? QString() : typed.dequeue();
    }

    QList<Asked> messages;
    QList<Asked> questions;
    QList<Asked> inputs;
    QQueue<QString> typed;  // answers to input boxes, in order; empty: cancelled
    bool okAnswer = false;
};

// A program run on a temporary program folder with the fixture bank.
struct ProgramRun
{
    explicit ProgramRun(const QString &settingsText, bool withBank = true)
    {
        if (withBank)
            folder.buildFixtureBank();
        if (!settingsText.isNull())
            folder.writeSettings(settingsText);
        ctx = std::make_unique<ProgramContext>(folder.path());
        windows = std::make_unique<AppWindows>(*ctx, dialogs);
    }
    bool start() { return windows->createAll(); }
    // Writes one setting before or during the run.
    ProgramRun &set(const QString &section, const QString &key, const QString &value)
    {
        ctx->settings.writeSetting(section, key, value);
        return *this;
    }

    TempProgramFolder folder;
    RecordingDialogs dialogs;
    std::unique_ptr<ProgramContext> ctx;
    std::unique_ptr<AppWindows> windows;
};
