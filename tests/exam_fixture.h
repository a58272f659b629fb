#pragma once

// A program run on a generated bank with the exam window open on its notice page.
#include "exam_window.h"
#include "main_window.h"
#include "start_window.h"
#include "window_fixture.h"

#include <QPushButton>

inline const QString scheme1Keys = QStringLiteral(
    "A=97|1\r\nB=98|2\r\nC=99|3\r\nD=101|5\r\nDui=100|4\r\nCuo=102|6\r\nShangTi=109|-\r\nXiaTi=107|+\r\nJiaoJuan=111|/\r\n");

// Settings of an exam run: the exam mode ("1" the 2013 mode), the program mode, more lines of
// [BaseSet], the first nine keys, and more sections at the end.
inline QString examSettings(const QString &testMode, const QString &mode = QStringLiteral("GeRen"),
                            const QString &baseExtra = {}, const QString &keys = scheme1Keys, const QString &tail = {})
{
    return QStringLiteral("[BaseSet]\r\nMode=%1\r\nPassWord=TnVsbA==\r\n").arg(mode) + baseExtra
        + QStringLiteral("[System]\r\nArea=11\r\n"
                         "[BaseSetGeRen]\r\nXingMing=张三\r\nXingBie=男\r\nJiaZhaoLeiXing=C2\r\n"
                         "[TitleFunc]\r\nTestMode=%1\r\nXuanXiangLuanXu=1\r\n[ShortKey]\r\nFangAn=1\r\n").arg(testMode)
        + keys
        + QStringLiteral("DiYiTi=36|Home\r\nDi41Ti=106|*\r\nZuiHouTi=35|End\r\nWeiDa=110|.\r\nQueRenJiaoJuan=13|E\r\n"
                         "QueRenKaiShi=13|E\r\n")
        + tail;
}

struct ExamRun : ProgramRun
{
    // bank: the start window's button 0 … 5 (C1C2C3C4, A1A3B1, A2B2, DEF, HF, WM). realTime: the
    // system clock drives the exam, else the count-downs move only when the test moves `clock`.
    explicit ExamRun(const QString &settings, int bank = 0, bool generated = true, bool realTime = false)
        : ProgramRun(settings, !generated)
    {
        if (!realTime)
            ctx->clock = &clock;
        if (generated)
            folder.buildBank(generateContent(1000));
        if (!start())
            qFatal("the program did not start");
        windows->login->show();
        windows->login->bankButton[bank]->click();
        windows->main->btnMoNiKaoShi->click();
    }
    ~ExamRun() { windows.reset(); } // before the clock they read

    TFormTest *exam() { return windows->test; }
    ExamFlow &flow() { return *exam()->flow(); }
    ExamSession &session() { return *exam()->session(); }
    // Lets time pass for the exam: every count-down step due by then runs, as its timer would.
    void elapse(qint64 ms)
    {
        clock.advance(ms);
        flow().advance();
    }

    ManualClock clock;
};
