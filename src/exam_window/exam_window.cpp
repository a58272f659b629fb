#include "exam_window.h"

#include "app_windows.h"

TFormTest::TFormTest(AppWindows &windows)
    : w(windows)
{
    setObjectName(QStringLiteral("TFormTest"));
    setWindowTitle(QStringLiteral("模拟考试"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1024, 768);
}
