/*
 * Builds the controllers behind the interface and connects them to each other, then hands the
 * registered instances to QML. build() works in layers: the foundations, the accounts, the
 * deferred controllers, then the features that combine them, and last the signal connections for
 * messages and routes. The pointers returned by one wiring call are the arguments of later ones,
 * which fixes much of the order. exposeToQml() only reads the registry, so it has to run after
 * build().
 */
#include "interface_controllers.h"

#include "wiring/accounts_wiring.h"
#include "wiring/assistant_wiring.h"
#include "wiring/dashboard_wiring.h"
#include "wiring/deferred_builder.h"
#include "wiring/foundations.h"
#include "wiring/live_wiring.h"
#include "wiring/player_wiring.h"
#include "wiring/radio_wiring.h"
#include "wiring/recordings_wiring.h"
#include "wiring/settings_wiring.h"
#include "wiring/sync_wiring.h"
#include "wiring/vod_wiring.h"

#include "accounts/screens/account_switcher.h"
#include "accounts/screens/device_link.h"
#include "accounts/screens/user_form_controller.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/users/users_controller.h"
#include "accounts/watch/watchlist_controller.h"
#include "ai/ai_assistant.h"
#include "ai/ai_service.h"
#include "ai/voice/speech_service.h"
#include "app/accounts/demo_mode.h"
#include "app/splash/splash_state.h"
#include "cast/cast_service.h"
#include "core/device/device_info_service.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "core/voice/voice_input.h"
#include "home/app_controller.h"
#include "home/dashboard/dashboard_rows.h"
#include "home/dashboard/dashboard_screen_state.h"
#include "home/feedback/feedback_sender.h"
#include "home/notifications/notifications_controller.h"
#include "home/settings/settings_controller.h"
#include "home/settings/settings_model.h"
#include "home/update/update_checker.h"
#include "live/favorites_controller.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "player/external/external_player_controller.h"
#include "player/pip/pip_service.h"
#include "player/subtitles/subtitle_credentials_form.h"
#include "player/subtitles/subtitle_service.h"
#include "radio/radio_controller.h"
#include "recordings/download_manager.h"
#include "recordings/instant_recording.h"
#include "recordings/scheduled_recordings_controller.h"
#include "sync/zelto_connect_controller.h"
#include "vod/detail/episode_preview_manager.h"
#include "vod/vod_controller.h"

#include <QCoroQml>

namespace {
// The type alone links the two sides: the instance registered for T becomes the one that QML sees
// as the singleton T.
template <class T>
void expose(const ServiceRegistry &registry)
{
    QmlSingleton<T>::provide(registry.find<T>());
}
} // namespace

namespace InterfaceControllers {
void build(ServiceRegistry &registry, Preferences &preferences, const DeferredFactory &factory)
{
    const Foundations base = Foundations::build(registry, preferences);
    const AccountsWiring accounts = wireAccounts(base);
    // Looked up, not built: start-up has registered the settings controller before build() runs.
    auto *settings = registry.find<SettingsController>();

    // The deferred controllers, in their fixed order.
    const DeferredBuilder deferred{registry, factory};
    auto *categories = deferred.build<AppController>("AppController", [] { return new AppController; });
    // The builder captures by reference, which is fine because its result is needed right away:
    // the watchlist pointer goes to the player wiring below.
    auto *watchlist = deferred.build<WatchlistController>("WatchlistController", [&] {
        return new WatchlistController(preferences, base.storage);
    });
    // The player comes before live, catalogue, recordings and radio because each of them takes its
    // pointer. It may be null if its builder failed, as the check further down shows.
    const PlayerWiring player = wirePlayer(base, deferred, watchlist);
    const LiveWiring live = wireLive(base, deferred, player.player);
    auto *vod = wireCatalogue(base, deferred, player.player, watchlist);
    // Needs both the live controller and the player, so it cannot move above either of them.
    const RecordingsWiring recordings = wireRecordings(base, deferred, live.live, player.player);
    wireTitleMetadata(base, deferred);
    wireRadio(base, deferred, player.player);
    const AssistantWiring assistant = wireAssistant(base, deferred);
    // The result is kept for the settings page, which is wired last.
    auto *genres = wireGenres(base, deferred, settings);

    // Then what is built over them.
    wireEpisodePreviews(base);
    // Demo mode takes the accounts, watchlist, live and catalogue controllers, so it can only be
    // made once all four steps have run.
    auto *demo = wireDemo(base, accounts, watchlist, live.live, vod);
    wireSync(base, accounts.appPin, live.live, live.favorites, settings, watchlist);
    const DashboardWiring dashboard = wireDashboard(base, accounts, watchlist, live.live, vod, player.player);
    // Takes the most inputs of the wiring calls, among them the categories and genres made above.
    // Moving it up would mean passing pointers that do not exist yet.
    auto *settingsModel = wireSettingsPage(base, categories, watchlist, live.live, vod, player.player, genres);

    SnackbarService *snackbar = &base.snackbar;
    // showMessagesOf() ignores a null controller, so one that was left unbuilt needs no check in
    // this list. A controller missing from the list still emits showMessage, but nothing here
    // brings it to the snackbar.
    showMessagesOf(accounts.auth, snackbar);
    showMessagesOf(assistant.ai, snackbar);
    showMessagesOf(accounts.users, snackbar);
    showMessagesOf(accounts.prompt, snackbar);
    showMessagesOf(dashboard.screen, snackbar);
    showMessagesOf(recordings.downloads, snackbar);
    showMessagesOf(recordings.instant, snackbar);
    showMessagesOf(recordings.scheduled, snackbar);
    showMessagesOf(assistant.speech, snackbar);
    showMessagesOf(vod, snackbar);
    showMessagesOf(settingsModel, snackbar);
    // The check has to be made here, because subtitles() is called on the player before
    // showMessagesOf() could test the pointer it receives.
    if (player.player)
        showMessagesOf(&player.player->subtitles(), snackbar);
    showMessagesOf(player.subtitleDownloads, snackbar);
    showMessagesOf(player.externalPlayer, snackbar);
    // Unlike showMessagesOf(), followRoutesOf() has no null test, so these three senders must
    // exist. Each route they request replaces the whole stack, so there is no page to go back to
    // after, for example, a sign-in route.
    followRoutesOf(accounts.auth, &base.navigator);
    followRoutesOf(accounts.splash, &base.navigator);
    followRoutesOf(demo, &base.navigator);
}

void exposeToQml(const ServiceRegistry &registry)
{
    // Registers QCoro's task types with QML, so that interface code can use the tasks returned by
    // C++ methods.
    QCoro::Qml::registerTypes();
    // Each line looks up one type. A new singleton needs its own line here as well as a
    // registration, or QML has no instance for it.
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
    // Speech reaches the interface through VoiceInputHost, not through a singleton of its own
    // type.
    VoiceInputHost::setService(registry.find<SpeechService>());
    expose<ZeltoConnectController>(registry);
}
} // namespace InterfaceControllers
