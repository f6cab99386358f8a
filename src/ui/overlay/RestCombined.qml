import QtQuick
import Kovani.Overlay

// Both reminders resting: one column per reminder and one shared ring between them.
Column {
    id: combined

    required property QtObject overlay
    required property QtObject eyes
    required property QtObject stand

    spacing: 28

    RestShadow {
        anchors.horizontalCenter: parent.horizontalCenter
        width: brand.implicitWidth
        height: brand.implicitHeight
        key: combined.overlay.brand

        Brand {
            id: brand
            text: combined.overlay.brand
        }
    }
    Row {
        spacing: 36
        RestScene {
            anchors.verticalCenter: parent.verticalCenter
            overlay: combined.overlay
            rest: combined.eyes
        }
        CountdownRing {
            anchors.verticalCenter: parent.verticalCenter
            readonly property QtObject shown: combined.overlay.clockKind === 0 ? combined.eyes
                                                                               : combined.stand
            progress: shown.progress
            time: shown.clockText
            label: combined.overlay.clockLabel
        }
        RestScene {
            anchors.verticalCenter: parent.verticalCenter
            overlay: combined.overlay
            rest: combined.stand
        }
    }
}
