/*
 * Offers QML the texts, option lists and current choices of these sections as properties that
 * share one change signal. Language and theme are written through their index properties, the skin
 * through a method. The class has no fields of its own: what is read comes from the model or is
 * fixed text.
 */
#pragma once

#include "ui/common/ModelStatus.h"
#include "ui/settings/SkinSwatch.h"

#include <QList>
#include <QStringList>

// The first two sections of the reminder page: language, theme and skin, and the explanation
// of what the application does.
class GeneralSectionStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString languageTitle READ languageTitle NOTIFY changed)
    Q_PROPERTY(QStringList languageOptions READ languageOptions NOTIFY changed)
    Q_PROPERTY(int languageIndex READ languageIndex WRITE setLanguageIndex NOTIFY changed)
    Q_PROPERTY(QString themeTitle READ themeTitle NOTIFY changed)
    Q_PROPERTY(QStringList themeOptions READ themeOptions NOTIFY changed)
    Q_PROPERTY(int themeIndex READ themeIndex WRITE setThemeIndex NOTIFY changed)
    Q_PROPERTY(QString skinTitle READ skinTitle NOTIFY changed)
    Q_PROPERTY(QList<SkinSwatch> skins READ skins NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)

public:
    explicit GeneralSectionStatus(QObject* parent = nullptr);

    QString languageTitle() const;
    QStringList languageOptions() const;
    // Position in languageOptions(), or 0 without a model.
    int languageIndex() const;
    void setLanguageIndex(int index);

    QString themeTitle() const;
    QStringList themeOptions() const;
    int themeIndex() const;
    // An index outside the options leaves the theme as it was.
    void setThemeIndex(int index);

    QString skinTitle() const;
    // In the swatches' order.
    QList<SkinSwatch> skins() const;
    // Takes a position in skins().
    Q_INVOKABLE void chooseSkin(int index);

    // Empty without a model.
    QString explanation() const;
};
