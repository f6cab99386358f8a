import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Backgrounds

// One background as a tile: its picture in a rounded 16:9 box with an inner outline (a video file
// shows a play symbol instead), the check mark while it is the chosen one, on an aerial the state
// of its download and on one of the user's files a button that takes it off the list; its name
// below.
Basic.AbstractButton {
    id: thumb

    FocusRing {
        control: thumb
        controlRadius: thumb.radius
    }

    required property WallpaperTile tile

    readonly property real radius: 6

    padding: 0
    implicitHeight: box.height + column.spacing + label.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: tile.accessibilityText
    onClicked: tile.choose()

    contentItem: Column {
        id: column
        spacing: 4

        Item {
            id: box
            width: thumb.width
            height: Math.round(width * 9 / 16)

            Rectangle {
                objectName: "placeholder"
                anchors.fill: parent
                radius: thumb.radius
                color: Qt.rgba(Appearance.secondaryText.r, Appearance.secondaryText.g,
                               Appearance.secondaryText.b, 0.2)
            }

            Symbol {
                objectName: "videoMark"
                anchors.centerIn: parent
                visible: thumb.tile.isVideo
                name: "play.circle.fill"
                color: Appearance.secondaryText
                second: Appearance.window
                size: 28
            }

            Image {
                objectName: "picture"
                anchors.fill: parent
                source: thumb.tile.thumbnail
                // At the box's own pixels, so no renderer has to shrink it much. The engine makes
                // Qt.size's QSizeF the QSize sourceSize takes; qmllint 6.4 misses that.
                sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), // qmllint disable type
                                    Math.ceil(height * Screen.devicePixelRatio))
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                smooth: true
            }

            // Rounds the picture's corners: a ring in the page's own colour whose inner edge is
            // the box's outline. Qt Quick of this version has no rounded clip for every back end.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -thumb.radius
                radius: 2 * thumb.radius
                color: "transparent"
                border.width: thumb.radius
                border.color: Appearance.window
            }

            Rectangle {
                objectName: "outline"
                anchors.fill: parent
                radius: thumb.radius
                color: "transparent"
                border.width: thumb.tile.selected ? 2 : 1
                border.color: thumb.tile.selected ? Appearance.ring
                                                  : Qt.rgba(Appearance.text.r, Appearance.text.g,
                                                            Appearance.text.b, 0.15)
            }

            Symbol {
                objectName: "selectedMark"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                visible: thumb.tile.selected
                name: "checkmark.circle.fill"
                color: Appearance.accent
                second: "white"
                size: 16
            }

            Basic.AbstractButton {
                id: removeButton
                objectName: "remove"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 2
                width: 22
                height: 22
                visible: thumb.tile.removable
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: thumb.tile.removeLabel
                onClicked: thumb.tile.remove()

                FocusRing {
                    control: removeButton
                    controlRadius: 11
                }

                contentItem: Symbol {
                    name: "xmark.circle.fill"
                    color: removeButton.down ? "#303030" : "#505050"
                    second: "white"
                    size: 18
                    x: 2
                    y: 2
                }
            }

            CacheMark {
                objectName: "cacheMark"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 4
                tile: thumb.tile
            }
        }

        Text {
            id: label
            objectName: "title"
            width: thumb.width
            text: thumb.tile.title
            // Catalog names come from files on disk: never rendered as markup.
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: TextStyle.caption2
            color: Appearance.text
        }
    }
}
