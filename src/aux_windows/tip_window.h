#pragma once

#include "balloon.h"

class AppWindows;

// The balloon "设置按钮提示" that points the learner at the settings button of the start window.
class TFormTip : public BalloonWindow
{
    Q_OBJECT
public:
    explicit TFormTip(AppWindows &windows);

protected:
    void stopStartWindowTimer() override;
    void rememberNoShow() override;

private:
    AppWindows &w;
};
