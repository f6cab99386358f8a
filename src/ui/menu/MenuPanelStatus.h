#pragma once

#include "history/HistoryDay.h"
#include "history/RestHistory.h"
#include "ui/common/Followed.h"
#include "ui/common/ModelStatus.h"
#include "ui/menu/PauseEntry.h"
#include "update/UpdateCenter.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The panel's own texts and state, beside the two reminder cards. The header's line is kept and
// announced only when it changes; the fixed texts only when the language does.
class MenuPanelStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UpdateCenter* updates READ updates WRITE setUpdates NOTIFY updatesChanged)
    Q_PROPERTY(RestHistory* history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY headerChanged)
    // Today's rests in one line; empty while there are none.
    Q_PROPERTY(QString todayLine READ todayLine NOTIFY headerChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY headerChanged)
    Q_PROPERTY(QString productName READ productName NOTIFY textsChanged)
    Q_PROPERTY(QString pauseTitle READ pauseTitle NOTIFY textsChanged)
    Q_PROPERTY(QString resumeTitle READ resumeTitle NOTIFY textsChanged)
    Q_PROPERTY(QList<PauseEntry> pauseEntries READ pauseEntries NOTIFY textsChanged)
    Q_PROPERTY(QString settingsTitle READ settingsTitle NOTIFY textsChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)
    Q_PROPERTY(QString hintTooltip READ hintTooltip NOTIFY textsChanged)
    Q_PROPERTY(QString quitTitle READ quitTitle NOTIFY textsChanged)
    Q_PROPERTY(QString releaseEntry READ releaseEntry NOTIFY textsChanged)
    Q_PROPERTY(bool withNoTrayNote READ withNoTrayNote WRITE setWithNoTrayNote NOTIFY
                   withNoTrayNoteChanged)
    Q_PROPERTY(QString noTrayNote READ noTrayNote NOTIFY textsChanged)

public:
    explicit MenuPanelStatus(QObject* parent = nullptr);

    UpdateCenter* updates() const { return m_updates.get(); }
    void setUpdates(UpdateCenter* updates);
    RestHistory* history() const { return m_history.get(); }
    void setHistory(RestHistory* history);

    QString headerSubtitle() const { return m_header.subtitle; }
    QString todayLine() const { return m_header.todayLine; }
    bool paused() const { return m_header.paused; }
    QString productName() const { return m_texts.productName; }
    QString pauseTitle() const { return m_texts.pauseTitle; }
    QString resumeTitle() const { return m_texts.resumeTitle; }
    // In the menu's order.
    QList<PauseEntry> pauseEntries() const { return m_texts.pauseEntries; }
    QString settingsTitle() const { return m_texts.settingsTitle; }
    QString hint() const { return m_texts.hint; }
    QString hintTooltip() const { return m_texts.hintTooltip; }
    QString quitTitle() const { return m_texts.quitTitle; }
    // The entry for a newer version; empty unless the update check found one.
    QString releaseEntry() const { return m_texts.releaseEntry; }
    Q_INVOKABLE void openRelease() const;
    bool withNoTrayNote() const { return m_withNoTrayNote; }
    void setWithNoTrayNote(bool on);
    // How to get a tray on this desktop; empty unless the panel shows the note.
    QString noTrayNote() const { return m_texts.noTrayNote; }

signals:
    void updatesChanged();
    void historyChanged();
    void withNoTrayNoteChanged();
    void headerChanged();
    void textsChanged();

protected:
    void recompute() override;

private:
    struct Header {
        QString subtitle;
        QString todayLine;
        bool paused = false;
        bool operator==(const Header&) const = default;
    };
    struct Texts {
        QString productName, pauseTitle, resumeTitle, settingsTitle, hint, hintTooltip, quitTitle,
            releaseEntry, noTrayNote;
        QList<PauseEntry> pauseEntries;
        // Compares member by member, pauseEntries included, so a field added here takes part
        // without further code.
        bool operator==(const Texts&) const = default;
    };

    Followed<UpdateCenter> m_updates;
    Followed<RestHistory> m_history;
    // Today's counts, read again when a rest closes or the day turns, not on every tick.
    HistoryDay m_today;
    bool m_todayStale = true;
    bool m_withNoTrayNote = false;
    Header m_header;
    Texts m_texts;
};
