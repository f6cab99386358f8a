import QtQuick
import QtMultimedia
import Kovani.Backgrounds

// The looping aerial video, or a video file the user chose, scaled to fill the item with its
// aspect ratio kept; the overflow is cropped.
Item {
    id: fill

    required property Backgrounds backgrounds
    property string aerialId
    property string videoPath
    // Whether a picture of the video is drawn yet.
    readonly property bool showing: player.showing

    clip: true

    // Qt Quick's software renderer cannot draw a VideoOutput: there the frames become pictures.
    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software

    Loader {
        id: output

        anchors.fill: parent
        sourceComponent: fill.software ? pictures : video
    }

    Component {
        id: video
        VideoOutput {
            fillMode: VideoOutput.PreserveAspectCrop
        }
    }

    Component {
        id: pictures
        SoftwareVideoOutput {}
    }

    AerialPlayer {
        id: player
        backgrounds: fill.backgrounds
        aerialId: fill.aerialId
        videoPath: fill.videoPath
        videoSink: output.item ? (output.item as SoftwareVideoOutput).videoSink : null
    }
}
