#pragma once

#include "balloon.h"

class AppWindows;
class QCheckBox;
class QLabel;

// The balloon "辅助设置按钮提示": the hidden settings area of the start window also opens the
// settings on a double click.
class TFormTipSetBtn : public BalloonWindow
{
    Q_OBJECT
public:
    explicit TFormTipSetBtn(AppWindows &windows);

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
