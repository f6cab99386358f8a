import QtQuick

// The soft shadow the rest column casts (black at 0.35, about 10 px soft, 2 px down), so white
// text reads over bright pictures. It is drawn from a small copy of the column, blurred, so a
// redraw once a second stays cheap; the software renderer has no shaders and shows none.
Item {
    id: shadowed

    default property alias content: holder.data
    readonly property int pad: 16
    readonly property int scale: 3

    ShaderEffect {
        x: -shadowed.pad
        y: -shadowed.pad + 2
        width: holder.width + 2 * shadowed.pad
        height: holder.height + 2 * shadowed.pad
        visible: GraphicsInfo.api !== GraphicsInfo.Software && width > 0 && height > 0
        property variant source: ShaderEffectSource {
            sourceItem: holder
            hideSource: false
            smooth: true
            sourceRect: Qt.rect(-shadowed.pad, -shadowed.pad, holder.width + 2 * shadowed.pad,
                                holder.height + 2 * shadowed.pad)
            textureSize: Qt.size(Math.max(1, Math.ceil((holder.width + 2 * shadowed.pad) / shadowed.scale)),
                                 Math.max(1, Math.ceil((holder.height + 2 * shadowed.pad) / shadowed.scale)))
        }
        property vector2d spread: Qt.vector2d(1.6 * shadowed.scale / width, 1.6 * shadowed.scale / height)
        property real strength: 0.35 * 1.6
        fragmentShader: "qrc:/Kovani/Overlay/shadow.frag.qsb"
    }

    Item {
        id: holder
        width: shadowed.width
        height: shadowed.height
    }
}
