#pragma once

#include "app/startup/interface_controllers.h"
#include "core/registry/service_registry.h"
#include "core/registry/started_controllers.h"

#include <QString>

#include <stdexcept>

/** @brief The text logged when a controller cannot be built without @p typeName. */
QString missingError(const char *typeName);

/** @brief What a deferred controller cannot be built without. */
template <class T>
T &required(T *dependency, const char *typeName)
{
    if (!dependency)
        throw std::runtime_error(missingError(typeName).toStdString());
    return *dependency;
}

/**
 * @brief Builds each deferred controller in its own guard: one whose builder throws is logged and
 * left unregistered, and the next one is built.
 */
class DeferredBuilder
{
public:
    /** @brief Registers the StartedControllers that records what was built. */
    DeferredBuilder(ServiceRegistry &registry, InterfaceControllers::DeferredFactory factory);

    StartedControllers &started() const { return m_started; }

    template <class T, class Make>
    T *build(const char *typeName, Make make) const
    {
        const QString name = QString::fromLatin1(typeName);
        if (T *existing = m_registry.find<T>()) {
            m_started.add(name);
            return existing;
        }
        try {
            const std::function<QObject *()> real = [&make]() -> QObject * { return make(); };
            QObject *made = m_factory ? m_factory(name, real) : real();
            if (auto *built = qobject_cast<T *>(made)) {
                m_started.add(name);
                return m_registry.put(built);
            }
            delete made;
            logFailure(name, QStringLiteral("its builder made no ") + name);
        } catch (const std::exception &error) {
            logFailure(name, QString::fromUtf8(error.what()));
        } catch (...) {
            logFailure(name, QStringLiteral("unknown error"));
        }
        return nullptr;
    }

private:
    static void logFailure(const QString &name, const QString &error);

    ServiceRegistry &m_registry;
    InterfaceControllers::DeferredFactory m_factory;
    StartedControllers &m_started;
};
