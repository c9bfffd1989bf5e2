#pragma once

#include <QString>

/**
 * @brief Removes credentials from a URL for logs and messages: user info, the user and password
 * segments of /live/, /movie/ and /series/ paths, and the values of secret query keys.
 */
QString redactUrl(const QString &url);

/**
 * @brief redactUrl applied to every URL and query string found in a free text (error texts), and
 * the values of JSON members named like secrets (server answers).
 */
QString redactText(const QString &text);

/** @brief Whether a query parameter or JSON member of this name holds a secret ("password", "token", ...). */
bool isSecretName(const QString &name);
