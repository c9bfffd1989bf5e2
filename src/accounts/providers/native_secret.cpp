/*
 * Loads the outside library, resolves its exported function, calls it and decodes the returned
 * bytes. A step runs only when the one before it succeeded, and a failure carries its cause in
 * brackets at the end of one fixed text.
 */
#include "accounts/providers/native_secret.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringDecoder>

namespace {
Result<QString> failure(const QString &cause)
{
    return Result<QString>::failure(QStringLiteral("FFI Error: the secret key could not be read from the native library (") + cause
                                    + QLatin1Char(')'));
}
} // namespace

Result<QString> loadNativeSecretKey(const QString &directory)
{
    // An absolute path: the library is never searched for along the system's paths.
    const QString folder = directory.isEmpty() ? QCoreApplication::applicationDirPath() : directory;
    // The name has no suffix, because QLibrary adds the platform's own.
    QLibrary library(folder + QStringLiteral("/native_lib"));
    if (!library.load())
        return failure(QStringLiteral("library not available: ") + library.errorString());
    using GetSecretKey = const char *(*)();
    const auto getSecretKey = reinterpret_cast<GetSecretKey>(library.resolve("getSecretKey"));
    if (!getSecretKey)
        return failure(QStringLiteral("getSecretKey not exported"));
    const char *secret = getSecretKey();
    if (!secret)
        return failure(QStringLiteral("getSecretKey returned nothing"));
    // Stateless makes a character cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(secret));
    if (utf8.hasError())
        return failure(QStringLiteral("the secret is not UTF-8"));
    return Result<QString>::success(text);
}
