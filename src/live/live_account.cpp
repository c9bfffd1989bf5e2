/*
 * Reads the signed-in user's record and derives from it which kind of source the account uses.
 */
#include "live/live_account.h"

#include "accounts/sessions/credentials_store.h"
#include "accounts/user_adapter.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/users_box_opener.h"

LiveAccount::LiveAccount(const SecureStorageService &secure, Preferences &preferences, const BoxStore &boxes)
    : m_secure(secure), m_preferences(preferences), m_boxes(boxes)
{
}

QCoro::Task<> LiveAccount::read()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const std::optional<qint64> id = co_await CredentialsStore(m_secure, m_preferences).readCurrentUserId();
    // The previous user and flags stay in force until the id has been read.
    if (!*alive)
        co_return;
    Box *box = m_boxes.box(QString::fromLatin1(usersBoxName));
    // A missing id, box or record all end as no user.
    m_user = id && box ? RecordBox<UserAdapter>(box).get(*id) : std::nullopt;
    m_isFreeContent = m_user && m_user->sourceType == SourceType::freeContent;
    // Without a user the account counts as Xtream; a user of another source type sets neither
    // flag.
    m_isXtream = !m_isFreeContent && (!m_user || m_user->sourceType == SourceType::xtreamCodes);
}
