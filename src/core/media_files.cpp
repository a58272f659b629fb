#include "media_files.h"

#include <QDir>
#include <QFileInfo>

namespace media_files {

namespace {
// A plain file name: no folder part, no way out of the folder.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(u'\0'));
}
} // namespace

QString findIgnoringCase(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return QString();
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

QString questionPicture(const QString &programFolder, const QString &pictureName)
{
    return findIgnoringCase(QDir(programFolder).filePath(QStringLiteral("image")), pictureName.trimmed());
}

QString buttonPicture(const QString &programFolder, const QString &bitmapName)
{
    return findIgnoringCase(QDir(programFolder).filePath(QStringLiteral("pictures")), bitmapName);
}

} // namespace media_files
