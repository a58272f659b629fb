#pragma once

#include <QWidget>

class AppWindows;

class TFormTip : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTip(AppWindows &windows);

private:
    AppWindows &w;
};
