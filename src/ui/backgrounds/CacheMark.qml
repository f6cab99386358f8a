import QtQuick
import Kovani.Common
import Kovani.Backgrounds

// The download state of an aerial's tile, as a symbol with a white glyph. It pulses while the
// download runs, and only while it can be seen.
Symbol {
    id: mark

    required property WallpaperTile tile

    readonly property bool pulsing: tile.markPulses && visible && Window.window !== null
                                    && Window.window.visible

    visible: tile.markSymbol !== ""
    name: tile.markSymbol
    color: tile.markColor
    second: "white"
    size: 16
    Accessible.role: Accessible.StaticText
    Accessible.name: tile.markText

    SequentialAnimation on opacity {
        running: mark.pulsing
        loops: Animation.Infinite
        alwaysRunToEnd: true

        NumberAnimation {
            to: 0.35
            duration: 650
            easing.type: Easing.InOutSine
        }
        NumberAnimation {
            to: 1
            duration: 650
            easing.type: Easing.InOutSine
        }
    }
}
