#pragma once

#include "core/result.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>

class ApiClient;

/**
 * @brief Resolves a provider code into a server address through the backend service. The code is
 * checked against a plain alphabet and percent-encoded before it goes into the request path.
 */
class ProviderCodeResolver
{
public:
    /** @brief What the caller shows for the two kinds of failure. */
    struct Messages
    {
        QString unreachable;
        QString refused{QStringLiteral("Invalid Provider Code")};
    };

    using SecretSource = std::function<Result<QString>()>;

    ProviderCodeResolver(ApiClient &client, SecretSource secret);

    QCoro::Task<Result<QString>> resolve(QString code, Messages messages) const;

    static bool isWellFormedCode(const QString &code);

private:
    ApiClient &m_client;
    SecretSource m_secret;
};

/** @brief A failure text as the screens show it: every "Exception: " removed. */
QString displayedFailure(QString text);
