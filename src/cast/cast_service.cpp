#include "cast/cast_service.h"

#include "core/registry/service_registry.h"

#include <QJSEngine>

CastService::CastService(QObject *parent) : QObject(parent) {}

CastService *CastServiceSingleton::create(QQmlEngine *, QJSEngine *)
{
    CastService *service = ServiceRegistry::global().find<CastService>();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}
