import QtQuick
import Kovani.Common
import QtQuick.Controls.Basic as Basic

// A small button: bordered and tinted with an accent, or borderless in the secondary colour.
Basic.AbstractButton {
    id: button

    FocusRing {
        control: button
        controlRadius: 6
    }

    property color tint: Appearance.text
    // What its label is read against: where it sits on a card of its tint, the card's tint too.
    property color behind: Appearance.window
    readonly property color shown: Appearance.readableOn(tint, Qt.tint(behind, Qt.rgba(
        tint.r, tint.g, tint.b, 0.12)))
    property bool bordered: true
    property string symbol

    implicitWidth: Math.max(48, row.implicitWidth + 20)
    implicitHeight: 24
    hoverEnabled: true
    opacity: enabled ? 1 : Appearance.disabledOpacity
    Accessible.name: text

    background: Rectangle {
        radius: 6
        visible: button.bordered
        color: Qt.rgba(button.shown.r, button.shown.g, button.shown.b,
                       button.down ? 0.26 : button.hovered ? 0.18 : 0.12)
        border.width: 1
        border.color: Qt.rgba(button.shown.r, button.shown.g, button.shown.b, 0.28)
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            Symbol {
                visible: button.symbol !== ""
                name: button.symbol
                size: 12
                color: label.color
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: button.bordered ? button.shown
                                       : (button.hovered ? Appearance.text : Appearance.secondaryText)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
