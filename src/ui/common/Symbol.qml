import QtQuick

// One of our symbols, tinted; a second colour paints the glyph of a two-colour mark.
Image {
    id: symbol

    property string name
    property color color: "black"
    property color second: "transparent"
    property int size: 16

    width: size
    height: size
    // The engine makes Qt.size's QSizeF the QSize sourceSize takes; qmllint 6.4 misses that.
    sourceSize: Qt.size(size, size) // qmllint disable type
    fillMode: Image.PreserveAspectFit
    smooth: true
    source: name === "" ? "" : "image://symbol/" + name + "?color=" + encodeURIComponent(color)
            + (second.a > 0 ? "&second=" + encodeURIComponent(second) : "")
}
