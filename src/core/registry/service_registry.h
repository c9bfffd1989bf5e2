#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

/**
 * @brief The process-wide registry of controllers and services, found by type.
 *
 * Entries are permanent: the registry owns them until clear() or its destruction, which destroy
 * them in reverse order of registration. Use from the UI thread only.
 */
class ServiceRegistry
{
public:
    ServiceRegistry() = default;
    ~ServiceRegistry() { clear(); }
    ServiceRegistry(const ServiceRegistry &) = delete;
    ServiceRegistry &operator=(const ServiceRegistry &) = delete;

    static ServiceRegistry &global();

    /** @brief Registers @p instance under T, replacing (and destroying) an earlier entry. */
    template <class T>
    T *put(T *instance)
    {
        const std::type_index type(typeid(T));
        remove(type);
        m_entries.emplace(type, Entry(instance, [](void *p) { delete static_cast<T *>(p); }));
        m_order.push_back(type);
        return instance;
    }

    /** @brief Registers the result of @p make under T unless T is already registered. */
    template <class T>
    T *putIfAbsent(const std::function<T *()> &make)
    {
        if (T *existing = find<T>())
            return existing;
        return put<T>(make());
    }

    template <class T>
    T *find() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        return it == m_entries.end() ? nullptr : static_cast<T *>(it->second.get());
    }

    template <class T>
    bool contains() const
    {
        return find<T>() != nullptr;
    }

    /** @brief Destroys every entry, the latest first; main calls it before the application object goes. */
    void clear();

private:
    using Entry = std::unique_ptr<void, void (*)(void *)>;

    void remove(std::type_index type);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order;
};
