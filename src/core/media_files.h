#pragma once

#include <QString>

// Finding the media files of the program folder.
namespace media_files {

// The path of `name` in `folder`, matched without regard to letter case ("A1.bmp" finds
// "a1.bmp"), or empty when there is none. An exact match wins.
QString findIgnoringCase(const QString &folder, const QString &name);

// The file a question's picture name stands for, inside "image/" of the program folder, or
// empty when the name is empty, leaves that folder, or no such file exists.
QString questionPicture(const QString &programFolder, const QString &pictureName);

// An answer-button or result bitmap from "pictures/" (any letter case), or empty.
QString buttonPicture(const QString &programFolder, const QString &bitmapName);

// Picture names with "dh" in them are animations.
inline bool isAnimation(const QString &pictureName) { return pictureName.contains(QLatin1String("dh")); }

} // namespace media_files
