#include "interface_controllers.h"

#include "dashboard_titles.h"
#include "demo_content_adapter.h"
#include "sync_adapters.h"
#include "update_check_adapter.h"
#include "accounts/providers/native_secret.h"
#include "accounts/providers/provider_code_resolver.h"
#include "accounts/screens/account_switcher.h"
#include "accounts/screens/device_link.h"
#include "accounts/screens/user_form_controller.h"
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/users/users_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "app/accounts/demo_mode.h"
#include "app/app_logging.h"
#include "app/splash/splash_state.h"
#include "ai/ai_assistant.h"
#include "ai/ai_service.h"
#include "ai/voice/microphone_source.h"
#include "ai/voice/speech_recognizer.h"
#include "ai/voice/speech_service.h"
#include "cast/cast_service.h"
#include "core/async/fire_and_forget.h"
#include "core/device/device_identity.h"
#include "core/device/device_info_service.h"
#include "core/navigation/routes.h"
#include "core/net/api_client.h"
#include "core/registry/service_registry.h"
#include "core/registry/started_controllers.h"
#include "core/storage/api_cache_store.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "core/voice/voice_input.h"
#include "home/app_controller.h"
#include "home/dashboard/dashboard_rows.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "home/feedback/feedback_sender.h"
#include "home/notifications/notifications_controller.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_model.h"
#include "home/update/update_checker.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"
#include "player/external/external_player_controller.h"
#include "player/pip/pip_service.h"
#include "player/subtitles/subtitle_credentials_form.h"
#include "player/subtitles/subtitle_service.h"
#include "accounts/playlists/demo_content.h"
#include "accounts/public_content/public_content.h"
#include "radio/radio_controller.h"
#include "recordings/download_manager.h"
#include "recordings/instant_recording.h"
#include "recordings/scheduled_recordings_controller.h"
#include "sync/zelto_connect_controller.h"
#include "sync/zelto_connect_service.h"
#include "accounts/watch/watchlist_controller.h"
#include "live/favorites_controller.h"
#include "live/live_category_model.h"
#include "live/live_channels_controller.h"
#include "home/settings/settings_store.h"
#include "vod/detail/episode_preview_manager.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/tmdb_genres_service.h"
#include "vod/vod_controller.h"
#include "vod/vod_item_model.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QCoroQml>
#include <QCoroTimer>
#include <QTimer>

#include <stdexcept>

namespace {
QString missingError(const char *typeName)
{
    return QString::fromLatin1(typeName) + QStringLiteral(" is missing");
}

QCoro::Task<> checkForUpdate(BackendConfig backend, UpdatePrompt *prompt)
{
    UpdateChecker checker(std::move(backend), QCoreApplication::applicationVersion(), *prompt);
    co_await checker.checkForUpdate();
}

// Live TV and the catalogue read the account's category lists and PIN, which the settings own.
CategoryRules categoryRules(const SecureStorageService &storage)
{
    return CategoryRules{
        [&storage]() { return CategoryListStore(storage).readHiddenCategoryIds(); },
        [&storage]() -> QCoro::Task<std::optional<QStringList>> {
            const CategoryLocks locks = co_await CategoryListStore(storage).readLockedCategoryIds();
            co_return locks.isReadable() ? std::optional(locks.ids()) : std::nullopt;
        },
        [&storage](QString pin) { return AppPinStore(storage).checkAppPin(std::move(pin)); }};
}

QList<Category> categoriesOf(const LiveCategoryModel &model)
{
    QList<Category> categories;
    for (const LiveCategory &category : model.categories())
        categories.append(Category{category.id.toLongLong(), category.name});
    return categories;
}

// A changed keyword filter hides what it matches from the next category lists.
QCoro::Task<> reloadContentFilter(XtreamApiService *xtream, LiveChannelsController *live, VodController *vod)
{
    co_await xtream->loadContentFilterKeywords();
    if (live)
        co_await live->fetchCategories();
    if (vod) {
        co_await vod->fetchVodCategories();
        co_await vod->fetchSeriesCategories();
    }
}

// An account may have films and no series, or the reverse: only a catalogue without any category
// is reloaded, and the demo's while it shows no film.
bool catalogueLacksContent(const VodController &vod, SourceType source)
{
    return (vod.movieCategories().isEmpty() && vod.seriesCategories().isEmpty())
           || (source == SourceType::freeContent && vod.movies()->rowCount() == 0);
}

// The controllers keep a failed fetch to themselves (the page shows it); a card's reload reports it.
QCoro::Task<Result<void>> fetchLiveCategoriesOf(QPointer<LiveChannelsController> live)
{
    if (!live)
        co_return Result<void>::failure(missingError("LiveChannelsController"));
    co_await live->fetchCategories();
    if (!live)
        co_return Result<void>::failure(QStringLiteral("closed"));
    if (!live->errorMessage().isEmpty())
        co_return Result<void>::failure(live->errorMessage());
    co_return Result<void>::success();
}

QCoro::Task<Result<void>> fetchCatalogueCategoriesOf(QPointer<VodController> vod, bool movies)
{
    if (!vod)
        co_return Result<void>::failure(missingError("VodController"));
    // A named task: GCC 12 destroys a temporary of an awaited expression twice.
    QCoro::Task<> fetch = movies ? vod->fetchVodCategories() : vod->fetchSeriesCategories();
    co_await std::move(fetch);
    if (!vod)
        co_return Result<void>::failure(QStringLiteral("closed"));
    if (movies ? vod->movieCategoriesFailed() : vod->seriesCategoriesFailed())
        co_return Result<void>::failure(vod->errorMessage());
    co_return Result<void>::success();
}

QCoro::Task<QList<PlaylistEntry>> publicLiveContent(BackendConfig backend)
{
    PublicContentClient content(std::move(backend));
    co_return co_await content.fetchPublicLiveContent();
}

QCoro::Task<QList<PlaylistEntry>> publicMovieContent(BackendConfig backend)
{
    PublicContentClient content(std::move(backend));
    co_return co_await content.fetchPublicMovieContent();
}

// The dashboard's rows follow the watch entries, the catalogue lists and the category lists; a
// controller that did not start leaves its rows empty.
DashboardRows *buildDashboardRows(ServiceRegistry &registry, AppNavigator &navigator, const WatchlistController *watchlist,
                                  LiveChannelsController *live, VodController *vod, PlayerController *player)
{
    auto *rows = registry.put(new DashboardRows(DashboardRowServices{
        .watchlist = watchlist,
        .firstMovies = [vod](qsizetype limit) { return vod ? firstDashboardTitles(*vod->movies(), limit) : QList<DashboardTitle>(); },
        .firstSeries = [vod](qsizetype limit) { return vod ? firstDashboardTitles(*vod->series(), limit) : QList<DashboardTitle>(); },
        .liveCategoryCount = [live] { return live ? live->categoriesModel()->count() : 0; },
        .movieCategoryCount = [vod] { return vod ? int(vod->movieCategories().size()) : 0; },
        .seriesCategoryCount = [vod] { return vod ? int(vod->seriesCategories().size()) : 0; },
        // Through the catalogue: a playlist account's film is never built with the Xtream client's credentials.
        .buildMovieUrl = [vod](qint64 streamId, QString extension) -> Result<QString> {
            if (!vod)
                return Result<QString>::failure(missingError("VodController"));
            VodItem film;
            film.id = streamId;
            film.ext = std::move(extension);
            return vod->movieStreamUrl(film);
        },
        .stopPlayback = [player] {
            if (player)
                player->stopAndSaveFinalPosition();
        },
    }));
    if (vod) {
        for (QAbstractItemModel *list : {static_cast<QAbstractItemModel *>(vod->movies()), static_cast<QAbstractItemModel *>(vod->series())}) {
            QObject::connect(list, &QAbstractItemModel::modelReset, rows, &DashboardRows::rebuildRecommendations);
            QObject::connect(list, &QAbstractItemModel::rowsInserted, rows, &DashboardRows::rebuildRecommendations);
            QObject::connect(list, &QAbstractItemModel::rowsRemoved, rows, &DashboardRows::rebuildRecommendations);
        }
        QObject::connect(vod, &VodController::movieCategoriesChanged, rows, &DashboardRows::refreshCategoryCounts);
        QObject::connect(vod, &VodController::seriesCategoriesChanged, rows, &DashboardRows::refreshCategoryCounts);
    }
    if (live)
        QObject::connect(live->categoriesModel(), &LiveCategoryModel::countChanged, rows, &DashboardRows::refreshCategoryCounts);
    pushRoutesOf(*rows, navigator);
    return rows;
}

// The add-schedule dialog lists a category's channels by name; only an Xtream account has them on
// its server (the Xtream client may still hold another account's credentials).
QCoro::Task<QList<RecordableChannel>> recordableChannels(XtreamApiService *xtream, const LiveChannelsController *live,
                                                         QString categoryId)
{
    if (!live || !live->isXtream())
        co_return QList<RecordableChannel>();
    const Result<LiveChannelList> channels = co_await xtream->getLiveChannelsByCategoryId(std::move(categoryId));
    QList<RecordableChannel> recordable;
    if (!channels)
        co_return recordable;
    for (qsizetype i = 0; i < channels.value().size(); ++i)
        recordable.append(RecordableChannel{channels.value().streamId(i), channels.value().name(i)});
    co_return recordable;
}

// What a deferred controller cannot be built without.
template <class T>
T &required(T *dependency, const char *typeName)
{
    if (!dependency)
        throw std::runtime_error(missingError(typeName).toStdString());
    return *dependency;
}

// Builds each deferred controller in its own guard: one whose builder throws is logged and left
// unregistered, and the next one is built.
class DeferredBuilder
{
public:
    DeferredBuilder(ServiceRegistry &registry, InterfaceControllers::DeferredFactory factory)
        : m_registry(registry), m_factory(std::move(factory)), m_started(*registry.find<StartedControllers>())
    {
    }

    template <class T, class Make>
    T *build(const char *typeName, Make make) const
    {
        const QString name = QString::fromLatin1(typeName);
        if (T *existing = m_registry.find<T>()) {
            m_started.add(name);
            return existing;
        }
        try {
            const std::function<QObject *()> real = [&make]() -> QObject * { return make(); };
            QObject *made = m_factory ? m_factory(name, real) : real();
            if (auto *built = qobject_cast<T *>(made)) {
                m_started.add(name);
                return m_registry.put(built);
            }
            delete made;
            logFailure(name, QStringLiteral("its builder made no ") + name);
        } catch (const std::exception &error) {
            logFailure(name, QString::fromUtf8(error.what()));
        } catch (...) {
            logFailure(name, QStringLiteral("unknown error"));
        }
        return nullptr;
    }

private:
    static void logFailure(const QString &name, const QString &error)
    {
        Log::debug(lcApp(), QStringLiteral("[DeferredInitializer] %1: %2").arg(name, error));
    }

    ServiceRegistry &m_registry;
    InterfaceControllers::DeferredFactory m_factory;
    StartedControllers &m_started;
};

// On a TV the radio page makes the controller when it first asks for it, and its init runs then.
template <class Make>
void makeRadioOnFirstUse(const DeferredBuilder &deferred, StartedControllers &started, Make make)
{
    started.makeOnFirstUse(QStringLiteral("RadioController"), [deferred, make] {
        RadioController *radio = deferred.build<RadioController>("RadioController", make);
        QmlSingleton<RadioController>::provide(radio);
        if (radio)
            radio->start();
        return radio != nullptr;
    });
}

// The dashboard's view of a content area whose controller did not start: nothing loads.
DashboardContent absentContent()
{
    return DashboardContent{[] { return false; }, [](SourceType) { return false; }, []() -> QCoro::Task<> { co_return; }};
}

template <class T>
void expose(const ServiceRegistry &registry)
{
    QmlSingleton<T>::provide(registry.find<T>());
}
} // namespace

namespace InterfaceControllers {
void build(ServiceRegistry &registry, Preferences &preferences, const DeferredFactory &factory)
{
    BoxStore &boxes = *registry.find<BoxStore>();
    const SecureStorageService &storage = *registry.find<SecureStorageService>();
    ApiClient &client = *registry.find<ApiClient>();
    DeviceIdentity *identity = registry.find<DeviceIdentity>();
    const DeviceInfoService *device = registry.find<DeviceInfoService>();
    const bool tv = device && device->isTv();

    auto *snackbar = registry.put(new SnackbarService);
    auto *navigator = registry.find<AppNavigator>();
    auto *credentialsReady = registry.put(new CredentialsReadySignal);
    auto *providers = registry.put(new ProviderCodeResolver(client, [] { return loadNativeSecretKey(); }));
    auto *auth = registry.put(new AuthController(
        CredentialsStore(storage, preferences), boxes,
        AuthServices{client, *credentialsReady, *navigator}, registry.find<XtreamApiService>(), providers));
    auto *prompt = registry.put(new UpdatePrompt);
    auto *splash = registry.put(new SplashState(
        SplashState::Services{&preferences, &boxes, auth, identity,
                              registry.put(new UpdateCheckAdapter(BackendConfig::fromSettings(preferences), *prompt)),
                              &storage}));
    auto *users = registry.find<UsersController>();
    const auto *appPin = registry.put(new StoredAppPin(storage));
    registry.put(new AccountSwitcher(AccountSwitcherServices{
        *auth, *users, CredentialsStore(storage, preferences), *identity, appPin}));
    registry.put(new DeviceLink(*identity, BackendConfig::fromSettings(preferences).baseUrl()));
    auto *subtitleService = registry.put(new SubtitleService(client));
    auto *microphone = registry.put(new MicrophoneSource);
    auto *recognizer = registry.put(new SpeechRecognizer(*microphone, SpeechRecognizer::installedModels()));
    auto *settings = registry.find<SettingsController>();
    auto *language = registry.find<AppLanguage>();

    // The deferred controllers, in their fixed order.
    auto *started = registry.put(new StartedControllers);
    const DeferredBuilder deferred{registry, factory};
    auto *categories = deferred.build<AppController>("AppController", [] { return new AppController; });
    auto *watchlist = deferred.build<WatchlistController>("WatchlistController", [&] {
        return new WatchlistController(preferences, storage);
    });
    auto *player = deferred.build<PlayerController>("PlayerController", [&] {
        return new PlayerController(PlaybackEngineFactory::create(), preferences, storage,
                                    required(watchlist, "WatchlistController"));
    });
    if (player)
        player->subtitles().setOnlineSubtitleSource(subtitleService);
    auto *live = deferred.build<LiveChannelsController>("LiveChannelsController", [&] {
        return new LiveChannelsController(LiveChannelsServices{
            .xtream = *registry.find<XtreamApiService>(),
            .player = required(player, "PlayerController"),
            .client = client,
            .preferences = preferences,
            .secure = storage,
            .boxes = boxes,
            .credentialsReady = *credentialsReady,
            .categoryRules = categoryRules(storage),
            .builtInChannels = &DemoContent::demoLiveChannels,
            .publicLiveContent = [backend = BackendConfig::fromSettings(preferences)] { return publicLiveContent(backend); },
        });
    });
    auto *favorites = deferred.build<FavoritesController>("FavoritesController", [&] { return new FavoritesController(preferences); });
    auto *vod = deferred.build<VodController>("VodController", [&] {
        return new VodController(VodServices{
            .xtream = *registry.find<XtreamApiService>(),
            .client = client,
            .boxes = boxes,
            .secure = storage,
            .preferences = preferences,
            .credentialsReady = *credentialsReady,
            .categoryRules = categoryRules(storage),
            .publicMovieContent = [backend = BackendConfig::fromSettings(preferences)] { return publicMovieContent(backend); },
            // The genre and metadata services come later in the order; a missing one leaves the titles without them.
            .genres = [&registry] {
                const TmdbGenresService *genres = registry.find<TmdbGenresService>();
                return genres ? genres->snapshot() : GenreLookup();
            },
            .tmdb = [&registry] { return registry.find<TmdbApiService>(); },
            .stopPlayer = [player] {
                if (player)
                    player->stopAndSaveFinalPosition();
            },
            .currentRouteName = [navigator] { return navigator->currentRouteName(); },
            .watchlist = watchlist,
            .smartPreviewResume = [secure = &storage, prefs = &preferences]() -> QCoro::Task<bool> {
                const SettingsStore store(*secure, *prefs);
                co_return co_await store.readSmartPreviewResume();
            },
        });
    });
    auto *recordings = deferred.build<ScheduledRecordingsController>("ScheduledRecordingsController", [&] {
        return new ScheduledRecordingsController(ScheduledRecordingsServices{
            .preferences = preferences,
            .liveCategories = [live] {
                QVariantList categories;
                if (!live)
                    return categories;
                for (const Category &category : categoriesOf(*live->categoriesModel()))
                    categories.append(QVariantMap{{QStringLiteral("categoryId"), QString::number(category.id)},
                                                  {QStringLiteral("name"), category.name}});
                return categories;
            },
            .channelsOfCategory = [xtream = registry.find<XtreamApiService>(), live](QString categoryId) {
                return recordableChannels(xtream, live, std::move(categoryId));
            },
            .streamSource = [&storage, &preferences, &boxes](qint64 streamId) {
                return currentLiveStreamSource(storage, preferences, boxes, streamId);
            },
            .streamAddress = [&boxes](LiveStreamSource source) { return liveStreamAddress(boxes, source); },
        });
    });
    deferred.build<TmdbApiService>("TmdbApiService", [&] {
        return new TmdbApiService(client, TmdbApiService::Options{
            .baseUrl = TmdbApiService::proxyBaseOf(BackendConfig::fromSettings(preferences).baseUrl().toString()),
            .language = [language] { return language ? language->language() : QString(); },
        });
    });
    const QUrl radioDirectory = RadioBrowserService::baseUrlFromSettings(preferences);
    const auto makeRadio = [&boxes, player, radioDirectory] { return new RadioController(boxes, player, radioDirectory); };
    QmlSingleton<RadioController>::provide(nullptr);
    if (tv)
        makeRadioOnFirstUse(deferred, *started, makeRadio);
    else
        QmlSingleton<RadioController>::provide(deferred.build<RadioController>("RadioController", makeRadio));
    auto *speech = deferred.build<SpeechService>("SpeechService", [&] {
        return new SpeechService(*recognizer, *microphone, preferences, *registry.find<AppTranslations>());
    });
    auto *genres = deferred.build<TmdbGenresService>("TmdbGenresService", [&] {
        return new TmdbGenresService(TmdbGenresService::Services{
            client, preferences, [settings] { return settings && settings->enableAdvancedTmdbGenres(); },
            TmdbGenresService::defaultDirectory()});
    });

    auto *externalPlayer = registry.put(new ExternalPlayerController(
        [] { return std::unique_ptr<PlaybackEngine>(PlaybackEngineFactory::create()); }, preferences, subtitleService));
    registry.put(new SubtitleCredentialsForm);
    auto *demo = registry.put(new DemoMode(DemoModeServices{
        .boxes = &boxes,
        .credentials = CredentialsStore(storage, preferences),
        .auth = auth,
        .users = users,
        .watchlist = watchlist,
        .credentialsReady = credentialsReady,
        .translations = registry.find<AppTranslations>(),
        .contentReload = registry.put(new DemoContentAdapter(vod, live)),
    }));
    registry.put(new UserFormController(UserFormServices{*users, providers, *demo}));
    registry.put(new EpisodePreviewManager([] { return PlaybackEngineFactory::create(); }));
    if (vod)
        QObject::connect(vod, &VodController::playerRouteRequested, navigator,
                         [navigator](const QVariantMap &arguments, bool replace) {
                             if (replace)
                                 navigator->replaceNamed(QString::fromLatin1(Routes::player), arguments);
                             else
                                 navigator->pushNamed(QString::fromLatin1(Routes::player), arguments);
                         });
    auto *downloads = registry.put(new DownloadManager);
    InstantRecording *instantRecording = nullptr;
    if (player) {
        instantRecording = registry.put(new InstantRecording(InstantRecordingServices{preferences, *player}));
        player->setLiveRecording(instantRecording);
    }

    auto *ai = registry.put(new AIService(preferences, storage, boxes, *registry.find<AppTranslations>(),
                                          AIService::optionsFromSettings(preferences)));
    registry.put(new AIAssistant(*ai, boxes));

    auto *notifications = registry.put(new NotificationsController(
        BackendConfig::fromSettings(preferences), QCoreApplication::applicationVersion(), preferences,
        [backend = BackendConfig::fromSettings(preferences), prompt] { Async::fireAndForget(checkForUpdate(backend, prompt)); }));
    registry.put(new FeedbackSender(FeedbackSender::Services{
        BackendConfig::fromSettings(preferences), [identity] { return identity->deviceId(); },
        [](std::chrono::milliseconds delay) -> QCoro::Task<> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delay);
            co_await timer;
        }}));

    // Device sync rewrites the settings' PIN-guarded lists and asks the features above it to reload.
    const SyncHooks syncHooks{appPin, registry.put(new StoredCategoryLists(storage)),
                              registry.put(new FeatureReloads(live, favorites, settings))};
    auto *sync = registry.put(new ZeltoConnectService(
        SyncData(SyncDataServices{boxes, preferences, storage, syncHooks,
                                  registry.find<UsersController>(), watchlist, registry.find<AppTranslations>()}),
        ZeltoConnectEnvironment::system()));
    registry.put(new ZeltoConnectController(*sync, registry.find<AppTranslations>()));
    auto *dashboard = registry.put(new DashboardScreenState(DashboardServices{
        .secure = storage,
        .preferences = preferences,
        .boxes = boxes,
        .navigator = *navigator,
        .refreshAccountProfile = [auth] { return auth->refreshAccountProfile(); },
        .reloadWatchlist = [watchlist]() -> QCoro::Task<> {
            if (watchlist)
                co_await watchlist->load();
        },
        .live = live ? DashboardContent{[live] { return live->isLoading(); },
                                        [live](SourceType) { return live->categoriesModel()->count() == 0; },
                                        [live] { return live->refreshAllData(); }}
                     : absentContent(),
        .catalogue = vod ? std::optional(DashboardContent{[vod] { return vod->isLoading(); },
                                                          [vod](SourceType source) { return catalogueLacksContent(*vod, source); },
                                                          [vod] { return vod->refreshAllData(); }})
                         : std::nullopt,
        .fetchLiveCategories = [live] { return fetchLiveCategoriesOf(live); },
        .fetchMovieCategories = [vod] { return fetchCatalogueCategoriesOf(vod, true); },
        .fetchSeriesCategories = [vod] { return fetchCatalogueCategoriesOf(vod, false); },
        .startNotifications = [notifications] { notifications->onInit(); },
    }));

    buildDashboardRows(registry, *navigator, watchlist, live, vod, player);
    auto *settingsModel = registry.put(new SettingsModel(SettingsServices{
        .secure = storage,
        .preferences = preferences,
        .boxes = boxes,
        .settings = *settings,
        .categories = categories,
        .language = *registry.find<AppLanguage>(),
        .deviceId = [identity] { return identity->deviceId(); },
        .liveCategories = [live] { return live ? categoriesOf(*live->categoriesModel()) : QList<Category>(); },
        .movieCategories = [vod] { return vod ? vod->movieCategories() : QList<Category>(); },
        .seriesCategories = [vod] { return vod ? vod->seriesCategories() : QList<Category>(); },
        .reloadContentFilter = [xtream = registry.find<XtreamApiService>(), live, vod] {
            return reloadContentFilter(xtream, live, vod);
        },
        .clearLiveCache = [cache = registry.find<ApiCacheStore>()] { return bool(cache->clearLiveChannelsCache()); },
        .clearMoviesCache = [cache = registry.find<ApiCacheStore>()] { return bool(cache->clearVodCache()); },
        .clearSeriesCache = [cache = registry.find<ApiCacheStore>()] { return bool(cache->clearSeriesCache()); },
        .clearRecentlyWatched = [live]() -> QCoro::Task<> {
            if (live)
                co_await live->clearRecentlyWatched();
        },
        .watchEntriesKey = [watchlist]() -> QCoro::Task<QString> {
            co_return watchlist ? co_await watchlist->storageKey() : QString();
        },
        .forgetWatchEntries = [watchlist] {
            if (watchlist)
                watchlist->clearEntries();
        },
        .copyText = [](const QString &text) { QGuiApplication::clipboard()->setText(text); },
        .reloadGenres = [genres]() -> QCoro::Task<> {
            if (genres)
                co_await genres->reloadGenres();
        },
        .applySubtitleSize = [player](double size) {
            if (player)
                player->subtitles().updateSubtitleStyle(SubtitleStyleChange{.fontSize = size});
        },
        .applySubtitleBackground = [player](quint32 argb) {
            if (player)
                player->subtitles().updateSubtitleStyle(SubtitleStyleChange{.backgroundColor = argb});
        },
    }));

    showMessagesOf(auth, snackbar);
    showMessagesOf(ai, snackbar);
    showMessagesOf(registry.find<UsersController>(), snackbar);
    showMessagesOf(prompt, snackbar);
    showMessagesOf(dashboard, snackbar);
    showMessagesOf(downloads, snackbar);
    showMessagesOf(instantRecording, snackbar);
    showMessagesOf(recordings, snackbar);
    showMessagesOf(speech, snackbar);
    showMessagesOf(vod, snackbar);
    showMessagesOf(settingsModel, snackbar);
    if (player)
        showMessagesOf(&player->subtitles(), snackbar);
    showMessagesOf(subtitleService, snackbar);
    showMessagesOf(externalPlayer, snackbar);
    pushRoutesOf(*dashboard, *navigator);
    QObject::connect(settingsModel, &SettingsModel::routeReplaceRequested, navigator, &AppNavigator::replaceNamed);
    followRoutesOf(auth, navigator);
    followRoutesOf(splash, navigator);
    followRoutesOf(demo, navigator);
}

void exposeToQml(const ServiceRegistry &registry)
{
    QCoro::Qml::registerTypes();
    expose<AccountSwitcher>(registry);
    expose<AIAssistant>(registry);
    expose<AppController>(registry);
    expose<AppLanguage>(registry);
    expose<AppNavigator>(registry);
    expose<AuthController>(registry);
    expose<CastService>(registry);
    expose<DashboardRows>(registry);
    expose<DashboardScreenState>(registry);
    expose<DemoMode>(registry);
    expose<DeviceInfoService>(registry);
    expose<DeviceLink>(registry);
    expose<DownloadManager>(registry);
    expose<EpisodePreviewManager>(registry);
    expose<ExternalPlayerController>(registry);
    expose<FeedbackSender>(registry);
    expose<FavoritesController>(registry);
    expose<LiveChannelsController>(registry);
    expose<NotificationsController>(registry);
    expose<PipService>(registry);
    expose<PlayerController>(registry);
    // The radio controller is provided by build(): on a TV the radio page makes it on first use.
    expose<ScheduledRecordingsController>(registry);
    expose<SettingsController>(registry);
    expose<SettingsModel>(registry);
    expose<SnackbarService>(registry);
    expose<SplashState>(registry);
    expose<StartedControllers>(registry);
    expose<SubtitleCredentialsForm>(registry);
    expose<SubtitleService>(registry);
    expose<TopNavigationBarController>(registry);
    expose<UpdatePrompt>(registry);
    expose<UserFormController>(registry);
    expose<UsersController>(registry);
    expose<VodController>(registry);
    expose<WatchlistController>(registry);
    VoiceInputHost::setService(registry.find<SpeechService>());
    expose<ZeltoConnectController>(registry);
}
} // namespace InterfaceControllers
