import QtQuick
import QtQuick.Window
import Kovani.Overlay

// The soft shadow its content casts (black at 0.35, about 10 px soft, 2 px down), so white text
// reads over bright pictures. It is made again only when what `key` names changes, never per
// tick; the parts that change every second (the ring and its time) stay outside.
Item {
    id: shadowed

    default property alias content: holder.data
    // Everything the content shows that can change, as one string.
    property string key
    readonly property int pad: 16
    // Only a window that is up and shown can be grabbed; one shown again catches up. A rest
    // window goes live a moment before it shows, while its background loads. A window other than
    // a rest window counts as up.
    readonly property bool live: Window.window
                                 ? ((Window.window as RestOverlayView)?.live ?? true)
                                   && Window.window.visible
                                 : false

    // A view drawn offscreen is never shown; it joins its window after it is made.
    readonly property var host: Window.window

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    SoftShadow {
        id: shadow
        x: -shadowed.pad
        y: -shadowed.pad + 2
        width: shadowed.width + 2 * shadowed.pad
        height: shadowed.height + 2 * shadowed.pad
    }

    Item {
        id: holder
        width: shadowed.width
        height: shadowed.height
    }

    Timer {
        id: settle
        interval: 50
        onTriggered: {
            if (holder.width <= 0 || holder.height <= 0)
                return
            if (shadowed.live)
                holder.grabToImage(result => shadow.capture(result))
            else
                shadow.captureOffscreen(holder)
        }
    }

    onKeyChanged: settle.restart()
    onLiveChanged: settle.restart()
    onHostChanged: settle.restart()
    onWidthChanged: settle.restart()
    onHeightChanged: settle.restart()
    Component.onCompleted: settle.restart()
}
