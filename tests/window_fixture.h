#pragma once

#include "app_windows.h"
#include "dialogs.h"
#include "program_context.h"
#include "services.h"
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

    void message(QWidget *parent, const QString &title, const QString &text, Icon icon) override
    {
        messages << Asked{title, text, false};
        if (realBoxes)
            Dialogs::message(parent, title, text, icon);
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
    // Messages open a real message box with its own event loop (someone must close it).
    bool realBoxes = false;
};

// A screen of a chosen size, so that a test can be a small netbook screen or a large one.
class FixedScreen : public ScreenInfo
{
public:
    explicit FixedScreen(QSize size) : m_size(size) {}
    QSize size() const override { return m_size; }
    QRect availableGeometry() const override { return QRect(QPoint(0, 0), m_size); }

private:
    QSize m_size;
};

// Records what the program asked of the desktop instead of doing it.
class RecordingAutostart : public AutostartService
{
public:
    bool set(bool enabled, const QString &) override
    {
        calls << enabled;
        return true;
    }
    QList<bool> calls;
};

class RecordingDisplayMode : public DisplayModeService
{
public:
    bool change(int width, int height) override
    {
        changes << QSize(width, height);
        return false;
    }
    QList<QSize> changes;
};

// Stands in for the speech service: keeps what it was asked to read. Available unless a test
// says otherwise.
class RecordingSpeaker : public Speaker
{
public:
    void prepare() override { ++prepared; }
    Availability availability() const override { return state; }
    QString unavailableReason() const override { return reason; }
    void say(const QString &text) override { said << text; }
    void stop() override { ++stops; }
    void setRateAndVolume(int r, int v) override
    {
        rate = r;
        volume = v;
    }
    // The service's answer arrives.
    void answer(Availability a, const QString &why = QString())
    {
        state = a;
        reason = why;
        emit availabilityChanged();
    }

    Availability state = Availability::Available;
    QString reason;
    QStringList said;
    int stops = 0;
    int prepared = 0;
    int rate = 0;
    int volume = 100;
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
        services.screen = std::make_unique<FixedScreen>(QSize(1280, 1024));
        services.autostart = std::make_unique<RecordingAutostart>();
        services.displayMode = std::make_unique<RecordingDisplayMode>();
        services.speech = std::make_unique<RecordingSpeaker>();
        windows = std::make_unique<AppWindows>(*ctx, dialogs, services);
    }
    bool start() { return windows->createAll(); }
    // Runs on a screen of this size (call before start()).
    ProgramRun &onScreen(QSize size)
    {
        services.screen = std::make_unique<FixedScreen>(size);
        return *this;
    }
    RecordingAutostart &autostart() { return static_cast<RecordingAutostart &>(*services.autostart); }
    RecordingDisplayMode &displayMode() { return static_cast<RecordingDisplayMode &>(*services.displayMode); }
    RecordingSpeaker &speaker() { return static_cast<RecordingSpeaker &>(*services.speech); }
    // Writes one setting before or during the run.
    ProgramRun &set(const QString &section, const QString &key, const QString &value)
    {
        storeText(ctx->settings, section, key, value);
        return *this;
    }

    TempProgramFolder folder;
    RecordingDialogs dialogs;
    Services services;
    std::unique_ptr<ProgramContext> ctx;
    std::unique_ptr<AppWindows> windows;
};
