#include "app_windows.h"

#include "exam_window.h"
#include "login_help_window.h"
#include "main_window.h"
#include "pic_detail_window.h"
#include "practice_window.h"
#include "settings_window.h"
#include "start_window.h"
#include "tip_set_btn_window.h"
#include "tip_window.h"

static void initResources()
{
    // The window pictures live in a static library: register them explicitly.
    Q_INIT_RESOURCE(resources);
}

AppWindows::AppWindows(ProgramContext &context, Dialogs &dialogs_)
    : ctx(context)
    , dialogs(dialogs_)
{
    initResources();
}

AppWindows::~AppWindows()
{
    // Reverse order of creation; the start window last, as it owns the run.
    delete showPicDetail;
    delete tipSetBtn;
    delete tip;
    delete review;
    delete loginHelp;
    delete set;
    delete main;
    delete test;
    delete login;
}

bool AppWindows::createAll()
{
    login = new TFormLogin(*this);
    if (!login->startupError().isEmpty())
        return false;
    test = new TFormTest(*this);
    main = new TFormMain(*this);
    set = new TfrmSet(*this);
    loginHelp = new TFormLoginHelp(*this);
    review = new TFormReView(*this);
    tip = new TFormTip(*this);
    tipSetBtn = new TFormTipSetBtn(*this);
    showPicDetail = new TFormShowPicDetail(*this);
    return true;
}
