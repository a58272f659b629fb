#include "app_windows.h"
#include "dialogs.h"
#include "fonts.h"
#include "program_context.h"
#include "start_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("欢迎使用Morlisset"));
    installLook();

    ProgramContext context(QCoreApplication::applicationDirPath());
    Dialogs dialogs;
    AppWindows windows(context, dialogs);
    if (!windows.createAll()) {
        dialogs.message(nullptr, QStringLiteral("错误"), windows.login->startupError(), Dialogs::Icon::Critical);
        return 1;
    }
    QObject::connect(windows.login, &TFormLogin::programEndRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    windows.login->show();
    return app.exec();
}
