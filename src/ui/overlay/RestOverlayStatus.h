#pragma once

#include "ui/common/KindStatus.h"
#include "ui/common/ModelStatus.h"

#include <QtQml/qqmlregistration.h>

class Backgrounds;

// What one rest window shows besides the two reminders' own status: which layout, the shared
// ring of the combined layout, the background to draw, and the keyboard's two actions. The
// values are kept and announced only when they change.
class RestOverlayStatus : public ModelStatus {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The overlay windows make their status.")
    Q_PROPERTY(QString brand READ brand NOTIFY layoutChanged)
    Q_PROPERTY(int restingCount READ restingCount NOTIFY layoutChanged)
    Q_PROPERTY(KindStatus::Kind firstKind READ firstKind NOTIFY layoutChanged)
    Q_PROPERTY(KindStatus::Kind clockKind READ clockKind NOTIFY layoutChanged)
    Q_PROPERTY(bool returnFinishes READ returnFinishes NOTIFY layoutChanged)
    Q_PROPERTY(QString clockLabel READ clockLabel NOTIFY clockLabelChanged)
    Q_PROPERTY(Fill fillKind READ fillKind NOTIFY backgroundChanged)
    Q_PROPERTY(QString fillPicture READ fillPicture NOTIFY backgroundChanged)
    Q_PROPERTY(QString fillAerial READ fillAerial NOTIFY backgroundChanged)
    Q_PROPERTY(QString fillVideo READ fillVideo NOTIFY backgroundChanged)

public:
    // What the background shows: a painting or a picture file, an aerial video, a video file, or
    // black for nothing.
    enum class Fill { Black, Painting, File, Aerial, Video };
    Q_ENUM(Fill)

    // The backgrounds outlive the status.
    explicit RestOverlayStatus(Backgrounds& backgrounds, QObject* parent = nullptr);

    QString brand() const { return m_layout.brand; }
    int restingCount() const { return m_layout.restingCount; }
    KindStatus::Kind firstKind() const { return m_layout.firstKind; }
    KindStatus::Kind clockKind() const { return m_layout.clockKind; }
    // Return finishes only when exactly one kind rests and it may be ended now.
    bool returnFinishes() const { return m_layout.returnFinishes; }
    // The spoken label of the ring: every resting kind and the time the ring shows.
    QString clockLabel() const { return m_clockLabel; }
    // A painting or a file has a picture to draw, an aerial or a video file a video.
    Fill fillKind() const { return m_background.kind; }
    // What the wallpaper image provider draws: the picture, or the shade alone over a video or
    // the black base.
    QString fillPicture() const { return m_background.picture; }
    QString fillAerial() const { return m_background.aerial; }
    QString fillVideo() const { return m_background.video; }

    // Return: the single resting kind's finish button.
    Q_INVOKABLE void pressReturn();
    // Escape: every resting kind postponed by 5 minutes, each under its own limit. When none
    // may be postponed, escapeRefused tells the windows to show it.
    Q_INVOKABLE void pressEscape();

signals:
    void layoutChanged();
    void clockLabelChanged();
    void backgroundChanged();
    void escapeRefused();

protected:
    void attach(AppModel& model) override;
    void recompute() override;

private:
    struct Layout {
        QString brand;
        int restingCount = 0;
        KindStatus::Kind firstKind = KindStatus::Kind::Eyes;
        KindStatus::Kind clockKind = KindStatus::Kind::Eyes;
        bool returnFinishes = false;
        bool operator==(const Layout&) const = default;
    };
    struct Background {
        Fill kind = Fill::Black;
        QString picture = QStringLiteral("shade");
        QString aerial;
        QString video;
        bool operator==(const Background&) const = default;
    };

    void resolveBackground();

    Backgrounds& m_backgrounds;
    Layout m_layout;
    QString m_clockLabel;
    Background m_background;
    QString m_resolvedKey;
    int m_resolvedRevision = -1;
};
