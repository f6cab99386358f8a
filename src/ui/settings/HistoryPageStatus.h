#pragma once

#include "history/RestHistory.h"
#include "ui/common/Followed.h"
#include "ui/common/ModelStatus.h"
#include "ui/settings/HistoryRestRow.h"
#include "ui/settings/WeekChartDay.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QUrl>

// The history page: this week's rests a column per day, the week against the last, today's rest
// time, the streak and today's rests, with clearing and exporting the record. Computed again
// when a rest closes, the record is cleared, the day turns, or the language or skin changes;
// never on the plain tick.
class HistoryPageStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RestHistory* history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString unavailableNote READ unavailableNote NOTIFY changed)
    Q_PROPERTY(QString weekHeader READ weekHeader NOTIFY changed)
    // Monday to Sunday.
    Q_PROPERTY(QList<WeekChartDay> days READ days NOTIFY changed)
    // The tallest day's rests, at least 1: the height the columns are measured against.
    Q_PROPERTY(int dayScale READ dayScale NOTIFY changed)
    Q_PROPERTY(QString weekTotals READ weekTotals NOTIFY changed)
    Q_PROPERTY(QString lastWeek READ lastWeek NOTIFY changed)
    Q_PROPERTY(QString comparison READ comparison NOTIFY changed)
    Q_PROPERTY(QString streak READ streak NOTIFY changed)
    Q_PROPERTY(QString todayHeader READ todayHeader NOTIFY changed)
    Q_PROPERTY(QString restTime READ restTime NOTIFY changed)
    // The latest first.
    Q_PROPERTY(QList<HistoryRestRow> todayRests READ todayRests NOTIFY changed)
    Q_PROPERTY(QString emptyNote READ emptyNote NOTIFY changed)
    Q_PROPERTY(QString eyesTitle READ eyesTitle NOTIFY changed)
    Q_PROPERTY(QString standTitle READ standTitle NOTIFY changed)
    Q_PROPERTY(QString takenTitle READ takenTitle NOTIFY changed)
    Q_PROPERTY(QString dodgedTitle READ dodgedTitle NOTIFY changed)
    Q_PROPERTY(QColor eyesAccent READ eyesAccent NOTIFY changed)
    Q_PROPERTY(QColor standAccent READ standAccent NOTIFY changed)
    Q_PROPERTY(QString privacyNote READ privacyNote NOTIFY changed)
    Q_PROPERTY(QString clearTitle READ clearTitle NOTIFY changed)
    Q_PROPERTY(QString clearQuestion READ clearQuestion NOTIFY changed)
    Q_PROPERTY(QString confirmClearTitle READ confirmClearTitle NOTIFY changed)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY changed)
    Q_PROPERTY(QString exportTitle READ exportTitle NOTIFY changed)
    // Where the chooser proposes to save: the documents folder, or home without one.
    Q_PROPERTY(QUrl exportFile READ exportFile CONSTANT)
    // What the last export did; empty before the first.
    Q_PROPERTY(QString exportNote READ exportNote NOTIFY exportNoteChanged)

public:
    explicit HistoryPageStatus(QObject* parent = nullptr);

    RestHistory* history() const { return m_history.get(); }
    void setHistory(RestHistory* history);

    bool available() const;
    QString unavailableNote() const;
    QString weekHeader() const { return s(u"本周", u"This week"); }
    QList<WeekChartDay> days() const { return m_days; }
    int dayScale() const { return m_dayScale; }
    QString weekTotals() const { return m_weekTotals; }
    QString lastWeek() const { return m_lastWeek; }
    QString comparison() const { return m_comparison; }
    QString streak() const { return m_streak; }
    QString todayHeader() const { return s(u"今天", u"Today"); }
    QString restTime() const { return m_restTime; }
    QList<HistoryRestRow> todayRests() const { return m_todayRests; }
    QString emptyNote() const;
    QString eyesTitle() const;
    QString standTitle() const;
    QString takenTitle() const { return s(u"休息", u"Taken"); }
    QString dodgedTitle() const { return s(u"躲过", u"Dodged"); }
    QColor eyesAccent() const;
    QColor standAccent() const;
    QString privacyNote() const;
    QString clearTitle() const { return s(u"清除记录", u"Clear history"); }
    QString clearQuestion() const;
    QString confirmClearTitle() const { return s(u"清除", u"Clear"); }
    QString cancelTitle() const { return s(u"取消", u"Cancel"); }
    QString exportTitle() const { return s(u"导出 CSV…", u"Export CSV…"); }
    static QUrl exportFile();
    QString exportNote() const { return m_exportNote; }

    Q_INVOKABLE void clear();
    Q_INVOKABLE void exportTo(const QUrl& file);

signals:
    void historyChanged();
    void exportNoteChanged();

protected:
    void attach(AppModel& model) override;
    void recompute() override;

private:
    QDate today() const;

    Followed<RestHistory> m_history;
    QDate m_computedFor;
    QList<WeekChartDay> m_days;
    int m_dayScale = 1;
    QString m_weekTotals, m_lastWeek, m_comparison, m_streak, m_restTime;
    QList<HistoryRestRow> m_todayRests;
    QString m_exportNote;
};
