#pragma once

#include <QString>
#include <QUrl>

class Preferences;

/**
 * @brief Where the product's backend service is: the build setting ZELTO_BACKEND_URL unless the
 * preferences key "backend_url" overrides it, and the pinned SHA-256 of its certificate.
 */
class BackendConfig
{
public:
    BackendConfig(QUrl baseUrl, QString pinnedSha256);

    /** @brief The one place that reads the backend's address. */
    static BackendConfig fromSettings(const Preferences &preferences);

    const QUrl &baseUrl() const { return m_baseUrl; }
    QString host() const { return m_baseUrl.host(); }
    /** @brief Lower-case hex digest, or empty when no pin is configured. */
    const QString &pinnedSha256() const { return m_pinnedSha256; }

    /** @brief Exact host comparison of the parsed URL, never a substring test. */
    bool isBackendUrl(const QUrl &url) const;

private:
    QUrl m_baseUrl;
    QString m_pinnedSha256;
};

/** @brief localhost, 127.0.0.0/8 and ::1. */
bool isLoopbackHost(const QString &host);
