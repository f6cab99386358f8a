#pragma once

#include "ui/common/ModelStatus.h"
#include "ui/settings/SettingsTab.h"

#include <QList>

// The settings window's own state: the selected tab and the identity of the about page, which
// starts afresh on every visit of its tab and on every change of language.
class SettingsViewStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(int aboutEntry READ aboutEntry NOTIFY aboutEntryChanged)
    Q_PROPERTY(QList<SettingsTab> tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int remindersTab READ remindersTab CONSTANT)
    Q_PROPERTY(int backgroundTab READ backgroundTab CONSTANT)
    Q_PROPERTY(int historyTab READ historyTab CONSTANT)
    Q_PROPERTY(int aboutTab READ aboutTab CONSTANT)

public:
    enum class Tab { reminders, background, history, about };

    explicit SettingsViewStatus(QObject* parent = nullptr);

    int tab() const { return int(m_tab); }
    void setTab(int tab);
    int aboutEntry() const { return m_aboutEntry; }
    // In the tab bar's order.
    QList<SettingsTab> tabs() const;

    static int remindersTab() { return int(Tab::reminders); }
    static int backgroundTab() { return int(Tab::background); }
    static int historyTab() { return int(Tab::history); }
    static int aboutTab() { return int(Tab::about); }

signals:
    void tabChanged();
    void aboutEntryChanged();

protected:
    void attach(AppModel& model) override;

private:
    void renewAbout();

    Tab m_tab = Tab::reminders;
    int m_aboutEntry = 0;
};
