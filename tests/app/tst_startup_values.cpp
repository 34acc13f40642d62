// Runs a copy of the probe from a folder of its own, started in another working directory,
// and checks the four start-up values it reports.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct StartupValues {
    QString path;
    QString etiketPath;
    QString etiketOku;
    QString GIslem;
};

} // namespace

class StartupValuesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void foldersFollowTheExecutable();
    void mode_data();
    void mode();

private:
    StartupValues runProbe(const QStringList& arguments);

    QTemporaryDir m_root;
    QString m_programFolder;
    QString m_probe;
    QString m_elsewhere;
};

void StartupValuesTest::initTestCase() {
    QVERIFY(m_root.isValid());
    const QString root = QDir(m_root.path()).canonicalPath();
    m_programFolder = root + u"/POS/Kasa Şube/Etiket/"_s;
    m_elsewhere = root + u"/elsewhere"_s;
    QVERIFY(QDir().mkpath(m_programFolder));
    QVERIFY(QDir().mkpath(m_elsewhere));
    m_probe = m_programFolder + u"etiket"_s;
    QVERIFY(QFile::copy(QStringLiteral(STARTUP_PROBE_PATH), m_probe));
}

StartupValues StartupValuesTest::runProbe(const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(m_elsewhere);
    process.start(m_probe, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("probe failed: %s", qPrintable(process.errorString()));
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    if (lines.size() != 5)
        qFatal("probe printed %d lines", int(lines.size()));
    return {lines[0], lines[1], lines[2], lines[3]};
}

void StartupValuesTest::foldersFollowTheExecutable() {
    const StartupValues values = runProbe({u"dikeyetiket"_s});
    QCOMPARE(values.path, m_programFolder);
    QCOMPARE(values.etiketPath, m_programFolder + u"Rapor/etiket/"_s);
    QCOMPARE(values.etiketOku, m_programFolder + u"temp/"_s);
}

void StartupValuesTest::mode_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mode");

    QTest::newRow("no argument") << QStringList{} << "";
    QTest::newRow("DIKEYETIKET") << QStringList{"DIKEYETIKET"} << "dikeyetiket";
    QTest::newRow("Urun") << QStringList{"Urun"} << "urun";
    QTest::newRow("two arguments") << QStringList{"urun", "dikeyetiket"} << "urun";
    QTest::newRow("blank inside") << QStringList{"dikey etiket"} << "dikey etiket";
    QTest::newRow("dotted capital I")
        << QStringList{u"D\u0130KEYET\u0130KET"_s} << u"d\u0130keyet\u0130ket"_s;
    QTest::newRow("empty argument") << QStringList{"", "urun"} << "";
    QTest::newRow("option-like argument") << QStringList{"-style", "URUN"} << "-style";
}

void StartupValuesTest::mode() {
    QFETCH(QStringList, arguments);
    QTEST(runProbe(arguments).GIslem, "mode");
}

QTEST_GUILESS_MAIN(StartupValuesTest)
#include "tst_startup_values.moc"
