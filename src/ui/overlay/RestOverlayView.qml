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

    title: overlayStatus.brand
    color: "black"

    RestOverlayStatus {
        id: overlayStatus
        model: window.model
        live: window.live
    }
    KindStatus {
        id: eyesStatus
        model: window.model
        kind: 0
        live: window.live
    }
    KindStatus {
        id: standStatus
        model: window.model
        kind: 1
        live: window.live
    }

    Item {
        id: stage
        anchors.fill: parent
        clip: true
        focus: true
        Keys.onReturnPressed: overlayStatus.pressReturn()
        Keys.onEnterPressed: overlayStatus.pressReturn()
        Keys.onEscapePressed: overlayStatus.pressEscape()

        WallpaperFill {
            anchors.fill: parent
            kind: overlayStatus.fillKind
            picture: overlayStatus.fillPicture
            aerial: overlayStatus.fillAerial
            live: window.live
        }

        Item {
            id: content
            anchors.fill: parent
            anchors.margins: 40

            // Only the layout in use is made, so the other one costs nothing on each tick.
            Loader {
                anchors.centerIn: parent
                width: content.width
                active: overlayStatus.restingCount === 1
                sourceComponent: RestBlock {
                    objectName: "single"
                    overlay: overlayStatus
                    rest: overlayStatus.firstKind === 0 ? eyesStatus : standStatus
                }
            }

            Loader {
                anchors.centerIn: parent
                active: overlayStatus.restingCount === 2
                sourceComponent: RestCombined {
                    objectName: "combined"
                    overlay: overlayStatus
                    eyes: eyesStatus
                    stand: standStatus
                }
            }
        }
    }
}
