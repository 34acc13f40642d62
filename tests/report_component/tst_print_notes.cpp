// What the shop worker is told about a job's paper: which engine lines become which plain
// line, and what stays for the details only.
#include "report/component/print_notes.h"

#include <QMessageBox>
#include <QTest>

using namespace report;

class PrintNotesTest : public QObject {
    Q_OBJECT

private slots:
    void onlyPaperEdgeWarningsAreTaken() {
        using S = EngineError::Severity;
        using C = EngineError::Concern;
        EngineErrors problems{{S::Warning, "Barkod", "sayfanın kenarında kesiliyor", C::PaperEdge},
                              {S::Error, "Memo1", "Unknown variable", C::Other},
                              {S::Warning, "Page1", "No dataset \"X\"", C::Other},
                              {S::Warning, "Memo2", "sayfanın kenarında kesiliyor", C::PaperEdge}};
        const QStringList edge = takePaperEdgeWarnings(problems);
        QCOMPARE(edge, (QStringList{"Barkod: sayfanın kenarında kesiliyor",
                                    "Memo2: sayfanın kenarında kesiliyor"}));
        QCOMPARE(problems.size(), std::size_t(2));
        QCOMPARE(problems[0].source, QStringLiteral("Memo1"));
        QCOMPARE(problems[1].source, QStringLiteral("Page1"));
    }

    void plainLinesFirstEngineLinesInTheDetails() {
        OutputResult result;
        result.ok = true;
        result.thinBarcodes = {"EAN: barkod çubuğu 0.254 mm (3 nokta, 300 dpi)"};
        result.warnings = QStringList{"\"Termal\" yazıcısının çözünürlüğü öğrenilemedi; 203 dpi "
                                      "kabul edildi"} +
                          result.thinBarcodes;
        const PrintNotes notes = printJobNotes({"Barkod: sayfanın kenarında kesiliyor"}, result);
        QCOMPARE(notes.thinBarcodes, result.thinBarcodes);
        QCOMPARE(notes.other, QStringList{result.warnings.front()});

        const QString summary = printNotesSummary(notes);
        QVERIFY(summary.contains(QStringLiteral("kağıdın kenarından taşıyor")));
        QVERIFY(summary.contains(QStringLiteral("çok ince")));
        QVERIFY(summary.contains(QStringLiteral("203 dpi kabul edildi")));
        QVERIFY2(!summary.contains(QStringLiteral("Barkod:")) && !summary.contains("EAN:"),
                 qPrintable(summary));

        QMessageBox* box = printNotesBox(nullptr, notes);
        QCOMPARE(box->text(), summary);
        QCOMPARE(box->detailedText(), QStringLiteral("Barkod: sayfanın kenarında kesiliyor\n"
                                                     "EAN: barkod çubuğu 0.254 mm (3 nokta, "
                                                     "300 dpi)"));
        QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
        delete box;

        QVERIFY(printJobNotes({}, OutputResult{}).empty());
    }
};

QTEST_MAIN(PrintNotesTest)
#include "tst_print_notes.moc"
