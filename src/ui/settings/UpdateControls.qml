import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// The update check of the about page: the check button, the download button while a newer
// version is offered, and a note on the last result. A build without a feed shows only a note
// that updates come with the package.
ColumnLayout {
    id: controls

    property alias chinese: status.chinese
    property alias updates: status.updates

    spacing: 6

    UpdateStatus {
        id: status
    }

    PanelButton {
        objectName: "checkButton"
        Layout.alignment: Qt.AlignHCenter
        visible: status.hasFeed
        text: status.checkTitle
        enabled: !status.checking
        onClicked: status.check()
    }
    PanelButton {
        objectName: "downloadButton"
        Layout.alignment: Qt.AlignHCenter
        visible: status.downloadTitle !== ""
        text: status.downloadTitle
        tint: Appearance.accent
        onClicked: status.download()
    }
    Text {
        objectName: "updateNote"
        Layout.alignment: Qt.AlignHCenter
        // Its line is kept while empty, so a note that comes does not move the page.
        visible: status.hasFeed
        text: status.note
        textFormat: Text.PlainText
        font.pixelSize: TextStyle.callout
        color: Appearance.secondaryText
    }
    Text {
        objectName: "packagedNote"
        Layout.alignment: Qt.AlignHCenter
        visible: !status.hasFeed
        text: status.packagedNote
        textFormat: Text.PlainText
        font.pixelSize: TextStyle.callout
        color: Appearance.secondaryText
    }
}
