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
    // The application shows the window once this holds, so its first frame has the background.
    readonly property bool backgroundReady: fill.ready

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
        Keys.onReturnPressed: window.overlayStatus.pressReturn()
        Keys.onEnterPressed: window.overlayStatus.pressReturn()
        Keys.onEscapePressed: window.overlayStatus.pressEscape()

        WallpaperFill {
            id: fill
            anchors.fill: parent
            backgrounds: window.backgrounds
            kind: window.overlayStatus.fillKind
            picture: window.overlayStatus.fillPicture
            aerial: window.overlayStatus.fillAerial
            video: window.overlayStatus.fillVideo
            live: window.live
        }

        Item {
            id: content
            anchors.fill: parent
            anchors.margins: 40

            // Only the layout in use is made, so the other one costs nothing on each tick.
            // Qt 6.4's Loader cannot make a component bound to this file, so the layouts reach
            // its ids unbound, which qmllint 6.4 reports though they resolve.
            // qmllint disable unqualified
            Loader {
                anchors.centerIn: parent
                width: content.width
                active: window.overlayStatus.restingCount === 1
                // A screen too short for the column, at a high scale, shows it smaller.
                scale: item ? Math.min(1, content.height / (item as Item).height) : 1
                sourceComponent: RestBlock {
                    objectName: "single"
                    overlay: window.overlayStatus
                    rest: window.overlayStatus.firstKind === KindStatus.Eyes ? window.eyesStatus
                                                                          : window.standStatus
                }
            }

            Loader {
                anchors.centerIn: parent
                active: window.overlayStatus.restingCount === 2
                // A screen too small for both columns, at a high scale, shows them smaller.
                scale: item ? Math.min(1, content.width / (item as Item).width,
                                       content.height / (item as Item).height)
                            : 1
                sourceComponent: RestCombined {
                    objectName: "combined"
                    overlay: window.overlayStatus
                    eyes: window.eyesStatus
                    stand: window.standStatus
                }
            }
            // qmllint enable unqualified
        }
    }
}
