/*
 * Opens the users' box in at most two passes. One pass, attemptOpen, reads or creates the key,
 * decodes it and opens the box, and reports which of these steps failed. Between the passes
 * openUsersBox acts on that report, since a keychain failure says nothing about the box, while a
 * bad key or an unreadable box calls for a fresh start.
 */
#include "core/storage/users_box_opener.h"

#include "core/core_log.h"
#include "core/crypto/crypto.h"
#include "core/storage/box_store.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_store.h"

namespace {
// Decides what happens before the second pass: SecureStorage leaves box and key alone, Box moves
// the box aside and keeps the key, BadKey moves the box aside and removes the key.
enum class Failure { None, SecureStorage, BadKey, Box };

// The box is set only with Failure::None; otherwise it is null and the error tells why.
struct Attempt
{
    Failure failure{Failure::None};
    QString error;
    Box *box{nullptr};
};

constexpr auto base64Url = QByteArray::Base64UrlEncoding;

QCoro::Task<Attempt> attemptOpen(BoxStore &boxes, const SecureStore &secureStore)
{
    const SecureStore::ReadResult stored = co_await secureStore.read(SecureKeys::usersBoxKey);
    QString keyText;
    switch (stored.status) {
    case SecureStore::Status::Failed:
        co_return Attempt{Failure::SecureStorage, QStringLiteral("secure storage unavailable: ") + stored.error};
    case SecureStore::Status::Found:
        keyText = stored.value;
        break;
    case SecureStore::Status::NotFound: {
        // 32 bytes become 44 characters, the last one a "=". The new text goes through the same
        // decoding below as a stored one.
        keyText = QString::fromLatin1(Crypto::secureRandomBytes(Crypto::aesKeyLength).toBase64(base64Url));
        const Result<void> written = co_await secureStore.write(SecureKeys::usersBoxKey, keyText);
        // A box sealed under a key that was never stored could not be opened again.
        if (!written)
            co_return Attempt{Failure::SecureStorage, QStringLiteral("cannot store the box key: ") + written.error()};
        break;
    }
    }

    // Without the abort flag Qt skips characters outside the alphabet, and damaged text could pass
    // as another key. The length is checked as well: "AAAA" decodes without error, but to 3 bytes
    // only.
    const auto decoded = QByteArray::fromBase64Encoding(keyText.toLatin1(), base64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != Crypto::aesKeyLength)
        co_return Attempt{Failure::BadKey, QStringLiteral("the stored box key is malformed")};

    const Result<Box *> opened = boxes.open(QString::fromLatin1(usersBoxName), decoded.decoded);
    if (!opened)
        co_return Attempt{Failure::Box, opened.error()};
    co_return Attempt{Failure::None, {}, opened.value()};
}
} // namespace

// Both references are used again after waits, so the store and the secure storage must outlive the
// returned task.
QCoro::Task<UsersBoxOpening> openUsersBox(BoxStore &boxes, const SecureStore &secureStore)
{
    Attempt first = co_await attemptOpen(boxes, secureStore);
    if (first.failure == Failure::None)
        co_return UsersBoxOpening{first.box};

    if (first.failure == Failure::SecureStorage) {
        Log::warning(lcCore(), QStringLiteral("Error opening users_box: %1. Retrying...").arg(first.error));
    } else {
        Log::warning(lcCore(),
                     QStringLiteral("Error opening users_box: %1. Wiping and retrying...").arg(first.error));
        // The old file is kept beside the new box rather than deleted, so no account is destroyed.
        const Result<QString> aside = boxes.moveAside(QString::fromLatin1(usersBoxName));
        // Stops here, as the old file may still be in place and a second pass would meet it again.
        if (!aside)
            co_return UsersBoxOpening{nullptr, aside.error()};
        // A damaged box was already moved aside by the store, which said where.
        if (!aside.value().isEmpty())
            Log::warning(lcCore(),
                         QStringLiteral("[Startup] the unreadable users_box was kept as %1").arg(aside.value()));
        // A key that can never decode is replaced; the box it guarded was moved aside.
        if (first.failure == Failure::BadKey) {
            // The removal has to succeed: the second pass makes a new key only when it finds none,
            // and would otherwise read the same malformed one.
            if (Result<void> removed = co_await secureStore.remove(SecureKeys::usersBoxKey); !removed)
                co_return UsersBoxOpening{nullptr, removed.error(), true};
        }
    }

    // This outcome is final. After a bad key it stores a new key first; after a box failure it
    // makes the new box under the existing key.
    Attempt second = co_await attemptOpen(boxes, secureStore);
    co_return UsersBoxOpening{second.box, second.error, second.failure == Failure::SecureStorage};
}
