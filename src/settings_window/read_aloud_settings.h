#pragma once

#include "window_env.h"

#include <QWidget>

class QLabel;
class QSlider;

// "朗读": the speed and the volume of reading aloud in the practice and exam windows, one row
// of the function settings. Each change is stored at once and used from the next text read.
class ReadAloudSettings : public QWidget
{
    Q_OBJECT
public:
    ReadAloudSettings(WindowEnv &env, QWidget *parent = nullptr);

    // Shows the stored values.
    void load();

    QSlider *trckbrLangDuSuDu = nullptr;     // −10 … 10
    QSlider *trckbrLangDuYinLiang = nullptr; // 0 … 100
    QLabel *lblLangDuSuDu = nullptr;
    QLabel *lblLangDuYinLiang = nullptr;

private:
    void showValues();

    WindowEnv &m_env;
    bool m_loading = false;
};
