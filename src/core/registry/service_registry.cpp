/*
 * Keeps m_order in step with m_entries, so that clear() can destroy from the back.
 */
#include "core/registry/service_registry.h"

#include <algorithm>

ServiceRegistry &ServiceRegistry::global()
{
    static ServiceRegistry registry;
    return registry;
}

void ServiceRegistry::clear()
{
    while (!m_order.empty()) {
        // Copied, because pop_back() ends the element that back() refers to.
        const std::type_index type = m_order.back();
        m_order.pop_back();
        m_entries.erase(type);
    }
}

void ServiceRegistry::remove(std::type_index type)
{
    m_entries.erase(type);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), type), m_order.end());
}
