/*
 * Exposes the about page's texts as read-only properties; the inherited changed signal makes a
 * bound view read them again after the language or the model changes.
 */
#pragma once

#include "ui/common/ModelStatus.h"

#include <QStringList>

// The texts of the about page in the effective language.
class AboutPageStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool chinese READ chinese NOTIFY changed)
    Q_PROPERTY(QString productName READ productName NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(QString tagline READ tagline NOTIFY changed)
    Q_PROPERTY(QStringList paragraphs READ paragraphs NOTIFY changed)
    Q_PROPERTY(QString rightsLine READ rightsLine NOTIFY changed)

public:
    explicit AboutPageStatus(QObject* parent = nullptr);

    using ModelStatus::chinese;
    // Reads as the English name while no model is set, because chinese() is false then.
    QString productName() const;
    QString versionLine() const;
    QString tagline() const;
    QStringList paragraphs() const;
    QString rightsLine() const;
};
