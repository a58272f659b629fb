#pragma once

#include "read_aloud.h"

#include <QObject>

class QPushButton;
class QWidget;
class SettingsModel;
class Speaker;

// The "朗读" switch of the practice and exam windows: a checkable button that shows whether
// questions are read aloud, the reading flow behind it, and the scheme's reading keys. The
// switch remembers its state in Config.ini; without a speech service it is disabled and its
// tooltip says why.
class ReadAloudSwitch : public QObject
{
    Q_OBJECT
public:
    ReadAloudSwitch(QWidget *parent, Speaker &speaker, SettingsModel &settings);

    // Asks for the speech service (never waits) and shows the stored state.
    void prepare();
    // A released key of the chosen scheme: the switch, the repeat or the explanation key.
    // True when the key was one of them.
    bool handleKey(int virtualKey);
    // Reading stops and nothing is shown (the window closes).
    void stop();

    QPushButton *button = nullptr;   // "btnLangDu"
    ReadAloud reader;

private:
    void showAvailability();
    void say(const QString &text);

    Speaker &m_speaker;
    SettingsModel &m_settings;
};
