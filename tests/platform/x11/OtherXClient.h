#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Another X client on the test's display (the helper program), to hold keys against us, to
// have the focus while we type, or to read the keyboard's modifier state.
class OtherXClient {
public:
    explicit OtherXClient(const QStringList& arguments);
    ~OtherXClient();
    OtherXClient(const OtherXClient&) = delete;
    OtherXClient& operator=(const OtherXClient&) = delete;

    // The first line it wrote: "grabbed", "taken", "ready", or the modifier state.
    QString answer() const { return m_answer; }
    // Everything it wrote after the answer, up to and with the line last. Type a key after
    // the ones under test and wait for its line: what came before has arrived by then.
    QStringList linesUntil(const QString& last);

    // The current modifier state of the keyboard.
    static unsigned modifierState();

private:
    QProcess m_process;
    QString m_answer;
};

// Runs xdotool with the arguments on the test's display; true when it succeeded.
bool xdotool(const QStringList& arguments);
