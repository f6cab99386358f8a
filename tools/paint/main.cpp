// Paints the four rest backgrounds and, on request, previews of the rest overlay over them.
#include "Paintings.h"
#include "Preview.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// Returns false when the file cannot be opened or encoded, which main() turns into a message and a
// failing exit code.
bool saveJpeg(const QImage& image, const QString& path, int quality)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(true);
    return writer.write(image);
}

} // namespace

// Paints the selected pictures one after another, saves each as a JPEG and, if a preview folder
// was given, derives the overlay previews from the saved file.
int main(int argc, char** argv)
{
    // A batch tool: it never opens a window, but text in the previews needs a platform's fonts.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the environment variable
    // has to be set before it.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints Kovani's rest backgrounds."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("Where the JPEG files go."));
    const QCommandLineOption previewOption(
        QStringLiteral("preview"), QStringLiteral("Also save overlay previews into <folder>."),
        QStringLiteral("folder"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Paint only the painting <name>."),
                                        QStringLiteral("name"));
    const QCommandLineOption qualityOption(QStringLiteral("quality"),
                                           QStringLiteral("JPEG quality, 1-100 (default 92)."),
                                           QStringLiteral("quality"), QStringLiteral("92"));
    parser.addOptions({previewOption, onlyOption, qualityOption});
    // Handles --help and unknown options by ending the program itself, so the code below sees only
    // options that parsed.
    parser.process(app);
    // showHelp() exits with code 1 and does not return; past this point there is exactly one
    // positional argument for constFirst().
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);

    const QDir out(parser.positionalArguments().constFirst());
    const QString previews = parser.value(previewOption);
    // mkpath(".") creates the output folder itself along with missing parents, and also succeeds
    // if it already exists. An empty preview path means no previews, so no folder is made for it.
    if (!out.mkpath(QStringLiteral(".")) || (!previews.isEmpty() && !QDir().mkpath(previews))) {
        std::fprintf(stderr, "cannot create the output folders\n");
        return 1;
    }
    bool ok = true;
    for (const Painting& painting : paintings()) {
        if (parser.isSet(onlyOption) && parser.value(onlyOption) != painting.name)
            continue;
        const QImage image = painting.paint();
        const QString path = out.filePath(painting.name + QStringLiteral(".jpg"));
        if (!saveJpeg(image, path, parser.value(qualityOption).toInt())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
            // One unwritable file does not stop the other paintings, but its previews are skipped
            // because they are read from that file.
            continue;
        }
        std::printf("%s: %lld bytes\n", qPrintable(path),
                    static_cast<long long>(QFileInfo(path).size()));
        if (previews.isEmpty())
            continue;
        for (const QSize screen : {QSize(1920, 1080), QSize(2560, 1440)}) {
            // Loads the JPEG back from disk rather than using the image in memory, so the preview
            // and its contrast figures include the effects of compression at the chosen quality.
            const OverlayPreview preview = previewOverlay(QImage(path), screen);
            // Gives names such as folder/name-1920.png, where the screen width keeps the two sizes
            // apart.
            const QString name =
                QStringLiteral("%1/%2-%3.png").arg(previews, painting.name).arg(screen.width());
            preview.image.save(name);
            std::printf("  %s: %s\n", qPrintable(name), qPrintable(preview.contrast));
        }
    }
    return ok ? 0 : 1;
}
