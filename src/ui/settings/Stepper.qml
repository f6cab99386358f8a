pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Settings

// A pair of small buttons that step a value down and up.
Rectangle {
    id: stepper

    property string title
    property bool canStepDown: true
    property bool canStepUp: true
    signal stepped(int delta)

    implicitWidth: 46
    implicitHeight: 22
    radius: 5
    color: Appearance.control
    border.width: 1
    border.color: Appearance.controlBorder

    Row {
        anchors.fill: parent
        Repeater {
            model: [-1, 1]
            delegate: Basic.AbstractButton {
                id: step

                FocusRing {
                    control: step
                    controlRadius: 4
                }

                required property int modelData

                objectName: stepper.objectName + (modelData < 0 ? "Down" : "Up")
                width: stepper.width / 2
                height: stepper.height
                enabled: modelData < 0 ? stepper.canStepDown : stepper.canStepUp
                autoRepeat: true
                focusPolicy: Qt.NoFocus
                Accessible.name: stepper.title + (modelData < 0 ? " −" : " +")
                onClicked: stepper.stepped(modelData)

                background: Rectangle {
                    radius: 4
                    color: step.down ? Appearance.separator : "transparent"
                }
                contentItem: Text {
                    text: step.modelData < 0 ? "−" : "+"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14
                    color: step.enabled ? Appearance.text : Appearance.tertiaryText
                }
            }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: parent.height - 8
        color: Appearance.separator
    }
}
