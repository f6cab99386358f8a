#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The number field and stepper of one integer setting. A typed integer is handed on as typed,
// for the model to clamp; other input is dropped. Either way the field then shows the setting
// again, also when the setting did not change.
class NumberField : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY rangeChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY rangeChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool canStepDown READ canStepDown NOTIFY valueChanged)
    Q_PROPERTY(bool canStepUp READ canStepUp NOTIFY valueChanged)

public:
    explicit NumberField(QObject* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    int minimum() const { return m_minimum; }
    void setMinimum(int minimum);
    int maximum() const { return m_maximum; }
    void setMaximum(int maximum);
    // The value in the user's number format, without group separators.
    QString text() const;
    bool canStepDown() const { return m_value > m_minimum; }
    bool canStepUp() const { return m_value < m_maximum; }

    Q_INVOKABLE void submit(const QString& typed);
    // One step of the stepper, never leaving the range.
    Q_INVOKABLE void step(int delta);

    // A whole number in the user's number format, surrounding spaces allowed; beyond the
    // range of int it saturates.
    static std::optional<int> integerFrom(const QString& typed, const QLocale& locale = {});
    static QString format(int value, const QLocale& locale = {});

signals:
    void valueChanged();
    void rangeChanged();
    void textChanged();
    // The value to write to the setting.
    void submitted(int value);

private:
    void setBound(int& bound, int value);

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 0;
};
