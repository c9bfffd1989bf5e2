import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: root
    width: 1280
    height: 720
    minimumWidth: 400
    minimumHeight: 300
    visible: true
    title: "Zelto Player"
    color: "#0d0f14"
}
