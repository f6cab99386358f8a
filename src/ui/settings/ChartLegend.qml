import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// What the chart's tones mean: each kind's accent for rests taken, its fainter tone for rests
// dodged.
Flow {
    id: legend

    required property HistoryPageStatus status

    spacing: 14

    Repeater {
        model: [
            { title: legend.status.eyesTitle, tone: legend.status.eyesAccent },
            { title: legend.status.standTitle, tone: legend.status.standAccent }
        ]
        delegate: Row {
            id: entry
            required property var modelData
            readonly property color tone: modelData.tone
            spacing: 5
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 2
                color: entry.tone
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 2
                color: Qt.rgba(entry.tone.r, entry.tone.g, entry.tone.b, 0.32)
            }
            Text {
                text: entry.modelData.title
                font.pixelSize: TextStyle.caption
                color: Appearance.secondaryText
            }
        }
    }
    Text {
        text: legend.status.takenTitle + " / " + legend.status.dodgedTitle
        font.pixelSize: TextStyle.caption
        color: Appearance.tertiaryText
    }
}
