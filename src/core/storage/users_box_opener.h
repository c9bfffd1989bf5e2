#pragma once

#include <QCoroTask>
#include <QString>

class Box;
class BoxStore;
class SecureStore;

inline constexpr auto usersBoxName = "users_box";

/**
 * @brief Opens the encrypted users' box under its key from the secure storage, creating the key
 * (32 secure random bytes as URL-safe Base64) on first start.
 *
 * A box that its key does not open is moved aside (kept, renamed with the date) and made again
 * once. A secure storage that fails is
 * never taken for "no key yet": that would orphan the accounts, so the box is left alone, the read
 * is tried once more, and a second failure is returned.
 */
struct UsersBoxOpening
{
    Box *box{nullptr};
    QString error;
    /** @brief The failure lies with the secure storage (locked or absent keychain), not the box. */
    bool secureStorageFailed{false};

    bool ok() const { return box != nullptr; }
};

QCoro::Task<UsersBoxOpening> openUsersBox(BoxStore &boxes, const SecureStore &secureStore);
