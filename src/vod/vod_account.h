#pragma once

#include "accounts/user.h"
#include "core/async/alive_flag.h"

#include <QCoroTask>

#include <optional>

class BoxStore;
class Preferences;
class SecureStorageService;

/** @brief The active account as the catalogues see it: which one, of what source, and since which reload. */
class VodAccount
{
public:
    VodAccount(const SecureStorageService &secure, Preferences &preferences, BoxStore &boxes);

    /** @brief Reads the current account and whether it is an Xtream one (no account counts as Xtream). */
    QCoro::Task<> detectSourceKind();
    /** @brief A reload begins: the results of loads asked before it are dropped. */
    quint64 beginReload() { return ++m_generation; }

    /** @brief Raised by every reload, so the results of the previous account are dropped. */
    quint64 generation() const { return m_generation; }
    const std::optional<qint64> &id() const { return m_id; }
    const std::optional<User> &user() const { return m_user; }
    bool isXtream() const { return m_isXtream; }

private:
    const SecureStorageService &m_secure;
    Preferences &m_preferences;
    BoxStore &m_boxes;
    quint64 m_generation{0};
    std::optional<qint64> m_id;
    std::optional<User> m_user;
    bool m_isXtream{true};
    AliveFlag m_alive;
};
