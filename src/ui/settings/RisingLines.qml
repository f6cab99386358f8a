pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Kovani.Common
import Kovani.Settings

// The paragraphs as short centred lines rising slowly through a window that fades out at its
// bottom; they loop without a seam and follow a vertical drag.
Item {
    id: view

    property alias paragraphs: lines.paragraphs
    // What the fade runs into: the colour of the page behind the view.
    property color background: Appearance.window
    readonly property bool shown: visible && Window.visibility !== Window.Hidden

    implicitHeight: 156
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: lines.accessibleName

    RisingLinesModel {
        id: lines
        width: view.width
        blockHeight: first.height
    }

    onShownChanged: if (shown) lines.start()
    Component.onCompleted: if (shown) lines.start()

    FrameAnimation {
        running: view.shown
        onTriggered: lines.advance()
    }

    FontMetrics {
        id: metrics
        font.pixelSize: lines.fontPixelSize
    }

    component LinesColumn: Column {
        width: view.width
        spacing: lines.spacing
        Item {
            width: 1
            height: lines.bandHeight
        }
        Repeater {
            model: lines.rows
            delegate: Text {
                required property string modelData
                width: view.width
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: lines.fontPixelSize
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.ceil(metrics.height) + 4
                color: Appearance.text
            }
        }
    }

    Column {
        y: lines.shownOffset
        spacing: lines.spacing
        LinesColumn {
            id: first
        }
        LinesColumn {}
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height * 0.16
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(view.background.r, view.background.g, view.background.b, 0)
            }
            GradientStop {
                position: 1
                color: view.background
            }
        }
    }

    HoverHandler {
        cursorShape: lines.dragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor
    }
    DragHandler {
        id: drag
        target: null
        xAxis.enabled: false
        dragThreshold: 2
        cursorShape: Qt.ClosedHandCursor
        onTranslationChanged: if (active) lines.dragTo(translation.y)
        onActiveChanged: if (!active) lines.endDrag()
    }
}
