/*
 * Makes video clips for tests by running ffmpeg on a generated test picture, and a stub MP4 with a
 * header but no media. A clip is encoded under a temporary name and renamed once complete, so a
 * broken run leaves nothing under the final name.
 */
#include "TestClips.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

bool TestClips::make(const QString& path, const Clip& clip)
{
    // Only the path decides whether a clip is reused, not its settings, so different clips need
    // different paths. A missing file has size 0.
    if (QFileInfo(path).size() > 0)
        return true;
    QString source = QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4")
                         .arg(clip.width)
                         .arg(clip.height)
                         .arg(clip.fps)
                         .arg(clip.seconds);
    // Noise that changes from frame to frame compresses badly, and the zero quantizer below
    // preserves it, so the file grows large.
    if (clip.large)
        source += QLatin1String(",noise=alls=60:allf=t");
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"),        QStringLiteral("-y"),
                     QStringLiteral("-f"),           QStringLiteral("lavfi"),
                     QStringLiteral("-i"),           source};
    if (clip.hevc)
        args << QStringLiteral("-c:v") << QStringLiteral("libx265") << QStringLiteral("-tag:v")
             << QStringLiteral("hvc1") << QStringLiteral("-x265-params")
             << QStringLiteral("log-level=error");
    else
        args << QStringLiteral("-c:v") << QStringLiteral("libx264");
    args << QStringLiteral("-preset") << QStringLiteral("ultrafast");
    if (clip.large)
        args << QStringLiteral("-qp") << QStringLiteral("0");
    // The .making suffix tells ffmpeg nothing about the container, so -f mov has to name it.
    args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-movflags")
         << QStringLiteral("+faststart") << QStringLiteral("-f") << QStringLiteral("mov")
         << path + QLatin1String(".making");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(300'000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0)
        return false;
    return QFile::rename(path + QLatin1String(".making"), path);
}

bool TestClips::writeMp4Header(const QString& path)
{
    QFile file(path);
    // The length is given because the bytes contain zeros: 4 + 8 + 4 + 8 = 24, the 0x18 the box
    // states. The literal is split after \x18 so that the f of ftyp is not read as another hex
    // digit.
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray("\0\0\0\x18"
                                                                    "ftypisom\0\0\x02\0isomiso2",
                                                                    24) +
                                                         QByteArray(1000, '\0')) == 1024;
}
