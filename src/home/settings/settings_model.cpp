/*
 * Runs a visit to the settings page and passes the page's calls on to the section objects. The
 * sections share one set of values and one record of edits, and their change signals are relayed
 * as the model's own. open() starts a visit and an asynchronous load, which reads the stores in
 * full when the memory copy is stale and a few values otherwise. The result is merged around
 * whatever the user changed meanwhile, and dropped if the page was closed or reopened. close()
 * ends the visit and has the content filter applied.
 */
#include "home/settings/settings_model.h"

#include "accounts/screens/qr_image_provider.h"
#include "core/async/fire_and_forget.h"
#include "core/storage/secure_storage_service.h"
#include "home/home_log.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
using List = SettingsCategoryLists::List;
} // namespace

// Members are initialised in the order the header declares them, and later ones are built from
// earlier ones: the stores from m_services, the edits from the lists, the sections from m_values
// and m_edits. Keep that order when adding a member. The initialisers read m_services, since the
// parameter has been moved from.
SettingsModel::SettingsModel(SettingsServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_stores(m_services.secure, m_services.preferences),
      m_categoryLists(m_stores.lists, m_services.categories), m_edits(m_services.secure, m_categoryLists),
      m_reader(m_stores, m_services.secure, m_services.boxes, m_services.categories,
               m_services.runningCategories),
      m_appWide(m_values, m_edits, m_services.secure, m_services.language, m_services.settings,
                m_services.genres),
      m_general(m_values, m_edits, m_stores.values),
      m_subtitles(m_values, m_edits, m_stores.values, m_services.playingSubtitles),
      m_contentFilter(m_values, m_edits, m_stores.values, m_services.runningCategories),
      m_parental(m_values, m_edits, m_stores.values, m_stores.pins),
      m_storage(m_services.secure, m_services.preferences, m_stores.values, m_services.caches,
                m_services.watchlist),
      m_account(m_stores.credentials, m_services.deviceIds, m_services.deviceIdLimit)
{
    connect(&m_appWide, &AppWideSettings::changed, this, &SettingsModel::valuesChanged);
    connect(&m_general, &GeneralSettings::changed, this, &SettingsModel::valuesChanged);
    connect(&m_subtitles, &SubtitleSettings::changed, this, &SettingsModel::valuesChanged);
    connect(&m_contentFilter, &ContentFilterSettings::changed, this, &SettingsModel::valuesChanged);
    connect(&m_parental, &ParentalSettings::changed, this, &SettingsModel::valuesChanged);
    m_appWide.applyControllerFlags();
    connect(&m_categoryLists, &SettingsCategoryLists::changed, this, &SettingsModel::listsChanged);
    connect(&m_parental, &ParentalSettings::parentalUnlockedChanged, this,
            &SettingsModel::parentalUnlockedChanged);
    connect(&m_parental, &ParentalSettings::currentPinAccepted, this, &SettingsModel::currentPinAccepted);
    connect(&m_parental, &ParentalSettings::pinRefused, this, &SettingsModel::pinRefused);
    connect(&m_parental, &ParentalSettings::showMessage, this, &SettingsModel::showMessage);
    connect(&m_storage, &SettingsStorageActions::showMessage, this, &SettingsModel::showMessage);
    connect(&m_account, &AccountSettings::showMessage, this, &SettingsModel::showMessage);
    connect(&m_account, &AccountSettings::routeReplaceRequested, this, &SettingsModel::routeReplaceRequested);
}

QDateTime SettingsModel::accountExpiry() const
{
    // No expiry, zero and negative seconds all give an invalid date; without the check, 0 would
    // show as a date in 1970.
    if (!m_values.expirySeconds || *m_values.expirySeconds <= 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(*m_values.expirySeconds);
}

int SettingsModel::remainingDays() const
{
    // An account without expiry gives 0, just like an expired one; accountExpiry() being invalid
    // tells them apart.
    const QDateTime expiry = accountExpiry();
    return expiry.isValid() ? remainingDaysUntil(expiry, QDateTime::currentDateTime()) : 0;
}

double SettingsModel::uiScaleForChoice(const QString &choice)
{
    return AppWideSettings::uiScaleForChoice(choice);
}

QString SettingsModel::uiScaleChoiceFor(double scale)
{
    return AppWideSettings::uiScaleChoiceFor(scale);
}

int SettingsModel::remainingDaysUntil(const QDateTime &expiry, const QDateTime &now)
{
    // Counts full 24-hour spans, not calendar dates: 90000 s gives 1, 86399 s gives 0.
    const qint64 seconds = now.secsTo(expiry);
    return seconds <= 0 ? 0 : int(seconds / 86400);
}

void SettingsModel::open()
{
    // The visit state must be set before loadSettings() starts, because the coroutine runs at once
    // up to its first suspension and copies m_visit. Clearing the touched fields lets this load
    // overwrite what was edited on an earlier visit.
    m_open = true;
    ++m_visit;
    m_edits.clearTouched();
    m_contentFilter.forgetChanges();
    m_parental.beginVisit();
    m_appWide.applyControllerFlags();
    // With a fresh copy, loaded keeps its value, so a page shown before has its values at once
    // while the short load runs.
    if (!m_edits.isFresh())
        setLoaded(false);
    Async::fireAndForget(loadSettings());
}

void SettingsModel::close()
{
    // Also makes a load still under way discard its result when it resumes.
    m_open = false;
    m_parental.endVisit();
    m_contentFilter.applyOnClose();
}

QCoro::Task<> SettingsModel::loadSettings()
{
    // The model may be destroyed while the coroutine is suspended, so self is tested after each
    // co_await before a member is used.
    const QPointer self(this);
    // Both are copied because they can change during the waits: visit identifies the load's own
    // visit, and fresh keeps the later step in line with the branch taken here.
    const int visit = m_visit;
    const bool fresh = m_edits.isFresh();
    // Starting from the current values lets the fresh branch replace just the few it reads again.
    SettingsValues loaded = m_values;
    if (!fresh) {
        loaded = co_await m_reader.readStoredValues();
        if (!self)
            co_return;
        co_await m_reader.readAccountData(loaded);
        if (!self)
            co_return;
    } else {
        // The player's subtitle sheet writes these preferences while the page is closed.
        loaded.subtitleSize = co_await m_stores.values.readSubtitleSize();
        if (!self)
            co_return;
        loaded.subtitleBackground = co_await m_stores.values.readSubtitleBackground();
        if (!self)
            co_return;
        loaded.recordingPath = m_stores.values.readRecordingPath();
        // The lists shown are those of the stores, with this visit's changes.
        loaded.lockedCategoryIds = m_categoryLists.ids(List::locked);
        loaded.locksReadable = m_categoryLists.isReadable(List::locked);
        loaded.hiddenCategoryIds = m_categoryLists.ids(List::hidden);
        loaded.hiddenReadable = m_categoryLists.isReadable(List::hidden);
    }
    co_await m_account.readDeviceId();
    if (!self)
        co_return;
    // A page closed (or opened again) meanwhile gets no update from this load.
    if (!m_open || visit != m_visit)
        co_return;
    // This branch skipped readAccountData(), so the running categories are taken here, after the
    // visit check, so that an outdated load does not do it.
    if (fresh && m_reader.serverAccount())
        m_reader.takeRunningCategories();
    // The values go in before loaded turns true, so a handler of loadedChanged already sees them.
    applyLoadedValues(loaded);
    m_edits.setFresh(true);
    setLoaded(true);
}

void SettingsModel::applyLoadedValues(const SettingsValues &loaded)
{
    // The field name must match the one passed to touch() exactly; with a different spelling the
    // load would silently overwrite the user's edit.
    const auto take = [this](const char *field, auto &target, const auto &value) {
        if (!m_edits.isTouched(field))
            target = value;
    };
    take("language", m_values.language, loaded.language);
    take("streamFormat", m_values.streamFormat, loaded.streamFormat);
    take("tmdbEnabled", m_values.tmdbEnabled, loaded.tmdbEnabled);
    take("showContinueWatching", m_values.showContinueWatching, loaded.showContinueWatching);
    take("showRecommendations", m_values.showRecommendations, loaded.showRecommendations);
    take("hardwareDecoding", m_values.hardwareDecoding, loaded.hardwareDecoding);
    take("autoPlayNext", m_values.autoPlayNext, loaded.autoPlayNext);
    take("smartPreviewResume", m_values.smartPreviewResume, loaded.smartPreviewResume);
    take("epgTimeShift", m_values.epgTimeShift, loaded.epgTimeShift);
    // The lists live in m_categoryLists rather than m_values, so take() cannot serve them; the
    // readable flag travels along with the ids.
    if (!m_edits.isTouched("hiddenCategoryIds"))
        m_categoryLists.take(List::hidden, loaded.hiddenCategoryIds, loaded.hiddenReadable);
    take("appPin", m_values.appPin, loaded.appPin);
    if (!m_edits.isTouched("lockedCategoryIds"))
        m_categoryLists.take(List::locked, loaded.lockedCategoryIds, loaded.locksReadable);
    take("subtitleSize", m_values.subtitleSize, loaded.subtitleSize);
    take("subtitleBackground", m_values.subtitleBackground, loaded.subtitleBackground);
    take("contentFilter", m_values.contentFilter, loaded.contentFilter);
    take("recordingPath", m_values.recordingPath, loaded.recordingPath);
    // Taken without a check, as the model offers no setter for them.
    m_values.userName = loaded.userName;
    m_values.expirySeconds = loaded.expirySeconds;
    m_appWide.applyControllerFlags();
    // Also announces the device id read during the load, since the account section has no change
    // signal connected to valuesChanged.
    Q_EMIT valuesChanged();
}

void SettingsModel::setLoaded(bool loaded)
{
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    Q_EMIT loadedChanged();
}

quint32 SettingsModel::subtitleBackgroundArgb(const QString &choice)
{
    return SubtitleSettings::subtitleBackgroundArgb(choice);
}

QColor SettingsModel::subtitleBackgroundColor(const QString &choice)
{
    return SubtitleSettings::subtitleBackgroundColor(choice);
}

bool SettingsModel::allLocked(const QString &type) const
{
    return m_categoryLists.holdsAll(List::locked, type);
}

bool SettingsModel::allHidden(const QString &type) const
{
    return m_categoryLists.holdsAll(List::hidden, type);
}

void SettingsModel::setCategoryLocked(const QString &id, bool on)
{
    listEdited("lockedCategoryIds", m_categoryLists.set(List::locked, id, on));
}

void SettingsModel::setCategoryHidden(const QString &id, bool on)
{
    listEdited("hiddenCategoryIds", m_categoryLists.set(List::hidden, id, on));
}

void SettingsModel::setAllLocked(const QString &type, bool on)
{
    listEdited("lockedCategoryIds", m_categoryLists.setAll(List::locked, type, on));
}

void SettingsModel::setAllHidden(const QString &type, bool on)
{
    listEdited("hiddenCategoryIds", m_categoryLists.setAll(List::hidden, type, on));
}

// Shared end of the four list setters. On failure the field stays untouched, so a running load may
// still fill the list; the details go to the log and the user gets a general message. On success
// the content filter section is told, ahead of its applyOnClose().
void SettingsModel::listEdited(const char *field, const Result<void> &edit)
{
    if (!edit) {
        Log::warning(lcHome(), QStringLiteral("[SettingsScreen] ") + edit.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Storage read error: ")));
        return;
    }
    m_edits.touch(field);
    m_contentFilter.noteListsChanged();
}

void SettingsModel::addEngine(QQmlEngine *engine)
{
    // Checked per engine, as the model can be reached from several; the engine takes ownership of
    // the provider, so it is not deleted here.
    if (!engine->imageProvider(QStringLiteral("qr")))
        engine->addImageProvider(QStringLiteral("qr"), new QrImageProvider);
}
