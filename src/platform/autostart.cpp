#include "autostart.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace autostart {

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/QxrvAutoStart.desktop");
}

namespace {
// Desktop-entry Exec quoting: the path in double quotes with ", `, $ and \ escaped.
QString quoted(const QString &path)
{
    QString out;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += QLatin1Char('\\');
        out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}
} // namespace

bool set(bool enabled, const QString &executablePath)
{
    const QString path = entryPath();
    if (!enabled)
        return !QFile::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QString exec = quoted(executablePath);
    exec.replace(QLatin1Char('%'), QLatin1String("%%"));
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Dravenko\nName[zh_CN]=Dravenko驾考训练\n"
                                        "Exec=%1\nX-GNOME-Autostart-enabled=true\n").arg(exec);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return f.commit();
}

} // namespace autostart
