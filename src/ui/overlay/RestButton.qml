import QtQuick
import Kovani.Common
import QtQuick.Controls.Basic as Basic

// A capsule: white with black text when prominent, translucent white with an outline otherwise.
Basic.AbstractButton {
    id: button

    FocusRing {
        control: button
        controlRadius: height / 2
    }

    property bool prominent: false

    implicitWidth: Math.max(prominent ? 168 : 148, label.implicitWidth) + 16
    implicitHeight: label.implicitHeight + 24
    opacity: enabled ? 1 : 0.6
    hoverEnabled: true
    // A click leaves the keyboard with the window; Tab still reaches the button.
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    background: Rectangle {
        radius: height / 2
        color: button.prominent ? (button.down ? Qt.rgba(1, 1, 1, 0.85) : "white")
                                : Qt.rgba(1, 1, 1, button.down ? 0.26 : button.hovered ? 0.22 : 0.16)
        border.width: 1
        border.color: button.prominent ? "transparent" : Qt.rgba(1, 1, 1, 0.45)
    }

    contentItem: Text {
        id: label
        text: button.text
        color: button.prominent ? "black" : "white"
        font.pixelSize: 14
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
