/*
 * Holds the parts of the deferred builder that need no template: the missing-dependency text, the
 * constructor and the log line for a failed build.
 */
#include "deferred_builder.h"

#include "app/app_logging.h"

QString missingError(const char *typeName)
{
    return QString::fromLatin1(typeName) + QStringLiteral(" is missing");
}

DeferredBuilder::DeferredBuilder(ServiceRegistry &registry, InterfaceControllers::DeferredFactory factory)
    : m_registry(registry), m_factory(std::move(factory)), m_started(*registry.put(new StartedControllers))
{
}

void DeferredBuilder::logFailure(const QString &name, const QString &error)
{
    // A live controller built without a player logs "[DeferredInitializer] LiveChannelsController:
    // PlayerController is missing".
    Log::debug(lcApp(), QStringLiteral("[DeferredInitializer] %1: %2").arg(name, error));
}
