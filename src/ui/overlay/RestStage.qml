import QtQuick
import Kovani.Backgrounds
import Kovani.Common
import Kovani.Overlay

// The rest as one screen shows it: the background, darkened, and the rest itself. It fills
// a window of its own, or a surface Kovani draws itself.
Item {
    id: stage

    // What every screen shows, the same objects for all of them.
    required property RestOverlayStatus overlayStatus
    required property KindStatus eyesStatus
    required property KindStatus standStatus
    required property Backgrounds backgrounds
    // Set by the application while the rest is up.
    property bool live: false
    // The application shows the rest once this holds, so its first frame has the background.
    readonly property bool backgroundReady: fill.ready

    objectName: "stage"
    clip: true
    focus: true

    // The keys belong to the rest on every showing: a focused button may have gone with the
    // layout it was in, or with the rest before, and focus would be nowhere.
    onLiveChanged: if (live) forceActiveFocus()
    Connections {
        target: stage.Window.window
        function onActiveFocusItemChanged() {
            if (stage.live && stage.Window.activeFocusItem === stage.Window.contentItem)
                stage.forceActiveFocus()
        }
    }

    Keys.onReturnPressed: stage.overlayStatus.pressReturn()
    Keys.onEnterPressed: stage.overlayStatus.pressReturn()
    Keys.onEscapePressed: stage.overlayStatus.pressEscape()

    WallpaperFill {
        id: fill
        anchors.fill: parent
        backgrounds: stage.backgrounds
        kind: stage.overlayStatus.fillKind
        picture: stage.overlayStatus.fillPicture
        aerial: stage.overlayStatus.fillAerial
        video: stage.overlayStatus.fillVideo
        live: stage.live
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
            active: stage.overlayStatus.restingCount === 1
            // A screen too short for the column, at a high scale, shows it smaller.
            scale: item ? Math.min(1, content.height / (item as Item).height) : 1
            sourceComponent: RestBlock {
                objectName: "single"
                overlay: stage.overlayStatus
                rest: stage.overlayStatus.firstKind === KindStatus.Eyes ? stage.eyesStatus
                                                                        : stage.standStatus
            }
        }

        Loader {
            anchors.centerIn: parent
            active: stage.overlayStatus.restingCount === 2
            // A screen too small for both columns, at a high scale, shows them smaller.
            scale: item ? Math.min(1, content.width / (item as Item).width,
                                   content.height / (item as Item).height)
                        : 1
            sourceComponent: RestCombined {
                objectName: "combined"
                overlay: stage.overlayStatus
                eyes: stage.eyesStatus
                stand: stage.standStatus
            }
        }
        // qmllint enable unqualified
    }
}
