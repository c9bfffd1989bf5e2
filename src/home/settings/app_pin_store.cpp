/*
 * Decides whether an entered text is the application PIN. checkAppPin fetches the PIN through
 * readAppPin on each call, with nothing cached, so a changed PIN counts from the next check. A
 * failed read is kept apart from a missing PIN: the first denies, the second compares with the
 * default.
 */
#include "home/settings/app_pin_store.h"

#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "home/home_log.h"

#include <openssl/crypto.h>

namespace {
// CRYPTO_memcmp takes the same time wherever the bytes differ. It reads a.size() bytes from both
// buffers, so the sizes must be compared first.
bool sameSecret(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}
} // namespace

AppPinStore::AppPinStore(const SecureStorageService &secure) : m_secure(secure) {}

QString AppPinStore::defaultAppPin()
{
    // QStringLiteral needs a string literal, so the build must define the macro with its quotes.
    return QStringLiteral(ZELTO_DEFAULT_APP_PIN);
}

QCoro::Task<std::optional<QString>> AppPinStore::readAppPin() const
{
    const SecureStore::ReadResult stored = co_await m_secure.readChecked(SecureKeys::pinCode);
    switch (stored.status) {
    case SecureStore::Status::Found:
        co_return stored.value.isEmpty() ? defaultAppPin() : stored.value;
    case SecureStore::Status::NotFound:
        co_return defaultAppPin();
    case SecureStore::Status::Failed:
        break;
    }
    co_return std::nullopt;
}

QCoro::Task<bool> AppPinStore::checkAppPin(QString entered) const
{
    const std::optional<QString> pin = co_await readAppPin();
    if (!pin) {
        Log::warning(lcHome(), QStringLiteral("[AppPin] The PIN could not be read; access denied"));
        co_return false;
    }
    // The match is exact, without trimming: "77 " is not "77".
    co_return sameSecret(entered.toUtf8(), pin->toUtf8());
}
