#pragma once

#include "balloon.h"

class AppWindows;
class QCheckBox;
class QLabel;

// The balloon "设置按钮提示" that points the learner at the settings button of the start window.
class TFormTip : public BalloonWindow
{
    Q_OBJECT
public:
    explicit TFormTip(AppWindows &windows);

    QLabel *lbl1 = nullptr;
    QCheckBox *chkNoShow = nullptr;

public slots:
    void lbl1Click();
    void chkNoShowClick();

protected:
    void balloonClicked() override { lbl1Click(); }

private:
    AppWindows &w;
};
