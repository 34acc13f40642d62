// Runs the built etiket-render render over the demo templates and small files of its own, as an
// integrator would, and checks the files it writes with poppler's tools.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int exitCode = -1;
    QStringList outLines;
    QString err;
};

QString renderTool() {
    return qEnvironmentVariable("ETIKET_BIN_DIR") + u"/etiket-render"_s;
}

QString demoTemplate(const QString& name) {
    return qEnvironmentVariable("ETIKET_SOURCE_DIR") + u"/demo/Rapor/etiket/"_s + name;
}

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A template whose barcode is always EAN-13, so a barcode of another length cannot be encoded.
const QByteArray kFixedEan13 = R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="1" ScriptLanguage="PascalScript">
 <DataSets><Item DataSet="barkodUserDataSet" DataSetName="DataEtiket"/></DataSets>
 <ReportPage Name="Page1" PaperWidth="60" PaperHeight="30" PaperSize="256" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
  <BarCode Name="BarCode1" Left="10" Top="10" Width="150" Height="60" DataSet="barkodUserDataSet" DataSetName="DataEtiket" DataField="barkod" BarType="bcCodeEAN13"/>
 </ReportPage>
</Report>
)";

// A Code 128 whose bars start 20 mm from the right edge of a 60 mm label: half of it is off.
const QByteArray kHalfOffPage = R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="1" ScriptLanguage="PascalScript">
 <ReportPage Name="Page1" PaperWidth="60" PaperHeight="30" PaperSize="256" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
  <BarCode Name="KenardakiBarkod" Left="151.18" Top="10" Width="150" Height="60" Text="ETIKET 2024" BarType="bcCode128B" Zoom="2"/>
 </ReportPage>
</Report>
)";

QByteArray documentedDialogExample() {
    QFile doc(qEnvironmentVariable("ETIKET_SOURCE_DIR") + u"/docs/template-format.md"_s);
    if (!doc.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = doc.readAll();
    const qsizetype start = text.indexOf("```xml\n", text.indexOf("\n## Dialog pages\n"));
    const qsizetype end = text.indexOf("```", start + 7);
    return start < 0 ? QByteArray() : text.mid(start + 7, end - start - 7);
}

} // namespace

class EtiketRenderRenderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFile::exists(renderTool()), qPrintable(renderTool()));
    }

    void pdfHasAPagePerCopyOfTheTemplatesSize_data() {
        QTest::addColumn<QString>("templatePath");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("pageSize");
        // The template's paper exactly: 50 x 70 mm is 141.732 x 198.425 pt.
        QTest::newRow("vertical shelf label")
            << demoTemplate(u"RafDikeyBarkod.fr3"_s) << 3 << 3 << u"141.732 x 198.425 pts"_s;
        QTest::newRow("product label")
            << demoTemplate(u"UrunBarkod.fr3"_s) << 2 << 2 << u"141.732 x 85.039 pts"_s;
        QTest::newRow("built-in label, one page whatever the count")
            << u":builtin"_s << 3 << 1 << u"254.835 x 85.039 pts"_s;
    }

    void pdfHasAPagePerCopyOfTheTemplatesSize() {
        QFETCH(QString, templatePath);
        QFETCH(int, copies);
        QFETCH(int, pages);
        QFETCH(QString, pageSize);
        const QString data = writeLabel(copies, u"8690504012344"_s);
        const QString pdf = m_dir.filePath(u"out-%1.pdf"_s.arg(++m_count));
        const Run result = run({u"render"_s, templatePath, u"--data"_s, data, u"--out"_s, pdf});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.outLines, QStringList{QDir::toNativeSeparators(pdf)});
        QCOMPARE(result.err, QString());
        const QString info = toolOutput(u"pdfinfo"_s, {pdf});
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_s.arg(pages))),
                 qPrintable(info));
        QVERIFY2(info.contains(pageSize), qPrintable(info));
        // Text stays text: a reader finds the product name.
        QVERIFY(toolOutput(u"pdftotext"_s, {pdf, u"-"_s}).contains(u"Çikolatalı"_s));
    }

    void pngFilesPerPage() {
        const QString data = writeLabel(2, u"8690504012344"_s);
        const QString png = m_dir.filePath(u"raf.png"_s);
        const Run many = run({u"render"_s, demoTemplate(u"RafYatayBarkod.fr3"_s), u"--data"_s, data,
                              u"--out"_s, png, u"--dpi"_s, u"200"_s});
        QCOMPARE(many.exitCode, 0);
        const QStringList expected{QDir::toNativeSeparators(m_dir.filePath(u"raf-1.png"_s)),
                                   QDir::toNativeSeparators(m_dir.filePath(u"raf-2.png"_s))};
        QCOMPARE(many.outLines, expected);
        // 100 x 40 mm at 200 dpi.
        const QImage first(m_dir.filePath(u"raf-1.png"_s));
        QCOMPARE(first.width(), qRound(100 / 25.4 * 200));
        QCOMPARE(first.height(), qRound(40 / 25.4 * 200));

        const QString single = m_dir.filePath(u"tek.png"_s);
        const Run one = run({u"render"_s, u":builtin"_s, u"--data"_s, data, u"--out"_s, single});
        QCOMPARE(one.exitCode, 0);
        QCOMPARE(one.outLines, QStringList{QDir::toNativeSeparators(single)});
        QCOMPARE(QImage(single).width(), qRound(89.9 / 25.4 * 300)); // default 300 dpi
    }

    void warningsAndStrict() {
        const QString templatePath = m_dir.filePath(u"Ean13.fr3"_s);
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kFixedEan13);
        file.close();
        const QString data = writeLabel(1, u"12345"_s);
        const QStringList arguments{u"render"_s, templatePath, u"--data"_s,
                                    data,        u"--out"_s,   m_dir.filePath(u"uyari.pdf"_s)};

        const Run lenient = run(arguments);
        QCOMPARE(lenient.exitCode, 0);
        QVERIFY2(lenient.err.startsWith(u"warning: "_s) && lenient.err.contains(u"EAN-13"_s),
                 qPrintable(lenient.err));
        const Run strict = run(arguments + QStringList{u"--strict"_s});
        QCOMPARE(strict.exitCode, 1);
        QCOMPARE(strict.err, lenient.err);
    }

    // The paper's edge cutting a barcode is a warning naming it, and a failure with --strict;
    // PNG output names the same problem.
    void barcodeCutByThePageEdge() {
        const QString templatePath = m_dir.filePath(u"Kenar.fr3"_s);
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kHalfOffPage);
        file.close();
        const QString data = writeLabel(1, u"12345"_s);
        for (const QString& out : {u"kenar.pdf"_s, u"kenar.png"_s}) {
            const QStringList arguments{u"render"_s, templatePath, u"--data"_s,
                                        data,        u"--out"_s,   m_dir.filePath(out)};
            const Run lenient = run(arguments);
            QCOMPARE(lenient.exitCode, 0);
            QVERIFY2(lenient.err.contains(u"warning: "_s) &&
                         lenient.err.contains(u"KenardakiBarkod"_s) &&
                         lenient.err.contains(u"kenar"_s),
                     qPrintable(lenient.err));
            const Run strict = run(arguments + QStringList{u"--strict"_s});
            QCOMPARE(strict.exitCode, 1);
        }
    }

    // The format document's dialog-page example: no window can show here, so the stored values
    // print and each dialog page is a warning; --strict fails on it.
    void dialogPagesTakeTheirStoredValues() {
        const QString templatePath = m_dir.filePath(u"Diyalog.fr3"_s);
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(documentedDialogExample());
        file.close();
        const QString pdf = m_dir.filePath(u"diyalog.pdf"_s);
        const QStringList arguments{u"render"_s,           templatePath, u"--data"_s,
                                    writeLabel(1, u"1"_s), u"--out"_s,   pdf};
        const Run lenient = run(arguments);
        QCOMPARE(lenient.exitCode, 0);
        QCOMPARE(lenient.err.count(u"warning: "_s), 1);
        QVERIFY2(lenient.err.contains(u"DialogPage1"_s), qPrintable(lenient.err));
        const QString text = toolOutput(u"pdftotext"_s, {pdf, u"-"_s});
        QVERIFY2(text.contains(u"Müşteri: Ahmet Yılmaz"_s), qPrintable(text));
        QVERIFY2(text.contains(u"İndirimli, Vitrin"_s), qPrintable(text));
        const Run strict = run(arguments + QStringList{u"--strict"_s});
        QCOMPARE(strict.exitCode, 1);
        QCOMPARE(strict.err, lenient.err);
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errorStart");
        const QString missing = QDir::toNativeSeparators(m_dir.filePath(u"Yok.fr3"_s));
        QTest::newRow("missing template")
            << QStringList{u"render"_s, missing, u"--out"_s, u"x.pdf"_s} << 1
            << u"Rapor dosyası bulunamadı: "_s + missing;
        QTest::newRow("no output")
            << QStringList{u"render"_s, u":builtin"_s} << 2 << u"No output file given"_s;
        QTest::newRow("unknown output kind")
            << QStringList{u"render"_s, u":builtin"_s, u"--out"_s, u"x.jpg"_s} << 2
            << u"The output file must end in .pdf or .png"_s;
        QTest::newRow("resolution out of range")
            << QStringList{u"render"_s, u":builtin"_s, u"--out"_s, u"x.png"_s, u"--dpi"_s, u"0"_s}
            << 2 << u"--dpi takes a whole number"_s;
    }

    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, errorStart);
        // Some cases need label data to get as far as the template.
        const Run result = run(arguments + QStringList{u"--data"_s, writeLabel(1, u"1"_s)});
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.startsWith(errorStart), qPrintable(result.err));
    }

private:
    Run run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"LC_ALL"_s, u"tr_TR.UTF-8"_s);
        environment.remove(u"XDG_RUNTIME_DIR"_s);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        process.start(renderTool(), arguments);
        Run result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.outLines =
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QString writeLabel(int copies, const QString& barcode) {
        const QString path = m_dir.filePath(u"etiket-%1.json"_s.arg(++m_count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(u"{\"firma_adi\":\"Kovanta Market\",\"urun_adi\":\"Ülker Çikolatalı Gofret\","
                   u"\"barkod\":\"%1\",\"fiyat\":\"12.50\",\"birim_fiyat\":\"347.22\","
                   u"\"birim\":\"KG\",\"mensei\":\"Yerli\",\"kopya\":%2}"_s.arg(barcode)
                       .arg(copies)
                       .toUtf8());
        return path;
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

QTEST_GUILESS_MAIN(EtiketRenderRenderTest)
#include "tst_etiket_render_render.moc"
