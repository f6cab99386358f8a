import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Window
import Kovani.Common
import Kovani.Backgrounds

// The Background tab: a short explanation, then every background as picture tiles in titled
// groups. A group and its tiles are made as they scroll into view.
Item {
    id: section

    required property AppModel model
    required property Backgrounds backgrounds

    WallpaperPicker {
        id: picker
        model: section.model
        backgrounds: section.backgrounds
    }

    ListView {
        id: list

        readonly property real padding: 20
        readonly property real innerWidth: width - 2 * padding
        readonly property int columns: picker.columnCount(innerWidth)
        readonly property real tileWidth: picker.tileWidth(innerWidth)

        // Whether the user has moved the list.
        property bool scrolled: false

        function showTop() {
            contentY = originY - topMargin
        }

        objectName: "backgroundList"
        onMovementStarted: scrolled = true
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        topMargin: padding
        bottomMargin: padding
        spacing: 22
        model: picker.groups

        Basic.ScrollBar.vertical: Basic.ScrollBar {
            policy: list.contentHeight > list.height ? Basic.ScrollBar.AlwaysOn
                                                     : Basic.ScrollBar.AlwaysOff
            contentItem: Rectangle {
                implicitWidth: 6
                radius: 3
                color: Appearance.tertiaryText
            }
        }

        // Qt 6.4's ListView cannot make a header bound to this file, so the header and the groups
        // reach its ids unbound, which qmllint 6.4 reports though they resolve.
        // qmllint disable unqualified
        header: Item {
            width: list.width
            // Whole pixels, so the tiles below sit on the pixel grid.
            implicitHeight: Math.ceil(top.implicitHeight) + list.spacing
            // The explanation changes once the aerial catalog is read; a list the user has not
            // scrolled stays at its top instead of cutting the new text off.
            onImplicitHeightChanged: if (!list.scrolled) Qt.callLater(list.showTop)

            Column {
                id: top
                x: list.padding
                width: list.innerWidth
                spacing: 10

                Text {
                    objectName: "backgroundExplanation"
                    width: parent.width
                    text: picker.explanation
                    // The folder named in it comes from the environment: never markup.
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.callout
                    lineHeight: 1.15
                    color: Appearance.secondaryText
                }

                Row {
                    spacing: 10

                    PanelButton {
                        objectName: "chooseFile"
                        text: picker.chooseLabel
                        onClicked: picker.chooseFile(Window.window)
                    }

                    Text {
                        objectName: "chooseNote"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        text: picker.note
                        font.pixelSize: TextStyle.callout
                        color: Appearance.secondaryText
                    }
                }
            }
        }

        delegate: Item {
            id: group

            required property WallpaperTileGroup modelData
            required property int index

            objectName: "backgroundGroup" + index
            width: list.width
            implicitHeight: column.implicitHeight

            Column {
                id: column
                x: list.padding
                width: list.innerWidth
                spacing: 8

                Text {
                    objectName: "heading"
                    width: parent.width
                    text: group.modelData.title
                    // Catalog names come from files on disk: never rendered as markup.
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.headline
                    font.weight: Font.DemiBold
                    color: Appearance.text
                }

                Grid {
                    columns: list.columns
                    columnSpacing: picker.tileSpacing
                    rowSpacing: picker.tileSpacing

                    Repeater {
                        model: group.modelData.tiles
                        delegate: WallpaperThumb {
                            required property WallpaperTile modelData
                            objectName: "tile " + modelData.key
                            tile: modelData
                            width: list.tileWidth
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
