#pragma once

#include "accounts/user.h"
#include "core/async/alive_flag.h"

#include <QCoroTask>

#include <optional>

class BoxStore;
class Preferences;
class SecureStorageService;

/** @brief Which loads an answer belongs to: the account's reload and the list asked for. */
struct LoadTicket
{
    quint64 account{0};
    quint64 list{0};
};

/**
 * @brief The active account as live TV sees it (which one and of what source) and the tickets of
 * its loads: an answer that arrives after an account switch or after another list was opened is
 * dropped. UI thread only.
 */
class LiveAccount
{
public:
    LiveAccount(const SecureStorageService &secure, Preferences &preferences, const BoxStore &boxes);

    /** @brief Reads the current account; no account counts as Xtream. */
    QCoro::Task<> read();

    const std::optional<User> &user() const { return m_user; }
    bool isXtream() const { return m_isXtream; }
    bool isFreeContent() const { return m_isFreeContent; }

    LoadTicket ticket() const { return {m_account, m_list}; }
    /** @brief A new list is asked for: answers of lists asked before are dropped from now on. */
    LoadTicket newListTicket() { return {m_account, ++m_list}; }
    /** @brief No list is open any more: answers of lists asked before are dropped. */
    void dropLists() { ++m_list; }
    /** @brief From here on, answers of the account that was current are dropped. */
    void beginReload() { ++m_account; }
    bool sameAccount(const LoadTicket &ticket) const { return ticket.account == m_account; }
    /** @brief Rises with every reload of the account. */
    quint64 generation() const { return m_account; }
    bool current(const LoadTicket &ticket) const
    {
        return ticket.account == m_account && ticket.list == m_list;
    }

private:
    const SecureStorageService &m_secure;
    Preferences &m_preferences;
    const BoxStore &m_boxes;
    std::optional<User> m_user;
    bool m_isXtream{true};
    bool m_isFreeContent{false};
    quint64 m_account{0};
    quint64 m_list{0};
    AliveFlag m_alive;
};
