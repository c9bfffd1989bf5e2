#include "core/device/device_info_service.h"

#include "core/log/log.h"
#include "core/registry/service_registry.h"

#include <QJSEngine>
#include <QOperatingSystemVersion>
#include <QSysInfo>

DeviceInfoService::DeviceInfoService(QObject *parent) : QObject(parent) {}

DeviceInfoService *DeviceInfoService::create(QQmlEngine *, QJSEngine *)
{
    DeviceInfoService *service = ServiceRegistry::global().find<DeviceInfoService>();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

DeviceInfoService::PlatformInfo DeviceInfoService::currentPlatform()
{
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    return PlatformInfo{QSysInfo::productType(), version.majorVersion(), version.minorVersion(), version.microVersion()};
}

void DeviceInfoService::detect(const PlatformInfo &platform)
{
    // Only Windows is a target platform; others keep the "Unknown" profile.
    if (platform.productType == QLatin1String("windows")) {
        m_osName = QStringLiteral("Windows");
        m_osVersion = QStringLiteral("%1.%2.%3").arg(platform.majorVersion).arg(platform.minorVersion).arg(platform.buildNumber);
        m_hardware = QStringLiteral("PC");
    }
    Log::info(QStringLiteral("[DeviceInfoService] OS: %1 %2, Hardware: %3").arg(m_osName, m_osVersion, m_hardware));
}

bool DeviceInfoService::supportsUiScale() const
{
    if (m_isTv)
        return true;
    return m_osName != QLatin1String("Android") && m_osName != QLatin1String("iOS");
}

DeviceInfoService *createDeviceInfoService()
{
    auto *service = new DeviceInfoService;
    service->detect();
    return service;
}
