#pragma once

#include <QObject>
#include <QString>

class AppLanguage;
class GenreData;
class SecureStorageService;
class SettingsController;
class SettingsEdits;
struct SettingsValues;

/**
 * @brief The settings that take effect while the player runs: the language, the interface scale,
 * the top navigation bar and the advanced genre filters. The last three are the settings
 * controller's; this shows them as it has them. UI thread only; the references must outlive it.
 */
class AppWideSettings : public QObject
{
    Q_OBJECT

public:
    /** @p genres null: turning the advanced filters on refreshes nothing. */
    AppWideSettings(SettingsValues &values, SettingsEdits &edits, const SecureStorageService &secure,
                    AppLanguage &language, SettingsController &settings, GenreData *genres,
                    QObject *parent = nullptr);

    double uiScale() const { return m_uiScale; }
    bool advancedTmdbGenres() const { return m_advancedTmdbGenres; }
    bool topNavigationBar() const { return m_topNavigationBar; }

    /** @brief The factor of an untranslated UI scale choice; 1.0 for any other text. */
    static double uiScaleForChoice(const QString &choice);
    /** @brief The choice that shows @p scale; "100% (Default)" for a value that is none of the choices. */
    static QString uiScaleChoiceFor(double scale);

    void chooseLanguage(const QString &code);
    void chooseUiScale(const QString &choice);
    void setAdvancedTmdbGenres(bool on);
    void setTopNavigationBar(bool on);
    /** @brief Takes the controller's flags as they are now. */
    void applyControllerFlags();

Q_SIGNALS:
    void changed();

private:
    SettingsValues &m_values;
    SettingsEdits &m_edits;
    const SecureStorageService &m_secure;
    AppLanguage &m_language;
    SettingsController &m_settings;
    GenreData *m_genres;
    double m_uiScale{1.0};
    bool m_advancedTmdbGenres{false};
    bool m_topNavigationBar{true};
};
