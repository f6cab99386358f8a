#pragma once

#include "engine/AppSkin.h"
#include "engine/ThemeChoice.h"

#include <QColor>
#include <QObject>

#include <optional>

class AppModel;

// Light or dark for every window but the rest overlays: the user's choice, or the desktop's
// preference when the choice is the system's. The colours the panel and settings draw with.
// The application owns one and hands it to the tray icon and to the QML engine (ViewEngine),
// from which QML takes it as a singleton (AppearanceForeign).
class Appearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor control READ control NOTIFY changed)
    Q_PROPERTY(QColor controlBorder READ controlBorder NOTIFY changed)
    Q_PROPERTY(QColor group READ group NOTIFY changed)
    Q_PROPERTY(QColor systemAccent READ systemAccent NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor ring READ ring NOTIFY changed)
    Q_PROPERTY(qreal disabledOpacity READ disabledOpacity CONSTANT)
    Q_PROPERTY(QColor toolTipBase READ toolTipBase NOTIFY changed)
    Q_PROPERTY(QColor toolTipText READ toolTipText NOTIFY changed)
    Q_PROPERTY(int toolTipPixelSize READ toolTipPixelSize NOTIFY changed)

public:
    Appearance();

    ThemeChoice choice() const { return m_choice; }
    void setChoice(ThemeChoice choice);
    // Takes the model's theme now and each time it changes, until another model is followed.
    void follow(const AppModel& model);
    bool systemDark() const { return m_systemDark; }
    void setSystemDark(bool dark);
    // The desktop's light or dark preference; without one, the palette's guess, read again.
    void setDesktopPreference(std::optional<bool> dark);

    bool dark() const;
    QColor window() const;
    QColor text() const;
    QColor secondaryText() const;
    QColor tertiaryText() const;
    QColor separator() const;
    QColor control() const;
    QColor controlBorder() const;
    QColor group() const;
    QColor systemAccent() const;
    // The skin's own accent, for the chosen states of every control: deep enough that white
    // text on it reads (4.5:1).
    QColor accent() const;
    // The focus ring's colour: the accent, lifted in dark until it stands out (3:1).
    QColor ring() const;
    // What a disabled control is drawn at: faded, yet its palest text still reads (3:1).
    static qreal disabledOpacity() { return 0.77; }
    // The desktop's tooltips, as Qt draws the tray's: their colours and their font's size in
    // pixels, whatever the theme here.
    static QColor toolTipBase();
    static QColor toolTipText();
    static int toolTipPixelSize();
    // The contrast ratio of two opaque colours, 1 to 21.
    static double contrast(const QColor& a, const QColor& b);
    void setSkin(AppSkin skin);
    // A skin's accent as text or outline on the window: in dark, lifted until it reads.
    Q_INVOKABLE QColor readable(const QColor& accent) const;
    // The same against a given background; a binding that names the background follows the theme.
    Q_INVOKABLE QColor readableOn(const QColor& accent, const QColor& background) const;

signals:
    void changed();

private:
    static bool paletteIsDark();

    ThemeChoice m_choice = ThemeChoice::system;
    QMetaObject::Connection m_following;
    QMetaObject::Connection m_followingSkin;
    AppSkin m_skin = AppSkin::ink;
    bool m_systemDark = false;
};
