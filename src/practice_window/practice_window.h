#pragma once

#include <QWidget>

class AppWindows;

// One practice run over the questions a study mode selected.
class TFormReView : public QWidget
{
    Q_OBJECT
public:
    explicit TFormReView(AppWindows &windows);

private:
    AppWindows &w;
};
