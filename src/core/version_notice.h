#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The newest released version, announced on a small text page: the version stands between
// "{-" and "-}" after "SoftVol", and the announcement ends at "-=".
QString parseVersionNotice(const QString &page);

// Fetches the notice page once, in the background; says nothing when it fails.
class VersionNoticeFetcher : public QObject
{
    Q_OBJECT
public:
    explicit VersionNoticeFetcher(QObject *parent = nullptr);
    // Starts the request; the windows never wait for it.
    void fetch(const QUrl &url, int timeoutMs = 15000);

signals:
    // The page arrived: the version text found in it (possibly empty).
    void versionFound(const QString &version);
    // Emitted after every attempt, successful or not.
    void finished();

private:
    QNetworkAccessManager *m_network = nullptr;
};
