import QtQuick
import Zelto.Core
import Zelto.Vod

// One poster of the browser's grid: the poster, its rating and name; focused it grows a little and
// glows. A selection opens the title's detail page.
TVFocusable {
    id: card

    /** The id as text: a playlist's 64-bit ids do not survive a JavaScript number. */
    property string itemId
    property string name
    property string img
    property string rating
    property string year
    property bool isMovie: true
    /** Only the cards of the grid's first column lead back to the categories, by Left or Back. */
    property bool hasLeftEdge: false
    /** The glow the grid's cards share (see CardGlow); the focused card holds it. */
    property CardGlow glow: null

    signal leftEdge()

    function openDetail() {
        AppNavigator.pushNamed(Routes.mediaDetail, {
            movieId: itemId,
            isMovie: isMovie,
            name: name,
            image: img,
            rating: rating !== "" ? rating : "0",
            year: year
        })
    }

    debugLabel: objectName
    onTapped: openDetail()
    onKeyPressed: (event) => {
        if (!hasLeftEdge)
            return
        const towardsCategories = Bidi.rightToLeft ? KeyClassifier.isArrowRightKey(event.key)
                                                   : KeyClassifier.isArrowLeftKey(event.key)
        if (KeyClassifier.isBackKey(event.key) || towardsCategories) {
            leftEdge()
            event.accepted = true
        }
    }

    onHasFocusChanged: if (hasFocus && glow) glow.parent = card
    scale: hasFocus ? 1.08 : 1.0
    z: hasFocus ? 1 : 0
    Behavior on scale { NumberAnimation { duration: Theme.focusAnimationMs } }

    PosterImage {
        anchors.fill: parent
        source: card.img !== "" ? VodController.posterUrl(card.img) : ""
        fallbackGlyph: card.isMovie ? Glyphs.movieOpen : Glyphs.televisionClassic
    }

    Rectangle {
        objectName: "ratingBadge"
        visible: card.rating !== ""
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        width: badgeRow.implicitWidth + 8
        height: badgeRow.implicitHeight + 4
        radius: 4
        color: Theme.withOpacity(Theme.posterShade, 0.7)

        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 2
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.star
                size: 12
                color: Theme.focus
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: card.rating
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: 10
                font.bold: true
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: title.implicitHeight + 12
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.withOpacity(Theme.posterShade, 0.9) }
        }

        Text {
            id: title
            objectName: "cardTitle"
            anchors.fill: parent
            anchors.margins: 6
            text: Bidi.directed(card.name)
            textFormat: Text.PlainText
            color: Theme.text
            font.pixelSize: 11
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignBottom
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: "transparent"
        border.width: FocusStyle.borderWidth
        border.color: card.hasFocus ? Theme.focus : "transparent"
        Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }
    }
}
