#pragma once

#include "core/qml/qml_singleton.h"

#include <QObject>
#include <QStringList>

/** @brief The device profile, detected once at start-up. */
class DeviceInfoService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString osName READ osName CONSTANT)
    Q_PROPERTY(QString osVersion READ osVersion CONSTANT)
    Q_PROPERTY(int cpuCores READ cpuCores CONSTANT)
    Q_PROPERTY(double ramGb READ ramGb CONSTANT)
    Q_PROPERTY(bool isTv READ isTv CONSTANT)
    Q_PROPERTY(QString hardware READ hardware CONSTANT)
    /** @brief Whether the interface-scale setting and the application-wide scaling apply. */
    Q_PROPERTY(bool supportsUiScale READ supportsUiScale CONSTANT)

public:
    /** @brief What the platform reports; detect() turns it into the profile. */
    struct PlatformInfo
    {
        QString productType; // "windows", "android", ... as QSysInfo::productType()
        int majorVersion{0};
        int minorVersion{0};
        int buildNumber{0};
        // Android only.
        QString release;
        QString manufacturer;
        QString model;
        QString product;
        QStringList systemFeatures;
    };

    explicit DeviceInfoService(QObject *parent = nullptr);
    static PlatformInfo currentPlatform();

    /** @brief Fills the profile from @p platform and prints the profile line. Never throws. */
    void detect(const PlatformInfo &platform = currentPlatform());

    QString osName() const { return m_osName; }
    QString osVersion() const { return m_osVersion; }
    int cpuCores() const { return m_cpuCores; }
    double ramGb() const { return m_ramGb; }
    bool isTv() const { return m_isTv; }
    QString hardware() const { return m_hardware; }
    bool supportsUiScale() const;

private:
    QString m_osName{QStringLiteral("Unknown")};
    QString m_osVersion{QStringLiteral("Unknown")};
    int m_cpuCores{4};
    double m_ramGb{4.0};
    bool m_isTv{false};
    QString m_hardware{QStringLiteral("Unknown")};
};

/** @brief Builds the service and runs its detection; main registers it. */
DeviceInfoService *createDeviceInfoService();

ZELTO_QML_SINGLETON(DeviceInfoService)
