/*
 * Reads the current user id, then that user's record from the users box, and derives the source
 * kind from it.
 */
#include "vod/vod_account.h"

#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"

VodAccount::VodAccount(const SecureStorageService &secure, Preferences &preferences, BoxStore &boxes)
    : m_secure(secure), m_preferences(preferences), m_boxes(boxes)
{
}

QCoro::Task<> VodAccount::detectSourceKind()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const CredentialsStore credentials(m_secure, m_preferences);
    const std::optional<qint64> id = co_await credentials.readCurrentUserId();
    // The object may be destroyed during the await, so its members are off limits until this
    // check.
    if (!*alive)
        co_return;
    m_id = id;
    m_user.reset();
    if (id && m_boxes.isOpen(QStringLiteral("users_box")))
        m_user = RecordBox<UserAdapter>(m_boxes.box(QStringLiteral("users_box"))).get(*id);
    // No id, a closed box and a missing record all leave m_user empty.
    m_isXtream = !m_user || m_user->sourceType == SourceType::xtreamCodes;
}
