#pragma once

#include <QWidget>

class AppWindows;

class TFormLoginHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TFormLoginHelp(AppWindows &windows);

private:
    AppWindows &w;
};
