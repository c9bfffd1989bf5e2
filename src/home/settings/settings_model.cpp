#include "home/settings/settings_model.h"

#include "accounts/models/category_cache.h"
#include "accounts/screens/qr_image_provider.h"
#include "accounts/user.h"
#include "accounts/user_adapter.h"
#include "core/async/fire_and_forget.h"
#include "core/async/with_timeout.h"
#include "core/navigation/routes.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "core/translations/app_language.h"
#include "home/app_controller.h"
#include "home/home_log.h"
#include "home/settings/settings_controller.h"

#include <QPointer>
#include <QQmlEngine>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using List = SettingsCategoryLists::List;

struct ScaleChoice
{
    double factor;
    QLatin1String label;
};

constexpr std::array<ScaleChoice, 5> scaleChoices{{
    {0.6, QLatin1String("60% (Very Small)")},
    {0.8, QLatin1String("80% (Small)")},
    {1.0, QLatin1String("100% (Default)")},
    {1.2, QLatin1String("120% (Large)")},
    {1.5, QLatin1String("150% (Very Large)")},
}};

// The keychain values the page shows: a write of one of them by anyone else makes the memory copy stale.
bool isShownKey(const QString &key)
{
    static const QSet<QString> keys{
        SecureKeys::appLanguage,       SecureKeys::streamFormat,   SecureKeys::tmdbEnabled,
        SecureKeys::showContinueWatching, SecureKeys::showRecommendations, SecureKeys::hardwareDecoding,
        SecureKeys::autoPlayNext,      SecureKeys::smartPreviewResume, SecureKeys::epgTimeShift,
        SecureKeys::subtitleSize,      SecureKeys::subtitleColor,  SecureKeys::pinCode,
        SecureKeys::contentFilter,     SecureKeys::username,       SecureKeys::playlistName,
        SecureKeys::currentUserId,     SecureKeys::expiresAt,      SecureKeys::serverUrl,
    };
    return keys.contains(key) || SettingsCategoryLists::isListKey(key);
}

QCoro::Task<> enableAdvancedGenres(QPointer<SettingsController> settings, bool on,
                                   std::function<QCoro::Task<>()> reloadGenres)
{
    co_await settings->setAdvancedTmdbGenresEnabled(on);
    if (on && settings && settings->enableAdvancedTmdbGenres() && reloadGenres)
        co_await reloadGenres();
}

QList<Category> listOf(const std::function<QList<Category>()> &source)
{
    return source ? source() : QList<Category>();
}
} // namespace

SettingsModel::SettingsModel(SettingsServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_store(m_services.secure, m_services.preferences),
      m_credentials(m_services.secure, m_services.preferences), m_pins(m_services.secure),
      m_lists(m_services.secure), m_categoryLists(m_lists, m_services.categories)
{
    connect(&m_services.secure, &SecureStorageService::changed, this, &SettingsModel::onStorageChanged);
    for (auto signal : std::initializer_list<void (SettingsController::*)()>{
             &SettingsController::uiScaleChanged, &SettingsController::enableAdvancedTmdbGenresChanged,
             &SettingsController::enableTopNavigationBarChanged})
        connect(&m_services.settings, signal, this, &SettingsModel::applyControllerFlags);
    applyControllerFlags();
    connect(&m_categoryLists, &SettingsCategoryLists::changed, this, &SettingsModel::listsChanged);
}

QDateTime SettingsModel::accountExpiry() const
{
    if (!m_values.expirySeconds || *m_values.expirySeconds <= 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(*m_values.expirySeconds);
}

int SettingsModel::remainingDays() const
{
    const QDateTime expiry = accountExpiry();
    return expiry.isValid() ? remainingDaysUntil(expiry, QDateTime::currentDateTime()) : 0;
}

double SettingsModel::uiScaleForChoice(const QString &choice)
{
    for (const ScaleChoice &scale : scaleChoices) {
        if (choice == scale.label)
            return scale.factor;
    }
    return 1.0;
}

QString SettingsModel::uiScaleChoiceFor(double scale)
{
    for (const ScaleChoice &choice : scaleChoices) {
        if (std::abs(choice.factor - scale) < 1e-6)
            return choice.label;
    }
    return QStringLiteral("100% (Default)");
}

int SettingsModel::remainingDaysUntil(const QDateTime &expiry, const QDateTime &now)
{
    const qint64 seconds = now.secsTo(expiry);
    return seconds <= 0 ? 0 : int(seconds / 86400);
}

void SettingsModel::open()
{
    m_open = true;
    ++m_visit;
    m_touched.clear();
    m_contentFilterChanged = false;
    m_listsChanged = false;
    m_pinChangeAllowed = false;
    if (m_parentalUnlocked) {
        m_parentalUnlocked = false;
        Q_EMIT parentalUnlockedChanged();
    }
    applyControllerFlags();
    if (!m_fresh)
        setLoaded(false);
    Async::fireAndForget(loadSettings());
}

void SettingsModel::close()
{
    m_open = false;
    m_pinChangeAllowed = false;
    // The live and catalogue lists leave hidden and locked categories out when they are fetched.
    if (!m_contentFilterChanged && !m_listsChanged)
        return;
    m_contentFilterChanged = false;
    m_listsChanged = false;
    Q_EMIT valuesChanged();
    if (m_services.reloadContentFilter)
        Async::fireAndForget(m_services.reloadContentFilter());
}

QCoro::Task<> SettingsModel::loadSettings()
{
    const QPointer self(this);
    const int visit = m_visit;
    const bool fresh = m_fresh;
    Values loaded = m_values;
    if (!fresh) {
        loaded = co_await readStoredValues();
        if (!self)
            co_return;
        co_await readAccountData(loaded);
        if (!self)
            co_return;
    } else {
        // The player's subtitle sheet writes these preferences while the page is closed.
        loaded.subtitleSize = co_await m_store.readSubtitleSize();
        if (!self)
            co_return;
        loaded.subtitleBackground = co_await m_store.readSubtitleBackground();
        if (!self)
            co_return;
        loaded.recordingPath = m_store.readRecordingPath();
        // The lists shown are those of the stores, with this visit's changes.
        loaded.lockedCategoryIds = m_categoryLists.ids(List::locked);
        loaded.locksReadable = m_categoryLists.isReadable(List::locked);
        loaded.hiddenCategoryIds = m_categoryLists.ids(List::hidden);
        loaded.hiddenReadable = m_categoryLists.isReadable(List::hidden);
    }
    co_await readDeviceId();
    if (!self)
        co_return;
    // A page closed (or opened again) meanwhile gets no update from this load.
    if (!m_open || visit != m_visit)
        co_return;
    if (fresh && m_serverAccount)
        takeRunningCategories();
    applyLoadedValues(loaded);
    m_fresh = true;
    setLoaded(true);
}

QCoro::Task<SettingsModel::Values> SettingsModel::readStoredValues()
{
    // Every read starts before the first is awaited, so the keychain answers them side by side.
    auto language = m_store.readAppLanguage();
    auto streamFormat = m_store.readStreamFormat();
    auto tmdbEnabled = m_store.readTmdbEnabled();
    auto continueWatching = m_store.readShowContinueWatching();
    auto recommendations = m_store.readShowRecommendations();
    auto hardwareDecoding = m_store.readHardwareDecoding();
    auto autoPlayNext = m_store.readAutoPlayNext();
    auto smartPreviewResume = m_store.readSmartPreviewResume();
    auto epgTimeShift = m_store.readEpgTimeShift();
    auto subtitleSize = m_store.readSubtitleSize();
    auto subtitleBackground = m_store.readSubtitleBackground();
    auto hidden = m_lists.readHiddenCategoryIdsChecked();
    auto pin = m_pins.readAppPin();
    auto locked = m_lists.readLockedCategoryIds();
    auto contentFilter = m_store.readContentFilter();
    auto credentials = m_credentials.readCredentials();

    Values values;
    // Read before the waits: the model may be gone when the keychain answers.
    values.recordingPath = m_store.readRecordingPath();
    values.language = co_await language;
    values.streamFormat = co_await streamFormat;
    values.tmdbEnabled = co_await tmdbEnabled;
    values.showContinueWatching = co_await continueWatching;
    values.showRecommendations = co_await recommendations;
    values.hardwareDecoding = co_await hardwareDecoding;
    values.autoPlayNext = co_await autoPlayNext;
    values.smartPreviewResume = co_await smartPreviewResume;
    values.epgTimeShift = co_await epgTimeShift;
    values.subtitleSize = co_await subtitleSize;
    values.subtitleBackground = co_await subtitleBackground;
    const std::optional<QStringList> hiddenIds = co_await hidden;
    values.hiddenReadable = hiddenIds.has_value();
    values.hiddenCategoryIds = hiddenIds.value_or(QStringList());
    values.appPin = (co_await pin).value_or(QString());
    const CategoryLocks locks = co_await locked;
    values.locksReadable = locks.isReadable();
    values.lockedCategoryIds = locks.ids();
    values.contentFilter = co_await contentFilter;
    values.userName = (co_await credentials).playlistName.value_or(QStringLiteral("User"));
    co_return values;
}

QCoro::Task<> SettingsModel::readAccountData(Values &values)
{
    const QPointer self(this);
    values.expirySeconds.reset();
    const std::optional<qint64> userId = co_await m_credentials.readCurrentUserId();
    if (!self)
        co_return;
    std::optional<User> record;
    if (Box *users = m_services.boxes.box(QString::fromLatin1(usersBoxName)); users && userId)
        record = RecordBox<UserAdapter>(users).get(*userId);
    m_serverAccount = !record || record->sourceType == SourceType::xtreamCodes;
    // Playlist and demo accounts have neither server categories nor an expiry.
    if (!m_serverAccount)
        co_return;

    takeRunningCategories();
    const std::array lists{
        std::tuple{QStringLiteral("live"), &AppController::setLiveCategories, &AppController::liveCategories},
        std::tuple{QStringLiteral("vod"), &AppController::setVodCategories, &AppController::vodCategories},
        std::tuple{QStringLiteral("series"), &AppController::setSeriesCategories, &AppController::seriesCategories},
    };
    for (const auto &[kind, set, current] : lists) {
        AppController *categories = m_services.categories;
        if (!categories || !(categories->*current)().isEmpty() || !userId)
            continue;
        QList<Category> cached = co_await getUserCategories(m_services.secure, *userId, kind);
        if (!self)
            co_return;
        if (!cached.isEmpty())
            (categories->*set)(std::move(cached));
    }
    values.expirySeconds = co_await m_store.readAccountExpiry();
}

QCoro::Task<> SettingsModel::readDeviceId()
{
    if (!m_deviceId.isEmpty() || !m_services.deviceId)
        co_return;
    const QPointer self(this);
    const std::optional<QString> id = co_await Async::withTimeout(m_services.deviceId(), m_services.deviceIdLimit);
    if (self && id)
        m_deviceId = *id;
}

void SettingsModel::takeRunningCategories()
{
    if (!m_services.categories)
        return;
    AppController &categories = *m_services.categories;
    if (QList<Category> live = listOf(m_services.liveCategories); !live.isEmpty())
        categories.setLiveCategories(std::move(live));
    if (QList<Category> movies = listOf(m_services.movieCategories); !movies.isEmpty())
        categories.setVodCategories(std::move(movies));
    if (QList<Category> series = listOf(m_services.seriesCategories); !series.isEmpty())
        categories.setSeriesCategories(std::move(series));
}

void SettingsModel::applyLoadedValues(const Values &loaded)
{
    const auto take = [this](const char *field, auto &target, const auto &value) {
        if (!m_touched.contains(field))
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
    if (!m_touched.contains("hiddenCategoryIds"))
        m_categoryLists.take(List::hidden, loaded.hiddenCategoryIds, loaded.hiddenReadable);
    take("appPin", m_values.appPin, loaded.appPin);
    if (!m_touched.contains("lockedCategoryIds"))
        m_categoryLists.take(List::locked, loaded.lockedCategoryIds, loaded.locksReadable);
    take("subtitleSize", m_values.subtitleSize, loaded.subtitleSize);
    take("subtitleBackground", m_values.subtitleBackground, loaded.subtitleBackground);
    take("contentFilter", m_values.contentFilter, loaded.contentFilter);
    take("recordingPath", m_values.recordingPath, loaded.recordingPath);
    m_values.userName = loaded.userName;
    m_values.expirySeconds = loaded.expirySeconds;
    applyControllerFlags();
    Q_EMIT valuesChanged();
}

void SettingsModel::applyControllerFlags()
{
    const SettingsController &settings = m_services.settings;
    m_uiScale = settings.uiScale();
    m_advancedTmdbGenres = settings.enableAdvancedTmdbGenres();
    m_topNavigationBar = settings.enableTopNavigationBar();
    Q_EMIT valuesChanged();
}

void SettingsModel::setLoaded(bool loaded)
{
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    Q_EMIT loadedChanged();
}

void SettingsModel::touch(const char *field)
{
    m_touched.insert(QByteArray(field));
}

void SettingsModel::expectOwnWrite(const QString &key)
{
    ++m_ownWrites[key];
}

void SettingsModel::onStorageChanged(const QString &key)
{
    if (auto own = m_ownWrites.find(key); own != m_ownWrites.end()) {
        if (--own.value() == 0)
            m_ownWrites.erase(own);
        return;
    }
    if (m_categoryLists.takeOwnWrite(key))
        return;
    if (isShownKey(key))
        m_fresh = false;
}

void SettingsModel::chooseLanguage(const QString &code)
{
    [](QPointer<SettingsModel> self, QString chosen) -> QCoro::Task<> {
        self->expectOwnWrite(SecureKeys::appLanguage);
        co_await self->m_services.secure.saveAppLanguage(chosen);
        if (!self)
            co_return;
        self->touch("language");
        self->m_values.language = chosen;
        Q_EMIT self->valuesChanged();
        self->m_services.language.setLanguage(chosen);
    }(this, code);
}

void SettingsModel::chooseUiScale(const QString &choice)
{
    m_services.settings.setUiScale(uiScaleForChoice(choice));
}

void SettingsModel::setStreamFormat(const QString &format)
{
    touch("streamFormat");
    m_values.streamFormat = format;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::streamFormat);
    Async::fireAndForget(m_store.saveStreamFormat(format));
}

void SettingsModel::setShowContinueWatching(bool on)
{
    touch("showContinueWatching");
    m_values.showContinueWatching = on;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::showContinueWatching);
    Async::fireAndForget(m_store.saveShowContinueWatching(on));
}

void SettingsModel::setShowRecommendations(bool on)
{
    touch("showRecommendations");
    m_values.showRecommendations = on;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::showRecommendations);
    Async::fireAndForget(m_store.saveShowRecommendations(on));
}

void SettingsModel::setHardwareDecoding(bool on)
{
    touch("hardwareDecoding");
    m_values.hardwareDecoding = on;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::hardwareDecoding);
    Async::fireAndForget(m_store.saveHardwareDecoding(on));
}

void SettingsModel::setAutoPlayNext(bool on)
{
    touch("autoPlayNext");
    m_values.autoPlayNext = on;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::autoPlayNext);
    Async::fireAndForget(m_store.saveAutoPlayNext(on));
}

void SettingsModel::setSmartPreviewResume(bool on)
{
    touch("smartPreviewResume");
    m_values.smartPreviewResume = on;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::smartPreviewResume);
    Async::fireAndForget(m_store.saveSmartPreviewResume(on));
}

void SettingsModel::setEpgTimeShift(int hours)
{
    touch("epgTimeShift");
    m_values.epgTimeShift = std::clamp(hours, -12, 12);
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::epgTimeShift);
    Async::fireAndForget(m_store.saveEpgTimeShift(m_values.epgTimeShift));
}

void SettingsModel::setAdvancedTmdbGenres(bool on)
{
    m_advancedTmdbGenres = on;
    Q_EMIT valuesChanged();
    Async::fireAndForget(enableAdvancedGenres(&m_services.settings, on, m_services.reloadGenres));
}

void SettingsModel::setTopNavigationBar(bool on)
{
    m_services.settings.setTopNavigationBarEnabled(on);
}

void SettingsModel::setTmdbEnabled(bool on)
{
    touch("tmdbEnabled");
    m_values.tmdbEnabled = on;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::tmdbEnabled);
    Async::fireAndForget(m_store.saveTmdbEnabled(on));
}

void SettingsModel::setSubtitleSize(double pixels)
{
    if (!std::isfinite(pixels))
        return;
    touch("subtitleSize");
    m_values.subtitleSize = std::clamp(pixels, minSubtitleSize, maxSubtitleSize);
    Q_EMIT valuesChanged();
    m_store.saveSubtitleSize(m_values.subtitleSize);
    if (m_services.applySubtitleSize)
        m_services.applySubtitleSize(m_values.subtitleSize);
}

void SettingsModel::stepSubtitleSize(int steps)
{
    setSubtitleSize(m_values.subtitleSize + (steps > 0 ? 2.0 : -2.0));
}

void SettingsModel::setSubtitleBackground(const QString &choice)
{
    if (choice.isEmpty())
        return;
    touch("subtitleBackground");
    m_values.subtitleBackground = choice;
    Q_EMIT valuesChanged();
    m_store.saveSubtitleBackground(choice);
    if (m_services.applySubtitleBackground)
        m_services.applySubtitleBackground(subtitleBackgroundArgb(choice));
}

void SettingsModel::setContentFilter(const QString &keywords)
{
    touch("contentFilter");
    m_values.contentFilter = keywords;
    m_contentFilterChanged = true;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::contentFilter);
    Async::fireAndForget(m_store.saveContentFilter(keywords));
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

void SettingsModel::listEdited(const char *field, const Result<void> &edit)
{
    if (!edit) {
        Log::warning(lcHome(), QStringLiteral("[SettingsScreen] ") + edit.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Storage read error: ")));
        return;
    }
    touch(field);
    m_listsChanged = true;
}

void SettingsModel::unlockParental(const QString &pin)
{
    [](QPointer<SettingsModel> self, QString entered) -> QCoro::Task<> {
        const bool accepted = co_await self->m_pins.checkAppPin(entered);
        if (!self)
            co_return;
        if (!accepted) {
            Q_EMIT self->showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("incorrect_pin")));
            Q_EMIT self->pinRefused();
            co_return;
        }
        self->m_parentalUnlocked = true;
        Q_EMIT self->parentalUnlockedChanged();
    }(this, pin);
}

void SettingsModel::verifyCurrentPin(const QString &pin)
{
    [](QPointer<SettingsModel> self, QString entered) -> QCoro::Task<> {
        const bool accepted = co_await self->m_pins.checkAppPin(entered);
        if (!self)
            co_return;
        self->m_pinChangeAllowed = accepted;
        if (!accepted) {
            Q_EMIT self->showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("incorrect_pin")));
            Q_EMIT self->pinRefused();
            co_return;
        }
        Q_EMIT self->currentPinAccepted();
    }(this, pin);
}

void SettingsModel::changeAppPin(const QString &pin)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!m_pinChangeAllowed || !fourDigits.match(pin).hasMatch()) {
        Log::warning(lcHome(), QStringLiteral("[SettingsScreen] A new PIN without the current one is refused"));
        return;
    }
    m_pinChangeAllowed = false;
    touch("appPin");
    m_values.appPin = pin;
    Q_EMIT valuesChanged();
    expectOwnWrite(SecureKeys::pinCode);
    Async::fireAndForget(m_store.saveAppPin(pin));
    Q_EMIT showMessage(UiMessage{QStringLiteral("Success"), QStringLiteral("PIN updated successfully"), UiMessage::Kind::success});
}

void SettingsModel::reportStorage(bool done, const QString &success, const QString &failure)
{
    Q_EMIT showMessage(done ? UiMessage{QStringLiteral("Success"), success, UiMessage::Kind::info}
                            : UiMessage::error(QStringLiteral("Error"), failure));
}

void SettingsModel::clearLiveCache()
{
    const bool cleared = m_services.clearLiveCache && m_services.clearLiveCache();
    if (cleared && m_services.clearRecentlyWatched)
        Async::fireAndForget(m_services.clearRecentlyWatched());
    reportStorage(cleared, QStringLiteral("Live TV cache cleared successfully"), QStringLiteral("Could not clear the Live TV cache"));
}

void SettingsModel::clearMoviesCache()
{
    reportStorage(m_services.clearMoviesCache && m_services.clearMoviesCache(),
                  QStringLiteral("Movies cache cleared successfully"), QStringLiteral("Could not clear the movies cache"));
}

void SettingsModel::clearSeriesCache()
{
    reportStorage(m_services.clearSeriesCache && m_services.clearSeriesCache(),
                  QStringLiteral("Series cache cleared successfully"), QStringLiteral("Could not clear the series cache"));
}

void SettingsModel::clearWatchLists()
{
    Async::fireAndForget(runClearWatchLists());
}

QCoro::Task<> SettingsModel::runClearWatchLists()
{
    const QPointer self(this);
    // Only the account's own list: the shared list of older versions is still what other accounts
    // without a list of their own load.
    QString key;
    if (m_services.watchEntriesKey) {
        // A named task: GCC 12 mishandles temporaries inside an awaited expression.
        QCoro::Task<QString> reading = m_services.watchEntriesKey();
        key = co_await std::move(reading);
    }
    if (!self)
        co_return;
    // An empty list rather than none: without a list of its own the account would load the shared one again.
    const Result<void> emptied = key.isEmpty() ? Result<void>::success() : m_services.preferences.setString(key, QString());
    co_await m_store.clearWatchHistory();
    if (!self)
        co_return;
    const SecureStore::ReadResult history = co_await m_services.secure.readChecked(SecureKeys::watchHistory);
    if (!self)
        co_return;
    const bool cleared = history.status == SecureStore::Status::NotFound && emptied;
    if (cleared && m_services.forgetWatchEntries)
        m_services.forgetWatchEntries();
    if (!cleared)
        Log::warning(lcHome(), QStringLiteral("Warning: Failed to clear watch history: ") + history.error);
    reportStorage(cleared, QStringLiteral("Watch lists cleared successfully"), QStringLiteral("Could not clear the watch lists"));
}

void SettingsModel::logout()
{
    // The sign-in page takes the settings page's place at once; the dashboard stays below it.
    Async::fireAndForget(m_credentials.clearStoredCredentials());
    Q_EMIT routeReplaceRequested(QString::fromLatin1(Routes::login), {});
}

void SettingsModel::copyDeviceId()
{
    if (!deviceIdKnown())
        return;
    if (m_services.copyText)
        m_services.copyText(m_deviceId);
    Q_EMIT showMessage(UiMessage{QStringLiteral("Copied"), QStringLiteral("device_id_copied"), UiMessage::Kind::info,
                                 std::chrono::seconds(2)});
}

void SettingsModel::chooseRecordingFolder(const QUrl &folder)
{
    if (!folder.isLocalFile()) {
        Log::warning(lcHome(), QStringLiteral("[SettingsScreen] The folder dialog gave no local folder; nothing changes"));
        return;
    }
    touch("recordingPath");
    m_values.recordingPath = folder.toLocalFile();
    Q_EMIT valuesChanged();
    m_store.saveRecordingPath(m_values.recordingPath);
}

quint32 SettingsModel::subtitleBackgroundArgb(const QString &choice)
{
    return quint32(SettingsStore::subtitleBackgroundArgb(choice));
}

QColor SettingsModel::subtitleBackgroundColor(const QString &choice)
{
    return QColor::fromRgba(subtitleBackgroundArgb(choice));
}

void SettingsModel::addEngine(QQmlEngine *engine)
{
    if (!engine->imageProvider(QStringLiteral("qr")))
        engine->addImageProvider(QStringLiteral("qr"), new QrImageProvider);
}
