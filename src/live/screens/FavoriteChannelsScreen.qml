import Zelto.Live

// The favourite channels: the live page with its sidebar hidden and the favourites loaded.
LiveChannelsScreen {
    objectName: "favoriteChannelsScreen"
    favoritesMode: true
}
