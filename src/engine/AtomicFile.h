#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's contents in one step: the bytes go to a new file of a fresh name beside the
// target, are flushed to the disk and renamed over it, so a reader sees the old file or the new
// one, never a part. The new file is created exclusively, so nothing is ever written through a
// link or into a file someone put in the way; a link at the path itself is written through, and
// its target replaced in the target's own folder.
class AtomicFile {
public:
    static bool replace(const QString& path, const QByteArray& bytes);

    // Creates "<stem>.<random><suffix>" for writing, never opening a file or link already there;
    // the descriptor, or -1, and the name made.
    static int createFresh(const QString& stem, QLatin1String suffix, QString& name);

    // The file the path ends at after following links; the path itself when it is none.
    static QString resolvedTarget(const QString& path);
};
