/*
 * Turns the raw platform facts into the profile that QML reads. detect takes those facts as a
 * parameter, so a profile can be built for a platform other than the running one.
 */
#include "core/device/device_info_service.h"

#include "core/core_log.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

DeviceInfoService::DeviceInfoService(QObject *parent) : QObject(parent) {}

DeviceInfoService::PlatformInfo DeviceInfoService::currentPlatform()
{
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    // The micro version fills buildNumber, as Windows reports its build there, for example
    // 10.0.22631.
    return PlatformInfo{QSysInfo::productType(), version.majorVersion(), version.minorVersion(), version.microVersion()};
}

void DeviceInfoService::detect(const PlatformInfo &platform)
{
    if (platform.productType == QLatin1String("windows")) {
        m_osName = QStringLiteral("Windows");
        m_osVersion = QStringLiteral("%1.%2.%3").arg(platform.majorVersion).arg(platform.minorVersion).arg(platform.buildNumber);
        m_hardware = QStringLiteral("PC");
    } else if (platform.productType == QLatin1String("android")) {
        m_osName = QStringLiteral("Android");
        m_osVersion = platform.release;
        m_hardware = platform.manufacturer + QLatin1Char(' ') + platform.model;
        const QString model = platform.model.toLower();
        // Any one sign of a phone is enough, and it overrides the leanback feature: a device with
        // leanback whose model contains "gphone" is not a TV.
        const bool phoneLike = model.contains(QLatin1String("gphone")) || platform.product.toLower().contains(QLatin1String("gphone"))
                               || model.contains(QLatin1String("phone"))
                               || platform.systemFeatures.contains(QLatin1String("android.hardware.telephony"));
        m_isTv = platform.systemFeatures.contains(QLatin1String("android.software.leanback")) && !phoneLike;
    }
    // Every other platform keeps the "Unknown" profile.
    Log::info(
        lcCore(),
        QStringLiteral("[DeviceInfoService] OS: %1 %2, Hardware: %3").arg(m_osName, m_osVersion, m_hardware));
}

bool DeviceInfoService::supportsUiScale() const
{
    // Has to come first: a TV is also Android, which the next test rejects. An "Unknown" system
    // passes that test and supports scaling.
    if (m_isTv)
        return true;
    return m_osName != QLatin1String("Android") && m_osName != QLatin1String("iOS");
}

DeviceInfoService *createDeviceInfoService()
{
    // Has no parent, so the caller takes ownership. Detection runs before anyone can read the
    // properties, which are CONSTANT and announce no change.
    auto *service = new DeviceInfoService;
    service->detect();
    return service;
}
