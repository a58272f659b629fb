#pragma once

#include <QWidget>

class AppWindows;

// The simulated exam screen.
class TFormTest : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTest(AppWindows &windows);

private:
    AppWindows &w;
};
