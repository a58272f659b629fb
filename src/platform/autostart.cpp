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
// Desktop-entry Exec quoting. A reader undoes the string escapes of the value first and the
// quoting of the argument after that, so we apply them the other way round: inside double
// quotes ", `, $ and \ take a backslash; then every backslash of the result is doubled and
// line breaks and tabs become \n, \r, \t. A literal % is written %%.
QString execValue(const QString &path)
{
    QString argument = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            argument += QLatin1Char('\\');
        argument += c;
    }
    argument += QLatin1Char('"');

    QString value;
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '\\': value += QLatin1String("\\\\"); break;
        case '\n': value += QLatin1String("\\n"); break;
        case '\r': value += QLatin1String("\\r"); break;
        case '\t': value += QLatin1String("\\t"); break;
        case '%': value += QLatin1String("%%"); break;
        default: value += c;
        }
    }
    return value;
}
} // namespace

bool set(bool enabled, const QString &executablePath)
{
    const QString path = entryPath();
    if (!enabled)
        return !QFile::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    const QString exec = execValue(executablePath);
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Dravenko\nName[zh_CN]=Dravenko驾考训练\n"
                                        "Exec=%1\nX-GNOME-Autostart-enabled=true\n").arg(exec);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return f.commit();
}

} // namespace autostart
