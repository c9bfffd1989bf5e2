import QtQuick
import QtQuick.Controls
import Zelto.Core

// The heading every settings section starts with: the title, the subtitle when there is one, then the content.
Column {
    id: frame

    property string title
    property string subtitle
    default property alias content: body.data
    /** The content's own spacing between its items. */
    property alias contentSpacing: body.spacing

    spacing: 0

    Label {
        width: parent.width
        text: Bidi.directed(frame.title)
        textFormat: Text.PlainText
        color: Theme.text
        font.pixelSize: 28
        font.bold: true
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: frame.subtitle.length > 0 ? 4 : 0 }
    Label {
        width: parent.width
        visible: frame.subtitle.length > 0
        text: Bidi.directed(frame.subtitle)
        textFormat: Text.PlainText
        color: Theme.whiteAt(0.5)
        font.pixelSize: Theme.fontBody
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 24 }
    Column {
        id: body
        width: parent.width
        spacing: 16
    }
}
