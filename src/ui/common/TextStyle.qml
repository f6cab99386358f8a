pragma Singleton
import QtQuick

// The text styles the views name, in logical pixels.
QtObject {
    readonly property int caption: 11
    readonly property int caption2: 10
    readonly property int callout: 13
    readonly property int body: 13
    readonly property int headline: 14
    readonly property int title3: 16
    readonly property int title: 22
}
