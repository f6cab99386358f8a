import QtQuick
import QtMultimedia
import Kovani.Backgrounds

// The looping aerial video, scaled to fill the item with its aspect ratio kept; the overflow is
// cropped.
Item {
    id: fill

    required property Backgrounds backgrounds
    property string aerialId

    clip: true

    VideoOutput {
        id: output

        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }

    AerialPlayer {
        backgrounds: fill.backgrounds
        aerialId: fill.aerialId
        videoSink: output.videoSink
    }
}
