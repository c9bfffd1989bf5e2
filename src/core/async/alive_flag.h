#pragma once

#include <memory>

/**
 * @brief True while its owner lives. A coroutine keeps a copy of watch() and stops at its next
 * step once the owner has gone, instead of touching a destroyed object.
 */
class AliveFlag
{
public:
    AliveFlag() = default;
    ~AliveFlag() { *m_alive = false; }
    AliveFlag(const AliveFlag &) = delete;
    AliveFlag &operator=(const AliveFlag &) = delete;

    std::shared_ptr<const bool> watch() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive{std::make_shared<bool>(true)};
};
