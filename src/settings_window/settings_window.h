#pragma once

#include "window_env.h"

#include <QWidget>
#include <array>

class BaseSettingsPage;
class DisplayPage;
class KeySchemePage;
class QTabWidget;
class TitleFuncPage;

// What the school panel shows the main window while it is being edited.
struct SchoolPreview
{
    QString fullName;
    QString web;
    QString picture;       // a file path, or empty for the program's jx.jpg
    QString introduction;  // the memo text: introduction, empty line, contact, address
};

// The settings window "设置": base settings with the school or learner information, titles and
// functions, keyboard schemes. It edits the settings model; what it shows the other windows
// before saving travels through its signals, which the application connects.
class TfrmSet : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSet(WindowEnv &env);

    QTabWidget *pgcSet = nullptr;
    BaseSettingsPage *tsSystemSet = nullptr;
    TitleFuncPage *tsTitleFunc = nullptr;
    KeySchemePage *tsShortKeySet = nullptr;
    DisplayPage *tsDisplay = nullptr;   // "显示"

    // Loads every control from the settings (at creation and whenever the base tab shows).
    void LoadSettingsForMode(const QString &how, const QString &mode = QString());
    // Tells the other windows what the loaded controls say (module buttons, text bar, title,
    // exam mode), as a user's change of each control would.
    void applyToWindows();
    // Brings "功能-标题设置" to the front (where the exam mode is chosen).
    void showTitleFuncTab();
    // The start window could not fit the title: say so.
    void titleTooWide();

signals:
    void softTitleChanged(const QString &title);
    void startButtonsChanged(bool hideHelp, bool hideSet);
    void textBarChanged(bool shown, bool inFront, const QString &text);
    void scrollTextChanged(const QString &text);
    void scrollSpeedChanged(int position);
    void modulesChanged(const std::array<bool, 6> &shown);
    void reviewModuleChanged(bool shown);
    void examModeChanged(bool newMode);
    void schoolPreviewChanged(const SchoolPreview &school);
    void personalPreviewChanged(const QString &web, const QString &school);
    void mainBesideRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();

    WindowEnv &m_env;
};
