/*
 * Collects the route constants into one list, kept by hand: a constant added to the header is
 * missing here until it is listed.
 */
#include "core/navigation/routes.h"

QStringList Routes::all()
{
    QStringList names;
    for (const char *name : {dashboard, live, player, downloads, externalPlayer, vodMovies, vodSeries, mediaDetail,
                             favoriteChannels, vodWatchlist, radioHome, aiChat, usersList, registerUser, login, settings,
                             zeltoConnect})
        names.append(QString::fromLatin1(name));
    return names;
}
