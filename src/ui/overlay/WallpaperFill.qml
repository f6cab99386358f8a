import QtQuick
import Kovani.Backgrounds

// The rest background: a picture or the looping aerial, scaled to fill and cropped, or nothing
// over the black base.
Item {
    id: fill

    property string kind
    property url picture
    property string aerial

    Image {
        anchors.fill: parent
        visible: fill.kind === "painting" || fill.kind === "file"
        source: visible ? fill.picture : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
        mipmap: true
        cache: true
    }

    Loader {
        anchors.fill: parent
        active: fill.kind === "aerial"
        sourceComponent: AerialFill {
            aerialId: fill.aerial
        }
    }
}
