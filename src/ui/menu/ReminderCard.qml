import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Menu

// One reminder in the panel: its switch and schedule, the live figure, and its two buttons.
Rectangle {
    id: card
    objectName: "card" + status.kind

    property alias model: status.model
    property alias kind: status.kind
    property alias live: status.live
    // The reminder's colour as small text on the card and on its buttons' tint over it.
    readonly property color accentText: Appearance.readableOn(status.accent, buttonBehind)
    readonly property color buttonBehind: Qt.tint(Qt.tint(Appearance.window, Qt.rgba(
        status.accent.r, status.accent.g, status.accent.b, 0.09)), Qt.rgba(
        status.accent.r, status.accent.g, status.accent.b, 0.12))

    radius: 14
    color: Qt.rgba(status.accent.r, status.accent.g, status.accent.b, status.enabled ? 0.09 : 0.04)
    implicitHeight: column.implicitHeight + 24

    KindStatus {
        id: status
    }

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 16
                color: Qt.rgba(status.accent.r, status.accent.g, status.accent.b, 0.16)
                Symbol {
                    anchors.centerIn: parent
                    name: status.symbol
                    color: card.accentText
                    size: 18
                }
            }
            ColumnLayout {
                // All the room the icon and the switch leave, wrapping what does not fit.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2
                Text {
                    objectName: "title"
                    text: status.title
                    font.pixelSize: TextStyle.headline
                    font.weight: Font.DemiBold
                    color: Appearance.text
                }
                Text {
                    objectName: "schedule"
                    Layout.fillWidth: true
                    text: status.scheduleLine
                    font.pixelSize: TextStyle.caption
                    color: Appearance.secondaryText
                    // The whole line, on two lines if need be: the postponements come last.
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                }
            }
            Item { Layout.minimumWidth: 4 }
            ToggleSwitch {
                objectName: "switch"
                text: status.title
                checked: status.enabled
                tint: status.accent
                onToggled: status.enabled = checked
            }
        }

        RowLayout {
            Layout.fillWidth: true
            // As tall with the smaller figure of a switched-off card, so the panel keeps its height.
            Layout.preferredHeight: onFigure.implicitHeight
            Text {
                id: onFigure
                visible: false
                text: "0:00"
                font.pixelSize: 26
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "phase"
                Layout.alignment: Qt.AlignBaseline
                text: status.phaseLabel
                font.pixelSize: TextStyle.caption
                color: Appearance.secondaryText
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "figure"
                Layout.alignment: Qt.AlignBaseline
                text: status.primaryLabel
                font.pixelSize: status.enabled ? 26 : TextStyle.title3
                font.weight: status.enabled ? Font.DemiBold : Font.Normal
                color: !status.resting ? Appearance.text
                       : card.accentText
            }
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            PanelButton {
                objectName: "start"
                text: status.startTitle
                tint: status.accent
                behind: Qt.tint(Appearance.window, Qt.rgba(status.accent.r, status.accent.g,
                                                           status.accent.b, 0.09))
                enabled: status.startEnabled
                onClicked: status.startOrEnd()
            }
            PanelButton {
                objectName: "reset"
                text: status.resetTitle
                tint: status.accent
                behind: Qt.tint(Appearance.window, Qt.rgba(status.accent.r, status.accent.g,
                                                           status.accent.b, 0.09))
                enabled: status.enabled
                onClicked: status.reset()
            }
        }
    }
}
