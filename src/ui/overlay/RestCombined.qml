import QtQuick
import Kovani.Common
import Kovani.Overlay

// Both reminders resting: one column per reminder and one shared ring between them. The two
// columns start on one line, whatever their lengths, and are centred on the ring together.
Column {
    id: combined

    required property RestOverlayStatus overlay
    required property KindStatus eyes
    required property KindStatus stand

    spacing: 28

    RestShadow {
        anchors.horizontalCenter: parent.horizontalCenter
        width: brand.implicitWidth
        // Whole pixels, so the ring below sits on them and is copied, not filtered.
        height: Math.ceil(brand.implicitHeight)
        key: combined.overlay.brand

        Brand {
            id: brand
            text: combined.overlay.brand
        }
    }
    Row {
        id: row
        readonly property real columns: Math.max(first.height, second.height)
        readonly property real tallest: Math.max(columns, ring.height)
        spacing: 36
        height: tallest
        RestScene {
            id: first
            y: Math.round((row.tallest - row.columns) / 2)
            overlay: combined.overlay
            rest: combined.eyes
        }
        CountdownRing {
            id: ring
            y: Math.round((row.tallest - height) / 2)
            readonly property KindStatus shown:
                combined.overlay.clockKind === KindStatus.Eyes ? combined.eyes : combined.stand
            progress: shown.progress
            time: shown.clockText
            label: combined.overlay.clockLabel
        }
        RestScene {
            id: second
            y: Math.round((row.tallest - row.columns) / 2)
            overlay: combined.overlay
            rest: combined.stand
        }
    }
}
