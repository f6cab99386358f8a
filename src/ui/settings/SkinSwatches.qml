pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Settings

// One small circle per skin, its left half in the skin's eye colour and its right half in its
// standing colour, the chosen one ringed; the skin's name shows on hovering.
Row {
    id: swatches

    property list<skinSwatch> skins
    signal chosen(int index)

    spacing: 8

    Repeater {
        model: swatches.skins
        delegate: Basic.AbstractButton {
            id: swatch

            FocusRing {
                control: swatch
                controlRadius: height / 2
            }

            required property skinSwatch modelData
            required property int index

            objectName: "skin" + index
            implicitWidth: 22
            implicitHeight: 22
            hoverEnabled: true
            text: modelData.name
            Accessible.role: Accessible.RadioButton
            Accessible.name: text
            Accessible.checked: modelData.chosen
            onClicked: swatches.chosen(index)

            background: Rectangle {
                radius: width / 2
                color: "transparent"
                border.width: 1.5
                border.color: swatch.modelData.chosen ? Appearance.text : "transparent"
            }
            contentItem: Item {
                Item {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    scale: swatch.down ? 0.9 : 1
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: swatch.modelData.color
                    }
                    Item {
                        x: 8
                        width: 8
                        height: 16
                        clip: true
                        Rectangle {
                            x: -8
                            width: 16
                            height: 16
                            radius: 8
                            color: swatch.modelData.second
                        }
                    }
                }
            }

            DesktopToolTip {
                visible: swatch.hovered
                text: swatch.modelData.name
            }
        }
    }
}
