#pragma once

#include "window_env.h"

#include <QWidget>

class QComboBox;
class QLabel;

// "显示": the size of every window ("界面缩放") and the high-contrast look ("高对比度"). Both are
// stored at once and take effect at the next start, as the page says beside them.
class DisplayPage : public QWidget
{
    Q_OBJECT
public:
    explicit DisplayPage(WindowEnv &env, QWidget *parent = nullptr);

    QComboBox *cbbJieMianSuoFang = nullptr;
    QComboBox *cbbGaoDuiBi = nullptr;
    QLabel *lblSuoFangTip = nullptr;
    QLabel *lblGaoDuiBiTip = nullptr;

    // Shows the stored choices.
    void load();

private:
    void store();

    WindowEnv &m_env;
    bool m_loading = false;
};
