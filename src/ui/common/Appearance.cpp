/*
 * Resolves the theme choice and the desktop's preference into one dark-or-light answer and picks
 * the window colours from it on each read. The setters store their input and emit changed only
 * when it makes a difference, which has bindings read the colours again; follow() feeds them from
 * the model. The skin's accent takes a longer path: accent() darkens it until white text reads on
 * it, and ring() then adapts that to the window through readable(). Both adjust HSL lightness in
 * small steps, measured by contrast().
 */
#include "ui/common/Appearance.h"

#include "engine/AppModel.h"
#include "ui/common/SkinAccent.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

Appearance::Appearance()
    : m_systemDark(paletteIsDark())
{}

bool Appearance::paletteIsDark()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void Appearance::setChoice(ThemeChoice choice)
{
    // What counts is the resolved result: going from system to dark on a dark desktop leaves
    // dark() true, so nothing is emitted.
    const bool before = dark();
    m_choice = choice;
    if (dark() != before)
        emit changed();
}

void Appearance::follow(const AppModel& model)
{
    // The old connection goes first, or an earlier model could still set the theme. On the first
    // call the handle is empty and disconnecting it does nothing.
    disconnect(m_following);
    setChoice(model.theme());
    m_following = connect(&model, &AppModel::themeChanged, this,
                          [this, &model] { setChoice(model.theme()); });
    disconnect(m_followingSkin);
    setSkin(model.skin());
    m_followingSkin =
        connect(&model, &AppModel::skinChanged, this, [this, &model] { setSkin(model.skin()); });
}

void Appearance::setSystemDark(bool dark)
{
    // The parameter hides the method of the same name, hence this->. Under a fixed light or dark
    // choice the value is stored silently and takes effect once the choice is system again.
    const bool before = this->dark();
    m_systemDark = dark;
    if (this->dark() != before)
        emit changed();
}

void Appearance::setDesktopPreference(std::optional<bool> dark)
{
    setSystemDark(dark.value_or(paletteIsDark()));
}

bool Appearance::dark() const
{
    switch (m_choice) {
    case ThemeChoice::light:
        return false;
    case ThemeChoice::dark:
        return true;
    case ThemeChoice::system:
        return m_systemDark;
    }
    return false;
}

QColor Appearance::window() const
{
    return dark() ? QColor(0x26, 0x27, 0x2b) : QColor(0xf7, 0xf6, 0xf3);
}

QColor Appearance::text() const
{
    return dark() ? QColor(0xf2, 0xf2, 0xf0) : QColor(0x1f, 0x20, 0x22);
}

QColor Appearance::secondaryText() const
{
    return dark() ? QColor(255, 255, 255, 165) : QColor(0, 0, 0, 160);
}

QColor Appearance::tertiaryText() const
{
    return dark() ? QColor(255, 255, 255, 135) : QColor(0, 0, 0, 140);
}

QColor Appearance::separator() const
{
    return dark() ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 24);
}

QColor Appearance::control() const
{
    return dark() ? QColor(255, 255, 255, 22) : QColor(255, 255, 255, 235);
}

QColor Appearance::controlBorder() const
{
    return dark() ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 36);
}

QColor Appearance::group() const
{
    return dark() ? QColor(0x2f, 0x30, 0x35) : QColor(0xff, 0xff, 0xff);
}

QColor Appearance::systemAccent() const
{
    return dark() ? QColor(0x5a, 0x9c, 0xf0) : QColor(0x1f, 0x6f, 0xd6);
}

void Appearance::setSkin(AppSkin skin)
{
    if (skin == m_skin)
        return;
    m_skin = skin;
    emit changed();
}

QColor Appearance::accent() const
{
    QColor colour = ::accent(m_skin, ReminderKind::eyes);
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 1;
    colour.getHslF(&hue, &saturation, &lightness, &alpha);
    // White has luminance 1, so 4.5:1 needs a colour of luminance at most 1.05 / 4.5 - 0.05, about
    // 0.183. Steps of 0.01 keep the hue and stop soon after that point; black, at 21:1, bounds the
    // loop.
    while (contrast(Qt::white, colour) < 4.5 && lightness > 0) {
        lightness = std::max(0.0f, lightness - 0.01f);
        colour = QColor::fromHslF(hue, saturation, lightness, alpha);
    }
    return colour;
}

QColor Appearance::ring() const
{
    return readable(accent());
}

QColor Appearance::toolTipBase()
{
    return QGuiApplication::palette().color(QPalette::ToolTipBase);
}

QColor Appearance::toolTipText()
{
    return QGuiApplication::palette().color(QPalette::ToolTipText);
}

int Appearance::toolTipPixelSize()
{
    // QFontInfo resolves the size in pixels even for a font set in points, where
    // QFont::pixelSize() would give -1.
    return QFontInfo(QGuiApplication::font()).pixelSize();
}

double Appearance::contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double c) {
            // Undoes the sRGB curve, since luminance is a weighted sum of linear light. Alpha
            // plays no part.
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter one goes on top, so the order of the arguments does not matter: black and white
    // give 1.05 / 0.05 = 21 either way.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor Appearance::readable(const QColor& accent) const
{
    return readableOn(accent, window());
}

// A member, not static: QML calls it on the singleton, and moc invokes no static method.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
QColor Appearance::readableOn(const QColor& accent, const QColor& background) const
{
    // Sets the direction of the search: lighter on a dark background, darker on a light one. The
    // dark window's lightness is about 0.16 and the light one's about 0.96, so they fall on
    // opposite sides.
    const bool onDark = background.lightnessF() < 0.5;
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 1;
    accent.getHslF(&hue, &saturation, &lightness, &alpha);
    if (onDark)
        lightness = std::max(lightness, 0.68f);
    QColor colour = QColor::fromHslF(hue, saturation, lightness, alpha);
    // Small text: at least 4.5:1 against what is behind it.
    while (contrast(colour, background) < 4.5 && lightness > 0 && lightness < 1) {
        lightness = std::clamp(lightness + (onDark ? 0.01f : -0.01f), 0.0f, 1.0f);
        colour = QColor::fromHslF(hue, saturation, lightness, alpha);
    }
    return colour;
}
