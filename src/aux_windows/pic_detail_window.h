#pragma once

#include <QWidget>

class AppWindows;

class TFormShowPicDetail : public QWidget
{
    Q_OBJECT
public:
    explicit TFormShowPicDetail(AppWindows &windows);

private:
    AppWindows &w;
};
