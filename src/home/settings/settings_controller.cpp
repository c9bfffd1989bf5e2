/*
 * Holds the interface scale, the advanced genre flag and the top navigation bar flag, and keeps
 * them in step with storage. The scale and the bar live in the preferences, which are read and
 * written directly; the genre flag lives in the secure store, so reading or writing it suspends.
 * Loading and the setters both end in the apply methods, which signal only on a real change.
 */
#include "home/settings/settings_controller.h"

#include "core/storage/preferences.h"
#include "core/storage/secure_storage_keys.h"
#include "home/home_log.h"
#include "home/settings/preference_keys.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
double clampedUiScale(double scale)
{
    // Tested first because clamp would let NaN through unchanged and turn infinity into the
    // maximum.
    if (!std::isfinite(scale))
        return 1.0;
    return std::clamp(scale, SettingsController::minUiScale, SettingsController::maxUiScale);
}
} // namespace

SettingsController::SettingsController(SecureStore store, Preferences &preferences,
                                       std::optional<DeviceProfile> deviceProfile, QObject *parent)
    : TopNavigationBarSetting(parent), m_store(std::move(store)), m_preferences(preferences), m_deviceProfile(deviceProfile)
{
}

QCoro::Task<> SettingsController::load()
{
    co_await loadFlags();
}

QCoro::Task<> SettingsController::loadFlags()
{
    // Applied before the first suspension, so the scale is already right while the secure store is
    // still being read.
    applyUiScale(storedUiScale());

    const QPointer<SettingsController> self(this);
    const SecureStore::ReadResult advanced = co_await m_store.read(SecureKeys::enableAdvancedTmdbGenres);
    if (!self)
        co_return;
    switch (advanced.status) {
    case SecureStore::Status::Found:
        // The text must be exactly "true"; any other stored text turns the flag off.
        applyAdvancedTmdbGenres(advanced.value == QLatin1String("true"));
        break;
    case SecureStore::Status::Failed:
        Log::warning(
            lcHome(),
            QStringLiteral(
                "[SettingsController] Could not read enableAdvancedTmdbGenres, using the default: ") +
                advanced.error);
        [[fallthrough]];
    case SecureStore::Status::NotFound:
        // With nothing stored, or after a failed read, the flag is on exactly when a device
        // profile was given.
        applyAdvancedTmdbGenres(m_deviceProfile.has_value());
        break;
    }

    applyTopNavigationBar(m_preferences.getBool(PreferenceKeys::enableTopNavigationBar).value_or(true));
}

void SettingsController::setUiScale(double scale)
{
    const double clamped = clampedUiScale(scale);
    // The clamped value is stored, so the next load gives the same scale as the one applied now.
    m_preferences.setDouble(PreferenceKeys::uiScale, clamped);
    applyUiScale(clamped);
}

void SettingsController::setTopNavigationBarEnabled(bool enabled)
{
    m_preferences.setBool(PreferenceKeys::enableTopNavigationBar, enabled);
    applyTopNavigationBar(enabled);
}

QCoro::Task<> SettingsController::setAdvancedTmdbGenresEnabled(bool enabled)
{
    // The controller may be deleted while the write is under way, so its members are touched only
    // after this pointer is checked.
    const QPointer<SettingsController> self(this);
    const Result<void> written = co_await m_store.write(SecureKeys::enableAdvancedTmdbGenres,
                                                        enabled ? QStringLiteral("true") : QStringLiteral("false"));
    // The flag follows the store here: a failed write leaves the old value showing and sends no
    // signal.
    if (!written) {
        Log::warning(lcHome(),
                     QStringLiteral("[SettingsController] Could not store enableAdvancedTmdbGenres: ") +
                         written.error());
        co_return;
    }
    if (self)
        applyAdvancedTmdbGenres(enabled);
}

double SettingsController::storedUiScale() const
{
    // Without a device profile, scaling counts as supported and the device as no TV, so the scale
    // starts at 1.0. A TV that supports scaling starts at 0.8 until a choice is stored. Where
    // scaling is unsupported, a stored value is ignored.
    const bool supportsScaling = !m_deviceProfile || m_deviceProfile->supportsUiScale;
    const bool isTv = m_deviceProfile && m_deviceProfile->isTv;
    if (!m_preferences.contains(PreferenceKeys::uiScale))
        return isTv && supportsScaling ? 0.8 : 1.0;
    if (!supportsScaling)
        return 1.0;
    return clampedUiScale(m_preferences.getDouble(PreferenceKeys::uiScale).value_or(1.0));
}

void SettingsController::applyUiScale(double scale)
{
    // Compares with a tolerance, so a rounding difference in the last digits does not cause a new
    // layout signal.
    if (qFuzzyCompare(m_uiScale, scale))
        return;
    m_uiScale = scale;
    Q_EMIT uiScaleChanged();
}

void SettingsController::applyAdvancedTmdbGenres(bool enabled)
{
    if (m_enableAdvancedTmdbGenres == enabled)
        return;
    m_enableAdvancedTmdbGenres = enabled;
    Q_EMIT enableAdvancedTmdbGenresChanged();
}

void SettingsController::applyTopNavigationBar(bool enabled)
{
    if (m_enableTopNavigationBar == enabled)
        return;
    m_enableTopNavigationBar = enabled;
    Q_EMIT enableTopNavigationBarChanged();
}

QCoro::Task<SettingsController *> createSettingsController(SecureStore store, Preferences &preferences,
                                                           std::optional<DeviceProfile> deviceProfile)
{
    // Created without a parent, so the caller takes ownership. It is handed over only after load()
    // has finished; signals sent during loading come before the caller can connect, so the caller
    // reads the current values first.
    auto *controller = new SettingsController(std::move(store), preferences, deviceProfile);
    co_await controller->load();
    co_return controller;
}
