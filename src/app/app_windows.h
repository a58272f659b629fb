#pragma once

class ProgramContext;
class Dialogs;
class TFormLogin;
class TFormTest;
class TFormMain;
class TfrmSet;
class TFormLoginHelp;
class TFormReView;
class TFormTip;
class TFormTipSetBtn;
class TFormShowPicDetail;

// The program's windows, created once in a fixed order; later windows may rely on earlier ones.
// Every window reaches the others and the shared context through this.
class AppWindows
{
public:
    AppWindows(ProgramContext &context, Dialogs &dialogs);
    ~AppWindows();
    AppWindows(const AppWindows &) = delete;
    AppWindows &operator=(const AppWindows &) = delete;

    // Creates the nine windows in order; returns false when the start window could not open
    // the question database (startupError() says why).
    bool createAll();

    ProgramContext &ctx;
    Dialogs &dialogs;

    TFormLogin *login = nullptr;
    TFormTest *test = nullptr;
    TFormMain *main = nullptr;
    TfrmSet *set = nullptr;
    TFormLoginHelp *loginHelp = nullptr;
    TFormReView *review = nullptr;
    TFormTip *tip = nullptr;
    TFormTipSetBtn *tipSetBtn = nullptr;
    TFormShowPicDetail *showPicDetail = nullptr;
};
