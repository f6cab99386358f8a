#pragma once

#include <QQmlEngine>

class Appearance;

// The QML engine of Kovani's windows, carrying the objects QML reaches as singletons: they are
// the application's, handed to the engine by whoever makes it, and each singleton's create()
// takes its object from here.
class ViewEngine final : public QQmlEngine {
    Q_OBJECT

public:
    explicit ViewEngine(Appearance& appearance);

    Appearance& appearance() const { return m_appearance; }

private:
    Appearance& m_appearance;
};
