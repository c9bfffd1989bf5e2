/*
 * Answers the sidebar's questions about the parental PIN by signal, after an asynchronous read of
 * the secure storage. Each request reads the PIN afresh, so a changed PIN counts at once. The
 * answer is dropped when the object is gone by then.
 */
#include "live/sidebar_pin.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "live/live_log.h"

#include <QPointer>
#include <openssl/crypto.h>

SidebarPin::SidebarPin(const SecureStorageService &secure, QObject *parent)
    : QObject(parent), m_secure(secure)
{
}

QCoro::Task<std::optional<QString>> SidebarPin::readParentalPin() const
{
    const SecureStore::ReadResult stored = co_await m_secure.readChecked(SecureKeys::parentalControlPin);
    switch (stored.status) {
    case SecureStore::Status::Found:
        co_return stored.value;
    case SecureStore::Status::NotFound:
        // An empty text means no PIN is set, while nullopt means the read failed; requestToggle()
        // opens the sidebar only for the first.
        co_return QString();
    case SecureStore::Status::Failed:
        break;
    }
    co_return std::nullopt;
}

void SidebarPin::requestToggle()
{
    Async::fireAndForget([](QPointer<SidebarPin> self) -> QCoro::Task<> {
        const std::optional<QString> pin = co_await self->readParentalPin();
        if (!self)
            co_return;
        // A PIN that cannot be read still guards the sidebar.
        if (pin && pin->isEmpty())
            Q_EMIT self->toggleAllowed();
        else
            Q_EMIT self->pinRequired();
    }(this));
}

void SidebarPin::check(const QString &entered)
{
    // Guard and text are parameters, not captures: parameters live in the coroutine's frame,
    // captures would end with the lambda.
    Async::fireAndForget([](QPointer<SidebarPin> self, QByteArray typed) -> QCoro::Task<> {
        const std::optional<QString> pin = co_await self->readParentalPin();
        if (!self)
            co_return;
        const QByteArray expected = pin.value_or(QString()).toUtf8();
        // Sizes are compared first, as CRYPTO_memcmp reads the same number of bytes from both
        // sides.
        const bool right = pin && !expected.isEmpty() && typed.size() == expected.size() &&
                           CRYPTO_memcmp(typed.constData(), expected.constData(), size_t(typed.size())) == 0;
        if (!pin)
            logLiveChannels(QStringLiteral("The parental PIN could not be read; the sidebar stays as it is"));
        Q_EMIT self->pinChecked(right);
    }(this, entered.toUtf8()));
}
