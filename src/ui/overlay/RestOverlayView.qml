import QtQuick
import QtQuick.Window
import Kovani.Backgrounds
import Kovani.Common
import Kovani.Overlay

// The rest window of one screen: the background, darkened, and the rest itself.
Window {
    id: window

    // What every screen's window shows, the same objects for all of them.
    required property RestOverlayStatus overlayStatus
    required property KindStatus eyesStatus
    required property KindStatus standStatus
    required property Backgrounds backgrounds
    // Set by the application while the window is up.
    property bool live: false

    title: overlayStatus.brand
    color: "black"

    // The keys belong to the rest on every showing: a focused button may have gone with the
    // layout it was in, or with the rest before, and focus would be nowhere.
    onLiveChanged: if (live) stage.forceActiveFocus()
    onActiveFocusItemChanged: if (live && activeFocusItem === contentItem) stage.forceActiveFocus()

    Item {
        id: stage
        objectName: "stage"
        anchors.fill: parent
        clip: true
        focus: true
        Keys.onReturnPressed: overlayStatus.pressReturn()
        Keys.onEnterPressed: overlayStatus.pressReturn()
        Keys.onEscapePressed: overlayStatus.pressEscape()

        WallpaperFill {
            anchors.fill: parent
            backgrounds: window.backgrounds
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
                // A screen too small for both columns, at a high scale, shows them smaller.
                scale: item ? Math.min(1, content.width / item.width, content.height / item.height)
                            : 1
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
