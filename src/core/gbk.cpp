#include "gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace gbk {

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLocal8Bit(bytes);
}

QByteArray encode(const QString &text, bool *ok)
{
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder(text);
    if (ok)
        *ok = encoder.isValid() && !encoder.hasError();
    return bytes;
}

bool canEncode(const QString &text)
{
    bool ok = false;
    encode(text, &ok);
    return ok;
}

} // namespace gbk
