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
    readonly property bool backgroundReady: stage.backgroundReady

    title: overlayStatus.brand
    color: "black"

    RestStage {
        id: stage
        anchors.fill: parent
        overlayStatus: window.overlayStatus
        eyesStatus: window.eyesStatus
        standStatus: window.standStatus
        backgrounds: window.backgrounds
        live: window.live
    }
}
