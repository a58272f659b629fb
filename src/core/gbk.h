#pragma once

#include <QByteArray>
#include <QString>

// The program keeps text as QString; files and stored question texts hold GBK bytes.
namespace gbk {

// Decodes GBK bytes. Invalid sequences become replacement characters.
QString decode(const QByteArray &bytes);

// Encodes to GBK. Returns false in *ok when a character has no GBK form.
QByteArray encode(const QString &text, bool *ok = nullptr);

// True when every character of text has a GBK form.
bool canEncode(const QString &text);

} // namespace gbk
