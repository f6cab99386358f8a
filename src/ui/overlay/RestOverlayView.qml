import QtQuick
import QtQuick.Window
import Kovani.Common
import Kovani.Overlay

// The rest window of one screen: the background, darkened, and the rest itself.
Window {
    id: window

    required property QtObject model
    // Set by the application while the window is up; a hidden window follows no tick.
    property bool live: false

    title: status.brand
    color: "black"

    RestOverlayStatus {
        id: status
        model: window.model
        live: window.live
    }
    KindStatus {
        id: eyes
        model: window.model
        kind: 0
        live: window.live
    }
    KindStatus {
        id: stand
        model: window.model
        kind: 1
        live: window.live
    }

    Item {
        id: stage
        anchors.fill: parent
        clip: true
        focus: true
        Keys.onReturnPressed: status.pressReturn()
        Keys.onEnterPressed: status.pressReturn()
        Keys.onEscapePressed: status.pressEscape()

        WallpaperFill {
            anchors.fill: parent
            kind: status.fillKind
            picture: status.fillPicture
            aerial: status.fillAerial
            live: window.live
        }

        Item {
            id: content
            anchors.fill: parent
            anchors.margins: 40

            RestBlock {
                objectName: "single"
                anchors.centerIn: parent
                width: content.width
                visible: status.restingCount === 1
                overlay: status
                rest: status.firstKind === 0 ? eyes : stand
            }

            RestCombined {
                objectName: "combined"
                anchors.centerIn: parent
                visible: status.restingCount === 2
                overlay: status
                eyes: eyes
                stand: stand
            }
        }
    }
}
