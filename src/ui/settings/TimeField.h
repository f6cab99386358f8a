#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A 24-hour picker of hours and minutes over a setting held in minutes after midnight. Typed
// hours and minutes are held to their ranges; stepping goes round the clock face, the hour
// staying put when the minutes go round. The picker then shows the setting again.
class TimeField : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY changed)
    Q_PROPERTY(QString hourText READ hourText NOTIFY changed)
    Q_PROPERTY(QString minuteText READ minuteText NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit TimeField(QObject* parent = nullptr);

    int minutes() const { return m_minutes; }
    void setMinutes(int minutes);
    // Two digits each.
    QString hourText() const;
    QString minuteText() const;
    // "HH:MM", as screen readers hear it.
    QString text() const;

    Q_INVOKABLE void submitHour(const QString& typed);
    Q_INVOKABLE void submitMinute(const QString& typed);
    Q_INVOKABLE void stepHour(int delta);
    Q_INVOKABLE void stepMinute(int delta);

signals:
    void changed();
    // The minutes to write to the setting.
    void submitted(int minutes);

private:
    int hour() const;
    int minute() const;
    void submit(int hour, int minute);

    int m_minutes = 0;
};
