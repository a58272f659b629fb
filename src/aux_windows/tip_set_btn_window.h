#pragma once

#include "balloon.h"

class AppWindows;

// The balloon "辅助设置按钮提示": the hidden settings area of the start window also opens the
// settings on a double click.
class TFormTipSetBtn : public BalloonWindow
{
    Q_OBJECT
public:
    explicit TFormTipSetBtn(AppWindows &windows);

protected:
    void stopStartWindowTimer() override;
    void rememberNoShow() override;

private:
    AppWindows &w;
};
