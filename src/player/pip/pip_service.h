#pragma once

#include "core/qml/qml_singleton.h"
#include "pip_platform.h"

#include <QObject>

#include <memory>
#include <optional>

/**
 * @brief The single entry to picture-in-picture. Without a platform facility (the desktop) it is
 * unsupported: every operation does nothing and the flags stay false.
 */
class PipService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSupported READ isSupported CONSTANT)
    Q_PROPERTY(bool isInPip READ isInPip NOTIFY isInPipChanged)
    Q_PROPERTY(bool autoPipEnabled READ autoPipEnabled NOTIFY autoPipEnabledChanged)

public:
    explicit PipService(std::unique_ptr<PipPlatform> platform = nullptr, QObject *parent = nullptr);
    ~PipService() override;

    bool isSupported() const { return m_platform != nullptr; }
    bool isInPip() const { return m_isInPip; }
    bool autoPipEnabled() const { return m_autoPipEnabled; }

    /** @brief Whether picture-in-picture was entered; the ratio comes from the video size when sensible. */
    bool enterPip(std::optional<int> videoWidth, std::optional<int> videoHeight);
    Q_INVOKABLE bool enterPip(int videoWidth, int videoHeight);
    Q_INVOKABLE void enableAutoPipWhenBackground();
    Q_INVOKABLE void disableAutoPip();

    struct AspectRatio
    {
        int width;
        int height;
        bool operator==(const AspectRatio &) const = default;
    };
    /** @brief width : height reduced, or 16 : 9 when a side is missing or the ratio is outside 0.45..2.35. */
    static AspectRatio aspectRatioFor(std::optional<int> width, std::optional<int> height);

Q_SIGNALS:
    void isInPipChanged();
    void autoPipEnabledChanged();

private:
    std::unique_ptr<PipPlatform> m_platform;
    bool m_isInPip{false};
    bool m_autoPipEnabled{false};
};

ZELTO_QML_SINGLETON(PipService)
