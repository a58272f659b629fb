// The program entry: application title, look, translations, the windows, the message loop.
#include "app_windows.h"
#include "contrast.h"
#include "dialogs.h"
#include "display_options.h"
#include "fonts.h"
#include "program_context.h"
#include "program_places.h"
#include "scale_factor.h"
#include "services.h"
#include "start_window.h"
#include "translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

// The executable's folder while no application object can tell it yet.
QString executableFolder(const char *argv0)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self.isEmpty() ? QString::fromLocal8Bit(argv0) : self).absolutePath();
}

} // namespace

int main(int argc, char *argv[])
{
    // The window size must be fixed before Qt opens the screen: the settings are read first.
    const display_options::Options display =
        scale_factor::prepareBeforeStart(ProgramPlaces::locate(executableFolder(argv[0])).settingsPath());
    QApplication app(argc, argv);
    scale_factor::restoreEnvironment();
    QApplication::setApplicationName(QStringLiteral("欢迎使用Morlisset"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dravenko"));
    installChineseTranslation();
    installLook();
    ui::installContrast(display.contrast);

    Dialogs dialogs;
    // Shipped files are found from the executable's own place, wherever it was unpacked.
    const ProgramPlaces places = ProgramPlaces::locate(QCoreApplication::applicationDirPath());
    QString error;
    if (!places.prepareUserFiles(&error)) {
        dialogs.message(nullptr, QStringLiteral("错误"), error, Dialogs::Icon::Critical);
        return 1;
    }
    ProgramContext context(places);
    Services services;
    AppWindows windows(context, dialogs, services);
    while (!windows.createAll()) {
        // A school's server may come back: the learner decides whether to wait for it.
        if (context.db.lastProblem() == DatabaseProblem::Unreachable) {
            if (dialogs.retryOrQuit(nullptr, QStringLiteral("无法连接服务器"), windows.login->startupError()))
                continue;
            return 1;
        }
        dialogs.message(nullptr, QStringLiteral("错误"), windows.login->startupError(), Dialogs::Icon::Critical);
        return 1;
    }
    QObject::connect(windows.login, &TFormLogin::programEndRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    windows.login->show();
    if (!context.bankUpdateNotice.isEmpty())
        QTimer::singleShot(0, windows.login, [&] {
            dialogs.message(windows.login, QStringLiteral("提示"), context.bankUpdateNotice, Dialogs::Icon::Information);
        });
    return app.exec();
}
