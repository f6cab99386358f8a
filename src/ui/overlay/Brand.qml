import QtQuick

// The product name above the rest, spaced out.
Text {
    color: Qt.rgba(1, 1, 1, 0.82)
    font.pixelSize: 11
    font.weight: Font.Medium
    font.letterSpacing: 6
}
