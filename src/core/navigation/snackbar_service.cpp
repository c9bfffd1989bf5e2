#include "snackbar_service.h"

#include "core/registry/service_registry.h"

#include <QJSEngine>

SnackbarService::SnackbarService(QObject *parent) : QObject(parent) {}

SnackbarService &SnackbarService::instance()
{
    return *ServiceRegistry::global().putIfAbsent<SnackbarService>([] { return new SnackbarService; });
}

SnackbarService *SnackbarServiceSingleton::create(QQmlEngine *, QJSEngine *)
{
    SnackbarService *service = &SnackbarService::instance();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

void SnackbarService::show(const QString &title, const QString &message, Kind kind)
{
    show(title, message, kind, std::chrono::seconds(4));
}

void SnackbarService::show(const QString &title, const QString &message, Kind kind, std::chrono::milliseconds duration)
{
    Q_EMIT shown(title, message, colorOf(kind), int(duration.count()));
}

QColor SnackbarService::colorOf(Kind kind)
{
    switch (kind) {
    case Kind::error:
        return QColor(0xD3, 0x2F, 0x2F);
    case Kind::success:
        return QColor(0x38, 0x8E, 0x3C);
    case Kind::info:
        break;
    }
    return QColor(0x32, 0x32, 0x38);
}
