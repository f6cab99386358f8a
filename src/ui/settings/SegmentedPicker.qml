pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Settings

// A choice of a few options side by side; the chosen one is filled with the accent.
Rectangle {
    id: picker

    property var options: []
    property int current: 0
    property string title
    signal chosen(int index)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: 26
    radius: 7
    color: Appearance.control
    border.width: 1
    border.color: Appearance.controlBorder
    Accessible.role: Accessible.PageTabList
    Accessible.name: title

    Row {
        id: segments
        anchors.centerIn: parent
        spacing: 2

        Repeater {
            model: picker.options
            delegate: Basic.AbstractButton {
                id: segment

                FocusRing {
                    control: segment
                    controlRadius: 5
                }

                required property string modelData
                required property int index
                readonly property bool selected: index === picker.current

                objectName: picker.objectName + index
                implicitWidth: Math.max(56, label.implicitWidth + 22)
                implicitHeight: 22
                hoverEnabled: true
                text: modelData
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checked: selected
                onClicked: picker.chosen(index)

                background: Rectangle {
                    radius: 5
                    color: segment.selected ? Appearance.accent
                                            : segment.hovered ? Appearance.separator : "transparent"
                }
                contentItem: Text {
                    id: label
                    text: segment.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 12
                    font.weight: segment.selected ? Font.Medium : Font.Normal
                    color: segment.selected ? "white" : Appearance.text
                }
            }
        }
    }
}
