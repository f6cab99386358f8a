/*
 * Splits what a view shows of one reminder by how often it changes: words and colour, rules, and
 * moving figures. Each group is a struct with its own signal, filled from the model by recompute()
 * or, for the parts that depend on time, by recomputeTimed(). The getters return the kept copy, so
 * reading a property costs no call to the model. QML creates the object empty and sets its kind
 * and model later; C++ can pass both at once.
 */
#pragma once

#include "ui/common/ModelStatus.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// What the panel's card and the rest overlay show of one reminder, as properties a view binds.
// The values are kept and announced in three groups, each only when one of its values changed:
// on an ordinary tick only the countdown's figures move.
class KindStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ viewKind WRITE setViewKind NOTIFY kindChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY kindChanged)

    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY textsChanged)
    Q_PROPERTY(QString scheduleLine READ scheduleLine NOTIFY textsChanged)
    Q_PROPERTY(QString restLine READ restLine NOTIFY textsChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY textsChanged)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY textsChanged)
    Q_PROPERTY(QString laterFiveTitle READ laterFiveTitle NOTIFY textsChanged)
    Q_PROPERTY(QString laterTenTitle READ laterTenTitle NOTIFY textsChanged)

    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY rulesChanged)
    Q_PROPERTY(bool resting READ resting NOTIFY rulesChanged)
    Q_PROPERTY(bool blocked READ blocked NOTIFY rulesChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY rulesChanged)
    Q_PROPERTY(QString startTitle READ startTitle NOTIFY rulesChanged)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY rulesChanged)
    Q_PROPERTY(QString finishTitle READ finishTitle NOTIFY rulesChanged)
    Q_PROPERTY(bool canSnooze READ canSnooze NOTIFY rulesChanged)
    Q_PROPERTY(QString penaltyNote READ penaltyNote NOTIFY rulesChanged)

    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY countdownChanged)
    Q_PROPERTY(QString phaseLabel READ phaseLabel NOTIFY countdownChanged)
    Q_PROPERTY(double progress READ progress NOTIFY countdownChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY countdownChanged)

public:
    // The two reminders as QML compares them: QML reads only enum keys that start with a capital.
    enum class Kind { Eyes, Stand };
    Q_ENUM(Kind)
    static Kind viewKind(ReminderKind kind);
    // Anything but Stand maps to eyes, and the reverse conversion treats eyes as its fallback in
    // the same way.
    static ReminderKind reminderKind(Kind kind);

    // Starts on the eyes reminder with no model. Until one is set the getters return the defaults
    // of the structs below: empty texts, false rules and zero progress.
    explicit KindStatus(QObject* parent = nullptr);
    KindStatus(AppModel& model, ReminderKind kind, QObject* parent = nullptr);

    Kind viewKind() const { return viewKind(m_kind); }
    // Goes through setKind, so writing the kind already shown emits nothing.
    void setViewKind(Kind kind) { setKind(reminderKind(kind)); }
    ReminderKind kind() const { return m_kind; }
    void setKind(ReminderKind kind);
    // Depends on the kind alone, so it is right even before there is a model.
    QString symbol() const;

    QString title() const { return m_texts.title; }
    QColor accent() const { return m_texts.accent; }
    QString scheduleLine() const { return m_texts.scheduleLine; }
    QString restLine() const { return m_texts.restLine; }
    QString instruction() const { return m_texts.instruction; }
    QString resetTitle() const { return m_texts.resetTitle; }
    QString laterFiveTitle() const { return m_texts.laterFiveTitle; }
    QString laterTenTitle() const { return m_texts.laterTenTitle; }

    bool enabled() const { return m_rules.enabled; }
    // Writes to the model, not to the kept rules: enabled() gives the new value only once a
    // recompute has read it back.
    void setEnabled(bool on);
    bool resting() const { return m_rules.resting; }
    bool blocked() const { return m_rules.blocked; }
    bool paused() const { return m_rules.paused; }
    QString startTitle() const { return m_rules.startTitle; }
    bool startEnabled() const { return m_rules.startEnabled; }
    QString finishTitle() const { return m_rules.finishTitle; }
    bool canSnooze() const { return m_rules.canSnooze; }
    QString penaltyNote() const { return m_rules.penaltyNote; }

    QString primaryLabel() const { return m_countdown.primaryLabel; }
    QString phaseLabel() const { return m_countdown.phaseLabel; }
    double progress() const { return m_countdown.progress; }
    QString clockText() const { return m_countdown.clockText; }

    // The card's primary button: a held rest of the user's own, or an early end.
    Q_INVOKABLE void startOrEnd();
    Q_INVOKABLE void reset();
    // The overlay's buttons.
    Q_INVOKABLE void finish();
    // The number comes from the caller, while laterFiveTitle and laterTenTitle name 5 and 10
    // minutes, so a button has to pass the figure its title promises.
    Q_INVOKABLE void later(int minutes);

signals:
    void kindChanged();
    void textsChanged();
    void rulesChanged();
    void countdownChanged();

protected:
    // Adds the tick to the signals named in the constructor. It is connected apart from them
    // because it needs only recomputeTimed, and that only while live() holds.
    void attach(AppModel& model) override;
    void recompute() override;

private:
    // Values that depend on the language, the skin and the settings but not on the time, which is
    // why a tick leaves them alone.
    struct Texts {
        QString title, scheduleLine, restLine, instruction, resetTitle, laterFiveTitle,
            laterTenTitle;
        QColor accent;
        // The defaulted comparison covers each member, so a field added here takes part in change
        // detection without further code.
        bool operator==(const Texts&) const = default;
    };
    struct Rules {
        // All false at first, so a start button bound to startEnabled is disabled until a model
        // has been read.
        bool enabled = false, resting = false, blocked = false, paused = false,
             startEnabled = false, canSnooze = false;
        // These sit with the rules and not with the texts because their wording turns on the
        // resting and blocked states: startTitle goes from start to not halfway to end during one
        // rest.
        QString startTitle, finishTitle, penaltyNote;
        bool operator==(const Rules&) const = default;
    };
    struct Countdown {
        QString primaryLabel, phaseLabel, clockText;
        double progress = 0;
        // Progress is compared exactly, so a small move of the ring is announced even when the
        // clock text stays the same.
        bool operator==(const Countdown&) const = default;
    };

    // What a tick can change: the countdown and the rules that depend on the time.
    void recomputeTimed();

    // Chooses which reminder the groups below describe; after a change they are out of date until
    // recomputed.
    ReminderKind m_kind = ReminderKind::eyes;
    Texts m_texts;
    Rules m_rules;
    Countdown m_countdown;
};
