/*
 * Applies the settings that affect the whole application. The UI scale, the advanced genres and
 * the top navigation bar belong to SettingsController: the setters here pass the choice on, and
 * the controller's signals lead back to applyControllerFlags, which copies its values and emits
 * changed. The language takes its own path, first into the secure storage, then into m_values and
 * last to AppLanguage.
 */
#include "home/settings/app_wide_settings.h"

#include "core/async/fire_and_forget.h"
#include "core/catalogue/genre_data.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/translations/app_language.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_edits.h"
#include "home/settings/settings_values.h"

#include <QPointer>

#include <array>
#include <cmath>

namespace {
struct ScaleChoice
{
    double factor;
    QLatin1String label;
};

// Read in both directions, from label to factor and back. The labels are matched as whole texts,
// so a changed label must change wherever a choice is passed in, and the default one also in
// uiScaleChoiceFor.
constexpr std::array<ScaleChoice, 5> scaleChoices{{
    {0.6, QLatin1String("60% (Very Small)")},
    {0.8, QLatin1String("80% (Small)")},
    {1.0, QLatin1String("100% (Default)")},
    {1.2, QLatin1String("120% (Large)")},
    {1.5, QLatin1String("150% (Very Large)")},
}};

QCoro::Task<> enableAdvancedGenres(QPointer<SettingsController> settings, bool on, GenreData *genres)
{
    co_await settings->setAdvancedTmdbGenresEnabled(on);
    // The flag is read again after the wait, because the controller may be gone or the setting
    // switched off by then; genres are reloaded only if it is really on. The genres pointer is not
    // guarded and must outlive this task.
    if (on && settings && settings->enableAdvancedTmdbGenres() && genres)
        co_await genres->reloadGenres();
}
} // namespace

AppWideSettings::AppWideSettings(SettingsValues &values, SettingsEdits &edits,
                                 const SecureStorageService &secure, AppLanguage &language,
                                 SettingsController &settings, GenreData *genres, QObject *parent)
    : QObject(parent), m_values(values), m_edits(edits), m_secure(secure), m_language(language),
      m_settings(settings), m_genres(genres)
{
    // Only connects: the copied fields take the controller's values when applyControllerFlags
    // first runs.
    for (auto signal : std::initializer_list<void (SettingsController::*)()>{
             &SettingsController::uiScaleChanged, &SettingsController::enableAdvancedTmdbGenresChanged,
             &SettingsController::enableTopNavigationBarChanged})
        connect(&m_settings, signal, this, &AppWideSettings::applyControllerFlags);
}

double AppWideSettings::uiScaleForChoice(const QString &choice)
{
    for (const ScaleChoice &scale : scaleChoices) {
        if (choice == scale.label)
            return scale.factor;
    }
    return 1.0;
}

QString AppWideSettings::uiScaleChoiceFor(double scale)
{
    for (const ScaleChoice &choice : scaleChoices) {
        // A tolerance instead of equality, so a computed 1.2000000000000002 still finds "120%
        // (Large)". A scale outside the table, such as 1.1, is shown as the default label.
        if (std::abs(choice.factor - scale) < 1e-6)
            return choice.label;
    }
    return QStringLiteral("100% (Default)");
}

void AppWideSettings::chooseLanguage(const QString &code)
{
    // The pointer and the code are parameters, not captures, so they live in the coroutine's frame
    // after the lambda is gone. QCoro starts the task at once, so self needs no test before the
    // first co_await, only after it.
    [](QPointer<AppWideSettings> self, QString chosen) -> QCoro::Task<> {
        self->m_edits.expectOwnWrite(SecureKeys::appLanguage);
        co_await self->m_secure.saveAppLanguage(chosen);
        if (!self)
            co_return;
        self->m_edits.touch("language");
        self->m_values.language = chosen;
        Q_EMIT self->changed();
        // Comes last, so whatever reacts to the language switch finds the stored value and
        // m_values already updated.
        self->m_language.setLanguage(chosen);
    }(this, code);
}

void AppWideSettings::chooseUiScale(const QString &choice)
{
    // An unknown label sets the scale to 1.0. The field here follows through the controller's
    // signal.
    m_settings.setUiScale(uiScaleForChoice(choice));
}

void AppWideSettings::setAdvancedTmdbGenres(bool on)
{
    // Set ahead of the controller, so the switch shows the wanted state while the save is still
    // running; applyControllerFlags later overwrites it with the controller's value.
    m_advancedTmdbGenres = on;
    Q_EMIT changed();
    Async::fireAndForget(enableAdvancedGenres(&m_settings, on, m_genres));
}

void AppWideSettings::setTopNavigationBar(bool on)
{
    m_settings.setTopNavigationBarEnabled(on);
}

// Copies all three values whichever signal arrived, so one slot serves them all.
void AppWideSettings::applyControllerFlags()
{
    m_uiScale = m_settings.uiScale();
    m_advancedTmdbGenres = m_settings.enableAdvancedTmdbGenres();
    m_topNavigationBar = m_settings.enableTopNavigationBar();
    Q_EMIT changed();
}
