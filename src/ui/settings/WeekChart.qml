pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// Seven columns, Monday to Sunday: each kind's rests taken in its accent, those dodged in a
// fainter tone above them, the day's count on top and its name below.
RowLayout {
    id: chart

    property list<weekChartDay> days
    property int scale: 1
    property color eyesAccent
    property color standAccent
    readonly property int barHeight: 120

    spacing: 6

    Repeater {
        model: chart.days
        delegate: ColumnLayout {
            id: column
            required property weekChartDay modelData
            readonly property real unit: chart.barHeight / chart.scale

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 4

            Text {
                Layout.alignment: Qt.AlignHCenter
                text: column.modelData.total > 0 ? column.modelData.total : ""
                font.pixelSize: TextStyle.caption
                color: Appearance.secondaryText
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: chart.barHeight

                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 30)
                    height: chart.barHeight
                    radius: 5
                    color: Appearance.separator
                    opacity: 0.5
                }
                Column {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 30)
                    // Top to bottom: stand dodged, stand taken, eyes dodged, eyes taken.
                    Repeater {
                        model: [
                            { count: column.modelData.standDodged, tone: chart.standAccent, faint: true },
                            { count: column.modelData.standTaken, tone: chart.standAccent, faint: false },
                            { count: column.modelData.eyesDodged, tone: chart.eyesAccent, faint: true },
                            { count: column.modelData.eyesTaken, tone: chart.eyesAccent, faint: false }
                        ]
                        delegate: Rectangle {
                            required property var modelData
                            width: parent.width
                            height: Math.round(modelData.count * column.unit)
                            visible: modelData.count > 0
                            radius: 3
                            color: modelData.faint ? Qt.rgba(modelData.tone.r, modelData.tone.g,
                                                             modelData.tone.b, 0.32)
                                                   : modelData.tone
                        }
                    }
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: column.modelData.label
                font.pixelSize: TextStyle.caption
                font.weight: column.modelData.today ? Font.DemiBold : Font.Normal
                color: column.modelData.today ? Appearance.text : Appearance.secondaryText
            }
        }
    }
}
