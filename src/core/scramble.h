#pragma once

#include <QByteArray>
#include <QString>

// Stored question texts and explanations are kept as hexadecimal pairs, each byte
// offset by the previous stored byte and XOR-ed with a short cyclic key.

// The scrambling key used when Config.ini names none.
inline constexpr const char *DefaultTextKey = "Drv2014";

struct UnscrambleResult
{
    QByteArray bytes;   // the plain text, GBK bytes
    QString error;      // empty on success

    bool ok() const { return error.isEmpty(); }
};

// Turns a stored text back into its bytes. A text that is not hexadecimal or too short
// gives an error value instead of bytes.
UnscrambleResult UnscrambleText(const QByteArray &stored, const QByteArray &key);

// Convenience: unscrambles and decodes GBK. On failure returns an empty string and sets *error.
QString unscrambleToText(const QString &stored, const QByteArray &key, QString *error = nullptr);

// The inverse of UnscrambleText for byte strings without NUL. `seed` is the first stored byte.
// Returns an empty array when plain contains a NUL byte or key is empty.
QByteArray ScrambleText(const QByteArray &plain, const QByteArray &key, quint8 seed);
