/*
 * Keeps one integer with its bounds and turns typed text or stepper clicks into requests for a new
 * value. Neither submit nor step stores the number: they emit submitted, and the field's value
 * changes only through setValue. Parsing and formatting share one locale setup.
 */
#include "ui/settings/NumberField.h"

#include <algorithm>
#include <limits>

namespace {

QLocale withoutGrouping(QLocale locale)
{
    // With these options "1,200" does not parse in an English locale, and 1200 is written without
    // a separator, so formatted text can be read back.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

NumberField::NumberField(QObject* parent)
    : QObject(parent)
{}

void NumberField::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
    emit textChanged();
}

void NumberField::setMinimum(int minimum)
{
    setBound(m_minimum, minimum);
}

void NumberField::setMaximum(int maximum)
{
    setBound(m_maximum, maximum);
}

// Whether the value can step on (announced with the value) depends on the bounds too.
void NumberField::setBound(int& bound, int value)
{
    if (value == bound)
        return;
    bound = value;
    emit rangeChanged();
    emit valueChanged();
}

QString NumberField::text() const
{
    return format(m_value);
}

void NumberField::submit(const QString& typed)
{
    if (const auto number = integerFrom(typed))
        emit submitted(*number);
    emit textChanged();
}

void NumberField::step(int delta)
{
    // The sum is taken in 64 bits so it cannot overflow int before the clamp. With value 58, delta
    // 5 and maximum 60, 63 becomes 60.
    const auto next =
        int(std::clamp(qint64(m_value) + delta, qint64(m_minimum), qint64(m_maximum)));
    if (next != m_value)
        emit submitted(next);
}

std::optional<int> NumberField::integerFrom(const QString& typed, const QLocale& locale)
{
    bool ok = false;
    const qlonglong number = withoutGrouping(locale).toLongLong(typed.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    // 3000000000 fits 64 bits and becomes 2147483647; digits beyond 64 bits already failed in
    // toLongLong and gave nullopt.
    return int(std::clamp<qlonglong>(number, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

QString NumberField::format(int value, const QLocale& locale)
{
    return withoutGrouping(locale).toString(value);
}
