#include "versioned_template.h"

#include "report/io/template_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A template is never lost: a process saving it is killed at random moments, and after each
// kill the template is a complete version and its .bak a complete earlier one.
class TemplateKillTest : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLoseNothing() {
        constexpr int kKills = 200;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("Etiket.fr3"));
        const QString backup = file + QStringLiteral(".bak");
        QVERIFY(report::saveTemplate(versionedDefinition(1), file).ok);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(report::saveTemplate(versionedDefinition(2), file).ok);
        // Kills land up to three saves into the child's work, whatever a save costs in this
        // build and on this machine: most kills interrupt a save or follow a finished one.
        const int maxDelayMs = int(std::max<qint64>(3 * clock.elapsed(), 10));

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        int lastVersion = 2;
        int progressed = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess saver;
            saver.start(QStringLiteral(ETIKET_TEMPLATE_SAVER), {file});
            QVERIFY2(saver.waitForReadyRead(), qPrintable(saver.readAllStandardError()));
            QThread::msleep(random.bounded(maxDelayMs));
            ::kill(pid_t(saver.processId()), SIGKILL);
            QVERIFY(saver.waitForFinished());
            QVERIFY2(saver.exitStatus() == QProcess::CrashExit,
                     saver.readAllStandardError().constData());

            const QString where = QStringLiteral("kill %1 (seed %2)").arg(kill).arg(seed);
            const std::optional<int> version = versionOf(contentsOf(file));
            const std::optional<int> backupVersion = versionOf(contentsOf(backup));
            QVERIFY2(version && *version >= lastVersion,
                     qPrintable(where + QStringLiteral(": the template is damaged or older")));
            QVERIFY2(backupVersion && *backupVersion <= *version,
                     qPrintable(where + QStringLiteral(": the backup is damaged or newer")));
            progressed += *version > lastVersion ? 1 : 0;
            lastVersion = *version;
        }
        // The kills landed during saves, not only before the first one.
        QVERIFY2(progressed > kKills / 4, qPrintable(QString::number(progressed)));
    }
};

QTEST_GUILESS_MAIN(TemplateKillTest)
#include "tst_template_kill.moc"
