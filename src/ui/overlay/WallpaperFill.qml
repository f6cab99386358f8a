import QtQuick
import QtQuick.Window
import Kovani.Backgrounds
import Kovani.Overlay

// The rest background, darkened: a picture with the shade drawn into it, or the looping video (an
// aerial or the user's own) with the shade over it, scaled to fill and cropped; the black base
// shows through otherwise.
Item {
    id: fill

    required property Backgrounds backgrounds
    property int kind: RestOverlayStatus.Black
    property string picture
    property string aerial
    property string video
    // A hidden window lets the shared video go, so it stops and the download goes on.
    property bool live: true
    // Whether the background is drawn whole: the picture (or the shade) is in, and a video shows
    // its first frame. A picture that cannot be read counts as drawn, the black base in its place.
    readonly property bool ready: (still.status === Image.Ready || still.status === Image.Error) &&
                                  (!videoLoader.active ||
                                   ((videoLoader.item as AerialFill)?.showing ?? false))

    // Qt 6.4's Loader cannot make a component bound to this file, so the video reaches its ids
    // unbound, which qmllint 6.4 reports though they resolve.
    // qmllint disable unqualified
    Loader {
        id: videoLoader
        anchors.fill: parent
        active: (fill.kind === RestOverlayStatus.Aerial || fill.kind === RestOverlayStatus.Video)
                && fill.live
        sourceComponent: AerialFill {
            backgrounds: fill.backgrounds
            aerialId: fill.kind === RestOverlayStatus.Aerial ? fill.aerial : ""
            videoPath: fill.kind === RestOverlayStatus.Video ? fill.video : ""
        }
    }
    // qmllint enable unqualified

    // Made to the window's pixels, so each redraw copies it unscaled.
    Image {
        id: still
        anchors.fill: parent
        source: width > 0 && height > 0
                ? "image://wallpaper/" + Screen.devicePixelRatio + "/" + fill.picture : ""
        // The engine makes Qt.size's QSizeF the QSize sourceSize takes; qmllint 6.4 misses that.
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), // qmllint disable type
                            Math.ceil(height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        // Drawn one pixel to one pixel: filtering would only cost time.
        smooth: false
    }
}
