import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common

// A tooltip drawn as the desktop's are, the tray icon's among them: the desktop's tooltip
// colours and font, in a plain frame, above the item it explains.
Basic.ToolTip {
    id: tip

    delay: 400
    leftPadding: 4
    rightPadding: 4
    topPadding: 3
    bottomPadding: 3

    background: Rectangle {
        color: Appearance.toolTipBase
        border.width: 1
        border.color: Appearance.toolTipText
    }

    contentItem: Text {
        text: tip.text
        font.pixelSize: Appearance.toolTipPixelSize
        color: Appearance.toolTipText
    }
}
