import QtQuick
import Zelto.Core

/*
    The poster of a similar title. Activating it opens that title's detail page over this one; a
    second activation while that page is open does nothing.
*/
TVFocusable {
    id: card

    /** The listing form of the title: id, name, movie_image, rating, year. */
    property var item: ({})
    /** The catalogue controller, which turns the title's picture reference into an address it may load. */
    property var controller: null
    property bool isMovie: true
    property bool isNavigating: false
    /** Whether the page showing the card is the one on top. */
    property bool pageActive: true

    width: 120
    height: 200

    function openDetail() {
        if (isNavigating)
            return
        isNavigating = true
        AppNavigator.pushNamed(Routes.mediaDetail, {
            "movieId": String(item.id),
            "isMovie": isMovie,
            "name": item.name,
            "image": item.movie_image || "",
            "rating": item.rating || "0",
            "year": item.year || ""
        })
    }

    onTapped: openDetail()
    TapHandler { onTapped: card.triggerTap() }

    // The page opened from this card was closed: the card may open it again.
    onPageActiveChanged: if (pageActive) isNavigating = false

    Rectangle {
        id: frame
        width: 120; height: 180
        radius: Theme.radiusSmall
        color: Theme.cardSurfaceHot
        clip: true
        scale: card.hasFocus ? 1.08 : 1.0
        border.width: 2
        border.color: card.hasFocus ? Theme.focus : "transparent"
        Behavior on scale { NumberAnimation { duration: 150 } }
        Image {
            id: poster
            anchors.fill: parent
            anchors.margins: 2
            source: card.controller ? card.controller.posterUrl(card.item.movie_image || "") : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Icon {
            anchors.centerIn: parent
            visible: poster.status === Image.Error || !card.item.movie_image
            codePoint: Glyphs.movieOpen; size: 40; color: Theme.withOpacity(Theme.text, 0.3)
        }
    }
}
