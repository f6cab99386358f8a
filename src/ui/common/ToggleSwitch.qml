import QtQuick
import Kovani.Common
import QtQuick.Controls.Basic as Basic

// A small on/off switch in the accent colour; its label is for screen readers only.
Basic.AbstractButton {
    id: toggle

    FocusRing {
        control: toggle
        controlRadius: height / 2
    }

    property color tint: Appearance.accent

    checkable: true
    implicitWidth: 34
    implicitHeight: 20
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked

    background: Rectangle {
        radius: height / 2
        color: toggle.checked ? toggle.tint : Appearance.separator
        border.width: toggle.checked ? 0 : 1
        border.color: Appearance.controlBorder
        opacity: toggle.enabled ? 1 : Appearance.disabledOpacity
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    contentItem: Item {
        Rectangle {
            width: toggle.height - 4
            height: width
            radius: width / 2
            y: 2
            x: toggle.checked ? toggle.width - width - 2 : 2
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.15)
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }
}
