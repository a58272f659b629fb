#include "scramble.h"

#include "gbk.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one or two hex digits; -1 when empty or not hexadecimal.
int readHex(const QByteArray &text, qsizetype from, qsizetype count)
{
    if (from >= text.size())
        return -1;
    const qsizetype end = qMin(from + count, text.size());
    int value = 0;
    for (qsizetype i = from; i < end; ++i) {
        const int v = hexValue(text.at(i));
        if (v < 0)
            return -1;
        value = value * 16 + v;
    }
    return value;
}

QString badHex(const QByteArray &stored, qsizetype from)
{
    return QStringLiteral("'%1' is not a valid hexadecimal value")
        .arg(QString::fromLatin1(stored.mid(from, 2)));
}

} // namespace

UnscrambleResult UnscrambleText(const QByteArray &stored, const QByteArray &key)
{
    UnscrambleResult result;
    if (key.isEmpty()) {
        result.error = QStringLiteral("the text key is empty");
        return result;
    }
    int prev = readHex(stored, 0, 2);
    if (prev < 0) {
        result.error = badHex(stored, 0);
        return result;
    }
    result.bytes.reserve(stored.size() / 2);
    qsizetype keyIndex = 0;
    qsizetype pos = 2; // 0-based position of the next pair
    // The loop body runs at least once; a three-character text reads a single digit.
    do {
        const int b = readHex(stored, pos, 2);
        if (b < 0) {
            result.bytes.clear();
            result.error = badHex(stored, pos);
            return result;
        }
        keyIndex = keyIndex < key.size() ? keyIndex + 1 : 1;
        const int c = b ^ static_cast<quint8>(key.at(keyIndex - 1));
        const int out = c > prev ? c - prev : c + 255 - prev;
        result.bytes.append(static_cast<char>(out));
        prev = b;
        pos += 2;
    } while (pos + 1 < stored.size());
    return result;
}

QString unscrambleToText(const QString &stored, const QByteArray &key, QString *error)
{
    const UnscrambleResult r = UnscrambleText(stored.toLatin1(), key);
    if (error)
        *error = r.error;
    return r.ok() ? gbk::decode(r.bytes) : QString();
}

QByteArray ScrambleText(const QByteArray &plain, const QByteArray &key, quint8 seed)
{
    if (key.isEmpty() || plain.contains('\0'))
        return {};
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve((plain.size() + 1) * 2);
    auto put = [&](int v) {
        out.append(digits[(v >> 4) & 0xF]);
        out.append(digits[v & 0xF]);
    };
    int prev = seed;
    put(prev);
    qsizetype keyIndex = 0;
    for (const char ch : plain) {
        const int o = static_cast<quint8>(ch);
        int c = o + prev;
        if (c > 255)
            c -= 255;
        keyIndex = keyIndex < key.size() ? keyIndex + 1 : 1;
        const int b = c ^ static_cast<quint8>(key.at(keyIndex - 1));
        put(b);
        prev = b;
    }
    return out;
}
