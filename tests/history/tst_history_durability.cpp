#include "history/HistoryDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

// The record through crashes: a writer process is killed at any moment between or inside its
// writes, over and over; every time the file opens as it is and holds every rest the writer
// had reported committed.
class HistoryDurabilityTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLosesNothing();
};

namespace {

constexpr int cycles = 40;

// The writer: opens and closes one rest after another from the given number on, and prints
// each number once its closing is committed.
int write(const QString& path, int first)
{
    HistoryDatabase db(path);
    if (!db.available())
        return 2;
    for (int n = first;; ++n) {
        const ReminderKind kind = n % 3 ? ReminderKind::eyes : ReminderKind::stand;
        if (!db.open(kind, n, 20, false) ||
            !db.close(kind, n + 0.5, 19.5, n % 2 ? RestEnding::completed : RestEnding::reset, 0))
            return 3;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

} // namespace

void HistoryDurabilityTest::killedWriterLosesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    QSet<int> committed;
    int next = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--write"), path, QString::number(next)});
        QVERIFY(writer.waitForStarted());
        // Killed after a random number of commits, wherever the writer is in the next one.
        const int wanted = QRandomGenerator::global()->bounded(1, 40);
        int seen = 0;
        while (seen < wanted) {
            if (!writer.canReadLine())
                QVERIFY2(writer.waitForReadyRead(30000), "the writer stopped reporting");
            while (writer.canReadLine()) {
                committed.insert(writer.readLine().trimmed().toInt());
                ++seen;
            }
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                committed.insert(line.toInt());
        }

        HistoryDatabase db(path);
        QVERIFY(db.available());
        QVERIFY2(db.setAside().isEmpty(), "the file was found damaged");
        QSet<int> kept;
        for (const RestRecord& record : db.records(0, 1e12))
            kept.insert(int(record.opened));
        QVERIFY2(kept.contains(committed),
                 qPrintable(QStringLiteral("cycle %1: %2 of %3 committed rests kept")
                                .arg(cycle)
                                .arg((kept & committed).size())
                                .arg(committed.size())));
        next = *std::max_element(kept.begin(), kept.end()) + 1;
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--write"))
        return write(arguments[2], arguments[3].toInt());
    HistoryDurabilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history_durability.moc"
