/*
 * Checks a provider code, asks the backend service for it and decrypts the address in the answer
 * with the code and the shared secret. resolve() stops at the first step that fails and picks the
 * failure text there: a caller's message, the service's own, or a fixed error key. The secret
 * source is asked only once an encrypted address has arrived.
 */
#include "accounts/providers/provider_code_resolver.h"

#include "accounts/providers/provider_value_cipher.h"
#include "core/net/api_client.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

ProviderCodeResolver::ProviderCodeResolver(ApiClient &client, SecretSource secret)
    : m_client(client), m_secret(std::move(secret))
{
}

bool ProviderCodeResolver::isWellFormedCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(code).hasMatch();
}

QCoro::Task<Result<QString>> ProviderCodeResolver::resolve(QString code, Messages messages) const
{
    if (!isWellFormedCode(code))
        co_return Result<QString>::failure(messages.refused);
    QUrl url = m_client.backend().baseUrl();
    // StrictMode takes the path as already percent-encoded, so the escapes made here are kept as
    // they are.
    url.setPath(url.path() + QStringLiteral("/api/provider/resolve/") + QString::fromLatin1(QUrl::toPercentEncoding(code)),
                QUrl::StrictMode);
    const Result<ApiResponse> response = co_await m_client.get(url.toString(QUrl::FullyEncoded));
    // The client has logged what went wrong; the user learns that the network failed and what to do.
    if (!response)
        co_return Result<QString>::failure(QStringLiteral("provider_code_network_error"));
    // A status other than 200 counts as unreachable, while a 200 without a true "success" counts
    // as refused; that includes JSON that is no object, since toObject() then gives an empty one.
    if (response.value().statusCode != 200 || response.value().body.isEmpty())
        co_return Result<QString>::failure(messages.unreachable);
    const QJsonObject answer = response.value().json.toObject();
    if (!answer.value(QStringLiteral("success")).toBool()) {
        const QString message = answer.value(QStringLiteral("message")).toString();
        co_return Result<QString>::failure(message.isEmpty() ? messages.refused : message);
    }
    const QString serverUrl = answer.value(QStringLiteral("server_url")).toString();
    if (serverUrl.isEmpty())
        co_return Result<QString>::failure(messages.refused);
    const Result<QString> secret = m_secret();
    if (!secret)
        co_return Result<QString>::failure(QStringLiteral("playlist_decryption_failed"));
    co_return decryptProviderValue(serverUrl, code, secret.value());
}

QString displayedFailure(QString text)
{
    return text.remove(QStringLiteral("Exception: "));
}
