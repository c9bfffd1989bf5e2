/*
 * Defines each route name once as a C++ constant and exposes the same texts to QML through a
 * stateless singleton. Both sides therefore request a route by the same string, and a misspelt
 * constant fails to compile in C++ instead of asking for an unknown route.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

/** @brief The names of the routes; the root's route table maps each to its page. */
namespace Routes {
// The type is const char *, so the constants need no construction at start-up and can be
// compile-time values; callers convert them to QString. Names in this style have the "/" + type
// form that AppNavigator uses for pages pushed by type.
inline constexpr auto dashboard = "/DashboardScreen";
inline constexpr auto live = "/live";
inline constexpr auto player = "/player";
inline constexpr auto downloads = "/downloads";
inline constexpr auto externalPlayer = "/external_player";
inline constexpr auto vodMovies = "/vod_movies";
inline constexpr auto vodSeries = "/vod_series";
inline constexpr auto mediaDetail = "/media_detail";
// The text says "favorites" where the constant says "favorite", so use the constant rather than
// typing the route.
inline constexpr auto favoriteChannels = "/favorites_channels";
inline constexpr auto vodWatchlist = "/vod_watchlist";
inline constexpr auto radioHome = "/radio_home";
inline constexpr auto aiChat = "/AIChatScreen";
inline constexpr auto usersList = "/UsersListScreen";
inline constexpr auto registerUser = "/RegisterUserScreen";
inline constexpr auto login = "/LoginScreen";
inline constexpr auto settings = "/SettingsScreen";
// A new route needs a constant here and an entry in all(), and for QML also a property and a
// getter in RouteNames. Nothing ties these lists together.
inline constexpr auto zeltoConnect = "/ZeltoConnectScreen";

/** @brief The name the first page (the splash) reports; the root places it itself, so it is in no table. */
inline constexpr auto start = "/";

/** @brief Every name above but start. */
QStringList all();
} // namespace Routes

/** @brief The route names for QML, as Routes.dashboard and so on. */
class RouteNames : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Routes)
    QML_SINGLETON
    Q_PROPERTY(QString dashboard READ dashboard CONSTANT)
    Q_PROPERTY(QString live READ live CONSTANT)
    Q_PROPERTY(QString player READ player CONSTANT)
    Q_PROPERTY(QString downloads READ downloads CONSTANT)
    Q_PROPERTY(QString externalPlayer READ externalPlayer CONSTANT)
    Q_PROPERTY(QString vodMovies READ vodMovies CONSTANT)
    Q_PROPERTY(QString vodSeries READ vodSeries CONSTANT)
    Q_PROPERTY(QString mediaDetail READ mediaDetail CONSTANT)
    Q_PROPERTY(QString favoriteChannels READ favoriteChannels CONSTANT)
    Q_PROPERTY(QString vodWatchlist READ vodWatchlist CONSTANT)
    Q_PROPERTY(QString radioHome READ radioHome CONSTANT)
    Q_PROPERTY(QString aiChat READ aiChat CONSTANT)
    Q_PROPERTY(QString usersList READ usersList CONSTANT)
    Q_PROPERTY(QString registerUser READ registerUser CONSTANT)
    Q_PROPERTY(QString login READ login CONSTANT)
    Q_PROPERTY(QString settings READ settings CONSTANT)
    Q_PROPERTY(QString zeltoConnect READ zeltoConnect CONSTANT)

public:
    using QObject::QObject;

    // The Routes:: prefix is required in these getters: inside the class the bare name would find
    // the getter itself, not the constant. Latin-1 conversion is enough because the names are
    // plain ASCII. Each call builds a new string, and being static the getters need no instance
    // when called from C++.
    static QString dashboard() { return QString::fromLatin1(Routes::dashboard); }
    static QString live() { return QString::fromLatin1(Routes::live); }
    static QString player() { return QString::fromLatin1(Routes::player); }
    static QString downloads() { return QString::fromLatin1(Routes::downloads); }
    static QString externalPlayer() { return QString::fromLatin1(Routes::externalPlayer); }
    static QString vodMovies() { return QString::fromLatin1(Routes::vodMovies); }
    static QString vodSeries() { return QString::fromLatin1(Routes::vodSeries); }
    static QString mediaDetail() { return QString::fromLatin1(Routes::mediaDetail); }
    static QString favoriteChannels() { return QString::fromLatin1(Routes::favoriteChannels); }
    static QString vodWatchlist() { return QString::fromLatin1(Routes::vodWatchlist); }
    static QString radioHome() { return QString::fromLatin1(Routes::radioHome); }
    static QString aiChat() { return QString::fromLatin1(Routes::aiChat); }
    static QString usersList() { return QString::fromLatin1(Routes::usersList); }
    static QString registerUser() { return QString::fromLatin1(Routes::registerUser); }
    static QString login() { return QString::fromLatin1(Routes::login); }
    static QString settings() { return QString::fromLatin1(Routes::settings); }
    static QString zeltoConnect() { return QString::fromLatin1(Routes::zeltoConnect); }
};
