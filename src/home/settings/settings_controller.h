#pragma once

#include "core/qml/qml_singleton.h"
#include "core/storage/secure_store.h"
#include "core/topbar/top_navigation_bar_setting.h"
#include "core/vod/advanced_genres_setting.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

class Preferences;
/** @brief What the settings need of the device profile, which start-up detects before it builds them. */
struct DeviceProfile
{
    bool isTv{false};
    bool supportsUiScale{true};
};

/**
 * @brief The application-wide flags that take effect while the application runs.
 *
 * Reads and writes the secure storage directly (not through the logging facade) so that it can
 * tell a failed read from an absent key; a failed read keeps the key's default. UI thread only.
 */
class SettingsController : public TopNavigationBarSetting, public AdvancedGenresSetting
{
    Q_OBJECT
    /** @brief Factor by which the whole interface is scaled, in [0.6, 1.5]. */
    Q_PROPERTY(double uiScale READ uiScale NOTIFY uiScaleChanged)
    /** @brief Whether the genre data behind the advanced category filters is refreshed. */
    Q_PROPERTY(bool enableAdvancedTmdbGenres READ enableAdvancedTmdbGenres NOTIFY enableAdvancedTmdbGenresChanged)
    /** @brief Whether the top navigation bar is in use. */
    Q_PROPERTY(bool enableTopNavigationBar READ enableTopNavigationBar NOTIFY enableTopNavigationBarChanged)

public:
    static constexpr double minUiScale = 0.6;
    static constexpr double maxUiScale = 1.5;

    /** @p preferences must outlive the controller; @p deviceProfile is nothing when the device is not known. */
    SettingsController(SecureStore store, Preferences &preferences,
                       std::optional<DeviceProfile> deviceProfile = std::nullopt, QObject *parent = nullptr);

    double uiScale() const { return m_uiScale; }
    bool enableAdvancedTmdbGenres() const override { return m_enableAdvancedTmdbGenres; }
    bool enableTopNavigationBar() const override { return m_enableTopNavigationBar; }

    /** @brief Loads the flags; never fails. */
    QCoro::Task<> load();
    /** @brief Reads the three flags one after another, setting each as soon as it is read. */
    QCoro::Task<> loadFlags();

    /** @brief Stores the scale (clamped to [0.6, 1.5]) in the preferences, then applies it. */
    void setUiScale(double scale);
    void setTopNavigationBarEnabled(bool enabled);
    /** @brief Stores "true" or "false" in the secure storage; a failed write leaves the flag unchanged. */
    QCoro::Task<> setAdvancedTmdbGenresEnabled(bool enabled);

Q_SIGNALS:
    void uiScaleChanged();
    void enableAdvancedTmdbGenresChanged();

private:
    double storedUiScale() const;
    void applyUiScale(double scale);
    void applyAdvancedTmdbGenres(bool enabled);
    void applyTopNavigationBar(bool enabled);

    SecureStore m_store;
    Preferences &m_preferences;
    std::optional<DeviceProfile> m_deviceProfile;
    double m_uiScale{1.0};
    bool m_enableAdvancedTmdbGenres{false};
    bool m_enableTopNavigationBar{true};
};

/** @brief Builds the controller and waits for its load; start-up registers the result. */
QCoro::Task<SettingsController *> createSettingsController(SecureStore store, Preferences &preferences,
                                                           std::optional<DeviceProfile> deviceProfile = std::nullopt);

ZELTO_QML_SINGLETON(SettingsController)
