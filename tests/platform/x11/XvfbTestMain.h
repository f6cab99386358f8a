#pragma once

#include "platform/x11/XvfbServer.h"

#include <QGuiApplication>
#include <QTest>

// The main function of a test program that runs on the xcb platform against a private X server.
// Tests of widgets (the tray icon is one) take QApplication for Application.
template <typename Test, typename Application = QGuiApplication>
int runUnderXvfb(int argc, char** argv)
{
    XvfbServer server;
    if (!server.start()) {
        qCritical("Xvfb did not start");
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    Application app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

#define KOVANI_XVFB_TEST_MAIN(Test)                                                                \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return runUnderXvfb<Test>(argc, argv);                                                     \
    }
