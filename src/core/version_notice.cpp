#include "version_notice.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Position counted from 1; 0 when not found.
qsizetype pos(const QString &needle, const QString &text)
{
    return text.indexOf(needle) + 1;
}

// A substring from a 1-based start; a start below 1 counts as 1, a negative count gives nothing.
QString copy(const QString &text, qsizetype start, qsizetype count)
{
    if (start < 1)
        start = 1;
    if (count <= 0 || start > text.size())
        return QString();
    return text.mid(start - 1, count);
}

} // namespace

QString parseVersionNotice(const QString &page)
{
    const QString segment = copy(page, pos(QStringLiteral("SoftVol"), page),
                                 pos(QStringLiteral("-="), page) - pos(QStringLiteral("SoftVol"), page));
    const qsizetype open = pos(QStringLiteral("{-"), segment);
    const qsizetype close = pos(QStringLiteral("-}"), segment);
    // Without the opening brace the arithmetic below would start at the segment's second
    // character and hand out "oftVol ..." as a version.
    if (open == 0)
        return QString();
    return copy(segment, open + 2, close - open - 2);
}

VersionNoticeFetcher::VersionNoticeFetcher(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

void VersionNoticeFetcher::fetch(const QUrl &url, int timeoutMs)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        emit finished();
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300)))
            emit versionFound(parseVersionNotice(QString::fromUtf8(reply->readAll())));
        emit finished();
    });
}
