#pragma once

#include <QWidget>

class AppWindows;

class TFormTipSetBtn : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTipSetBtn(AppWindows &windows);

private:
    AppWindows &w;
};
