// Runs the built etiket-render over small label files, as a user or a script would.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

const QStringList kKeys{u"firma_adi"_s,    u"urun_adi"_s, u"barkod"_s,   u"fiyat"_s,
                        u"birim_fiyat"_s,  u"birim"_s,    u"kdv_text"_s, u"mensei"_s,
                        u"fiyat_tarihi"_s, u"kopya"_s};

QString renderTool() {
    return qEnvironmentVariable("ETIKET_BIN_DIR") + u"/etiket-render"_s;
}

} // namespace

class EtiketRenderFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printsFieldsInOrder();
    void decimalSeparatorFollowsLocale_data();
    void decimalSeparatorFollowsLocale();
    void readErrorPrintsPartialFields();
    void decodingErrorPrintsDefaults();
    void malformedFileGivesDefaults();
    void controlCharactersAndLoneSurrogatesStayValidJson();
    void defaultFileBesideTheExecutable();
    void missingFile_data();
    void missingFile();
    void usageErrors_data();
    void usageErrors();
    void help();

private:
    Run run(const QStringList& arguments, const QString& program = renderTool(),
            const QString& locale = u"en_US.UTF-8"_s);
    QString writeFile(const QByteArray& bytes);
    static QJsonObject parseOutput(const Run& result);

    QTemporaryDir m_dir;
    int m_fileCount = 0;
};

void EtiketRenderFieldsTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(renderTool()), qPrintable(renderTool()));
}

Run EtiketRenderFieldsTest::run(const QStringList& arguments, const QString& program,
                                const QString& locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, locale);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString EtiketRenderFieldsTest::writeFile(const QByteArray& bytes) {
    const QString path = m_dir.filePath(u"label%1.json"_s.arg(++m_fileCount));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// One JSON object with exactly the ten keys, in their order.
QJsonObject EtiketRenderFieldsTest::parseOutput(const Run& result) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("output is no JSON object: %s", result.out.constData());
        return {};
    }
    qsizetype previous = -1;
    for (const QString& key : kKeys) {
        const qsizetype at = result.out.indexOf('"' + key.toUtf8() + "\":");
        if (at <= previous) {
            qWarning("key %s missing or out of order", qPrintable(key));
            return {};
        }
        previous = at;
    }
    const QJsonObject object = document.object();
    return object.size() == kKeys.size() ? object : QJsonObject();
}

void EtiketRenderFieldsTest::printsFieldsInOrder() {
    const Run result =
        run({u"fields"_s, u"--data"_s,
             writeFile(R"({"kopya":"  4","mensei":"Yerli","urun_adi":"Ülker Çikolatalı Gofret",)"
                       R"("firma_adi":null,"barkod":8690000000001,"kdv_text":{"a":[1]}})")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    const QJsonObject fields = parseOutput(result);
    QCOMPARE(fields.value(u"firma_adi").toString(), u"null"_s);
    QCOMPARE(fields.value(u"urun_adi").toString(), u"Ülker Çikolatalı Gofret"_s);
    QCOMPARE(fields.value(u"barkod").toString(), u"8690000000001"_s);
    QCOMPARE(fields.value(u"kdv_text").toString(), uR"({"a":[1]})"_s);
    QCOMPARE(fields.value(u"mensei").toString(), u"Yerli"_s);
    QCOMPARE(fields.value(u"fiyat").toString(), QString());
    QVERIFY(fields.value(u"kopya").isDouble());
    QCOMPARE(fields.value(u"kopya").toInt(), 4);
}

void EtiketRenderFieldsTest::decimalSeparatorFollowsLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("birim");

    QTest::newRow("Turkish") << u"tr_TR.UTF-8"_s << u"12,5"_s << u"1,5E-5"_s;
    QTest::newRow("English") << u"en_US.UTF-8"_s << u"12.5"_s << u"1.5E-5"_s;
}

void EtiketRenderFieldsTest::decimalSeparatorFollowsLocale() {
    QFETCH(QString, locale);
    const Run result = run(
        {u"fields"_s, u"--data"_s, writeFile(R"({"fiyat":12.50,"birim":1.5e-5,"mensei":"12.50"})")},
        renderTool(), locale);
    QCOMPARE(result.exitCode, 0);
    const QJsonObject fields = parseOutput(result);
    QTEST(fields.value(u"fiyat").toString(), "fiyat");
    QTEST(fields.value(u"birim").toString(), "birim");
    QCOMPARE(fields.value(u"mensei").toString(), u"12.50"_s);
}

void EtiketRenderFieldsTest::readErrorPrintsPartialFields() {
    const Run result = run({u"fields"_s, u"--data"_s,
                            writeFile(R"({"firma_adi":"F","urun_adi":"U",)"
                                      R"("barkod":12345678901234567890,"fiyat":"1","kopya":3})")});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, u"'12345678901234567890' is not a valid integer value\n"_s);
    const QJsonObject fields = parseOutput(result);
    QCOMPARE(fields.value(u"firma_adi").toString(), u"F"_s);
    QCOMPARE(fields.value(u"urun_adi").toString(), u"U"_s);
    QCOMPARE(fields.value(u"barkod").toString(), QString());
    QCOMPARE(fields.value(u"fiyat").toString(), QString());
    QCOMPARE(fields.value(u"kopya").toInt(), 1);
}

void EtiketRenderFieldsTest::decodingErrorPrintsDefaults() {
    const Run result = run({u"fields"_s, u"--data=%1"_s.arg(writeFile("{\"urun_adi\":\"\xC7"
                                                                      "ay\"}"))});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err,
             u"No mapping for the Unicode character exists in the target multi-byte code page\n"_s);
    const QJsonObject fields = parseOutput(result);
    QCOMPARE(fields.value(u"urun_adi").toString(), QString());
    QCOMPARE(fields.value(u"kopya").toInt(), 1);
}

void EtiketRenderFieldsTest::malformedFileGivesDefaults() {
    const Run result = run({u"fields"_s, u"--data"_s, writeFile(R"({"birim":"KG","kopya":3} x)")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    const QJsonObject fields = parseOutput(result);
    QCOMPARE(fields.value(u"birim").toString(), QString());
    QCOMPARE(fields.value(u"kopya").toInt(), 1);
}

void EtiketRenderFieldsTest::controlCharactersAndLoneSurrogatesStayValidJson() {
    const Run result = run({u"fields"_s, u"--data"_s,
                            writeFile("{\"urun_adi\":\"a\x01\tb\nc\",\"mensei\":\"x\\uD800y\","
                                      "\"birim\":\"\\\"\\\\\"}")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(R"("x\ud800y")"), result.out.constData());
    const QJsonObject fields = parseOutput(result);
    QCOMPARE(fields.value(u"urun_adi").toString(), u"a\u0001\tb\r\nc"_s);
    QCOMPARE(fields.value(u"birim").toString(), uR"("\)"_s);
}

// The default file is found through the executable's own folder, not the working directory.
void EtiketRenderFieldsTest::defaultFileBesideTheExecutable() {
    const QString folder = m_dir.filePath(u"POS/Etiket"_s);
    QVERIFY(QDir().mkpath(folder + u"/temp"_s));
    const QString copy = folder + u"/etiket-render"_s;
    QVERIFY(QFile::copy(renderTool(), copy));
    QFile label(folder + u"/temp/etiket.json"_s);
    QVERIFY(label.open(QIODevice::WriteOnly));
    label.write(R"({"urun_adi":"beside","kopya":2})");
    label.close();
    // A decoy in the working directory's temp/ must not be read.
    QVERIFY(QDir().mkpath(m_dir.filePath(u"temp"_s)));
    QFile decoy(m_dir.filePath(u"temp/etiket.json"_s));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write(R"({"urun_adi":"decoy"})");
    decoy.close();

    const Run result = run({u"fields"_s}, copy);
    QCOMPARE(result.exitCode, 0);
    const QJsonObject fields = parseOutput(result);
    QCOMPARE(fields.value(u"urun_adi").toString(), u"beside"_s);
    QCOMPARE(fields.value(u"kopya").toInt(), 2);

    QVERIFY(QFile::remove(label.fileName()));
    const Run missing = run({u"fields"_s}, copy);
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.out, QByteArray());
    QVERIFY2(missing.err.startsWith(u"etiket.json bulunamadı!\n"_s), qPrintable(missing.err));
}

void EtiketRenderFieldsTest::missingFile_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("no such file") << m_dir.filePath(u"yok.json"_s);
    QTest::newRow("a folder") << m_dir.path();
}

void EtiketRenderFieldsTest::missingFile() {
    QFETCH(QString, path);
    const Run result = run({u"fields"_s, u"--data"_s, path});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(result.err.startsWith(u"etiket.json bulunamadı!\n"_s), qPrintable(result.err));
}

void EtiketRenderFieldsTest::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{u"bogus"_s};
    QTest::newRow("data without file") << QStringList{u"fields"_s, u"--data"_s};
    QTest::newRow("unknown option") << QStringList{u"fields"_s, u"--verbose"_s};
    QTest::newRow("extra argument") << QStringList{u"fields"_s, u"etiket.json"_s};
    // Qt's own options are ours to judge: Qt never takes them (nor aborts on them).
    QTest::newRow("-platform as command") << QStringList{u"-platform"_s, u"urun"_s};
    QTest::newRow("render -platform") << QStringList{u"render"_s, u"-platform"_s, u"urun"_s};
    QTest::newRow("print -platform") << QStringList{u"print"_s, u"-platform"_s, u"xcb"_s};
}

void EtiketRenderFieldsTest::usageErrors() {
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(result.err.contains(u"Usage: etiket-render"_s), qPrintable(result.err));
}

void EtiketRenderFieldsTest::help() {
    const Run result = run({u"--help"_s});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.contains("fields [--data FILE]"));
}

QTEST_GUILESS_MAIN(EtiketRenderFieldsTest)
#include "tst_etiket_render_fields.moc"
