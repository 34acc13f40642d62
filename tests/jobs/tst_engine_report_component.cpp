// The program's report component `Rapor` over the real engine: what it holds before the first
// load, what a load leaves, the preview it opens, the engine's own error boxes, the designer on
// a missing template.
#include "dialog_driver.h"

#include "app/process_environment.h"
#include "jobs/application_title.h"
#include "jobs/report_component.h"
#include "label/label_fields.h"
#include "report/designer/designer_window.h"
#include "report/designer/new_label_dialog.h"
#include "report/designer/page_canvas.h"
#include "report/preview/page_view.h"
#include "report/preview/preview_dialog.h"
#include "report/preview/preview_document.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace etiket;
using report::PreviewAction;
using report::PreviewDialog;

namespace {

QString demoTemplate(const QString& name) {
    return qEnvironmentVariable("ETIKET_SOURCE_DIR") + QStringLiteral("/demo/Rapor/etiket/") + name;
}

LabelFields labelWithCopies(int copies) {
    LabelFields fields;
    fields.FFirmaAdi = QStringLiteral("Kovanta Market");
    fields.FUrunAdi = QStringLiteral("Çay 1 kg");
    fields.FBarkod = QStringLiteral("8690000000005");
    fields.FFiyat = QStringLiteral("129.90");
    fields.FMensei = QStringLiteral("Yerli");
    fields.FKopyaSayisi = copies;
    return fields;
}

struct SeenPreview {
    bool opened = false;
    bool modal = false;
    bool maximized = false;
    double zoom = 0;
    int pages = -1;
    QStringList captions;
};

// Closes the next preview once it shows all its pages, noting what it showed.
void watchPreview(SeenPreview& seen) {
    answerNextModal<PreviewDialog>([&seen](PreviewDialog* preview) {
        if (preview->isWaitingForPages()) {
            // Open while the later pages are prepared: look again once they are there.
            watchPreview(seen);
            return;
        }
        seen.opened = true;
        seen.modal = preview->isModal();
        seen.maximized = preview->windowState().testFlag(Qt::WindowMaximized);
        seen.zoom = preview->pageView()->zoom();
        seen.pages = preview->document()->pageCount();
        for (QAction* action : preview->toolBar()->actions())
            if (!action->isSeparator() && !action->text().isEmpty())
                seen.captions << action->text();
        preview->reject();
    });
}

// While it lives, closes every message box of the engine, noting their texts.
class EngineBoxes {
public:
    EngineBoxes() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && box->windowTitle() == u"Rapor") {
                texts << box->text();
                box->accept();
            }
        });
        m_timer.start();
    }

    QStringList texts;

private:
    QTimer m_timer;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class EngineReportComponentTest : public QObject {
    Q_OBJECT

private slots:
    void builtinLabelUntilTheFirstLoad() {
        LabelFields fields = labelWithCopies(3);
        const auto rapor = createReportComponent(fields, nullptr);
        SeenPreview seen;
        watchPreview(seen);
        rapor->ShowReport();
        QVERIFY(seen.opened);
        QCOMPARE(seen.pages, 1); // no data band: one label whatever the copy count
    }

    void previewOpensModalMaximisedAtFullSize() {
        LabelFields fields = labelWithCopies(3);
        const auto rapor = createReportComponent(fields, nullptr);
        rapor->LoadFromFile(demoTemplate(QStringLiteral("RafDikeyBarkod.fr3")));
        SeenPreview seen;
        watchPreview(seen);
        rapor->ShowReport();
        QVERIFY(seen.opened);
        QVERIFY(seen.modal);
        QVERIFY(seen.maximized);
        QCOMPARE(seen.zoom, 1.0);
        QCOMPARE(seen.pages, 3);
        const QStringList expected{
            "Yazdır",    "Sayfa yapısı", "Aç",      "Kaydet",      "Dışa aktar", "Hızlı dışa aktar",
            "Bul",       "Seçim",        "Kopyala", "Yakınlaştır", "Uzaklaştır", "Sayfa genişliği",
            "Tüm sayfa", "İlk sayfa",    "Önceki",  "Sonraki",     "Son sayfa"};
        QCOMPARE(seen.captions, expected);
    }

    void pagesFollowTheCopyCount_data() {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pages");
        QTest::newRow("vertical, 3 copies") << "RafDikeyBarkod.fr3" << 3 << 3;
        QTest::newRow("horizontal, 1 copy") << "RafYatayBarkod.fr3" << 1 << 1;
        QTest::newRow("product, 0 copies") << "UrunBarkod.fr3" << 0 << 0;
        QTest::newRow("product, -5 copies") << "UrunBarkod.fr3" << -5 << 0;
        QTest::newRow("missing template: empty report") << "Yok.fr3" << 3 << 0;
    }

    void pagesFollowTheCopyCount() {
        QFETCH(QString, templateName);
        QFETCH(int, copies);
        QFETCH(int, pages);
        LabelFields fields = labelWithCopies(copies);
        const auto rapor = createReportComponent(fields, nullptr);
        rapor->LoadFromFile(demoTemplate(templateName));
        SeenPreview seen;
        watchPreview(seen);
        rapor->ShowReport();
        QVERIFY(seen.opened);
        QCOMPARE(seen.pages, pages);
    }

    void engineProblemsInTheEngineBox_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mentions");
        QTest::addColumn<int>("pages");
        QTest::newRow("damaged template")
            << QByteArray("<?xml version=\"1.0\"?><Report><ReportPage Name=\"Page1\" "
                          "PaperWidth=\"50\" PaperHeight=\"30\"><Memo Name=\"M\" Text=\"x\"/>")
            << "Bozuk.fr3" << 1;
        QTest::newRow("script error")
            << QByteArray("<?xml version=\"1.0\"?><Report ScriptLanguage=\"PascalScript\">"
                          "<ScriptText>procedure P(Sender: TObject);\nbegin\n  x := 1 div 0;\n"
                          "end;\nbegin\nend.</ScriptText><ReportPage Name=\"Page1\" "
                          "PaperWidth=\"50\" PaperHeight=\"30\" OnBeforePrint=\"P\"/></Report>")
            << "P" << 1;
    }

    void engineProblemsInTheEngineBox() {
        QFETCH(QByteArray, content);
        QFETCH(QString, mentions);
        QFETCH(int, pages);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bozuk.fr3"));
        writeFile(path, content);
        LabelFields fields = labelWithCopies(1);
        const auto rapor = createReportComponent(fields, nullptr);
        EngineBoxes boxes;
        rapor->LoadFromFile(path);
        SeenPreview seen;
        watchPreview(seen);
        rapor->ShowReport();
        const QString shown = boxes.texts.join(u'\n');
        QVERIFY2(shown.contains(mentions), qPrintable(shown));
        QVERIFY(seen.opened); // the job goes on with what could be read
        QCOMPARE(seen.pages, pages);
    }

    void scriptMessagesInTheProgramsBox() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Mesaj.fr3"));
        writeFile(path, "<?xml version=\"1.0\"?><Report ScriptLanguage=\"PascalScript\">"
                        "<ScriptText>procedure P(Sender: TObject);\nbegin\n"
                        "  ShowMessage('Etiket hazır');\nend;\nbegin\nend.</ScriptText>"
                        "<ReportPage Name=\"Page1\" PaperWidth=\"50\" PaperHeight=\"30\" "
                        "OnBeforePrint=\"P\"/></Report>");
        LabelFields fields = labelWithCopies(1);
        const auto rapor = createReportComponent(fields, nullptr);
        rapor->LoadFromFile(path);
        struct Seen {
            QString caption;
            QString text;
            QMessageBox::Icon icon = QMessageBox::Critical;
        } seen;
        answerNextModal<QMessageBox>([&seen](QMessageBox* box) {
            seen = {box->windowTitle(), box->text(), box->icon()};
            box->accept();
        });
        SeenPreview preview;
        watchPreview(preview);
        rapor->ShowReport();
        QCOMPARE(seen.text, QStringLiteral("Etiket hazır"));
        QCOMPARE(seen.caption, applicationTitle(executableFilePath()));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QVERIFY(preview.opened);
    }

    // A barcode half off the label: before the preview opens the worker reads, in plain words,
    // that something is cut at the edge; the object's name stays in the details.
    void paperEdgeToldBeforeThePreview() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kenar.fr3"));
        writeFile(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="1" ScriptLanguage="PascalScript">
 <ReportPage Name="Page1" PaperWidth="50" PaperHeight="30" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
  <BarCode Name="TasanBarkod" Left="120" Top="20" Width="113" Height="60" Text="8690000000005" BarType="bcCodeEAN13"/>
 </ReportPage>
</Report>
)");
        LabelFields fields = labelWithCopies(1);
        const auto rapor = createReportComponent(fields, nullptr);
        EngineBoxes engineBoxes;
        rapor->LoadFromFile(path);
        QString summary;
        QString details;
        answerNextModal<QMessageBox>([&](QMessageBox* box) {
            if (box->objectName() == u"printNotes") {
                summary = box->text();
                details = box->detailedText();
            }
            box->accept();
        });
        SeenPreview seen;
        watchPreview(seen);
        rapor->ShowReport();
        QVERIFY(seen.opened);
        QVERIFY2(summary.contains(QStringLiteral("kağıdın kenarından taşıyor")),
                 qPrintable(summary));
        QVERIFY2(!summary.contains(QStringLiteral("TasanBarkod")), qPrintable(summary));
        QVERIFY2(details.contains(QStringLiteral("TasanBarkod: sayfanın kenarında kesiliyor")),
                 qPrintable(details));
        QCOMPARE(engineBoxes.texts, QStringList()); // not told twice
    }

    void printWithoutAPrinterSaysSoAndPrintsNothing() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed here");
        LabelFields fields = labelWithCopies(2);
        const auto rapor = createReportComponent(fields, nullptr);
        rapor->LoadFromFile(demoTemplate(QStringLiteral("RafYatayBarkod.fr3")));
        rapor->PrepareReport();
        EngineBoxes boxes;
        rapor->Print();
        QCOMPARE(boxes.texts,
                 QStringList{QStringLiteral("Yazdırılamadı: sistemde kurulu yazıcı yok.")});
    }

    void designerOpensABlankReportForAMissingTemplate() {
        QTemporaryDir dir;
        LabelFields fields = labelWithCopies(0);
        const auto rapor = createReportComponent(fields, nullptr);
        rapor->LoadFromFile(dir.filePath(QStringLiteral("UrunBarkod.fr3")));
        QStringList pages;
        QString fileName = QStringLiteral("unset");
        bool canvasShown = false;
        bool chooserShown = false;
        // The new-label chooser comes first; cancelled, it leaves the blank report.
        answerNextModal<report::designer::NewLabelDialog>(
            [&](report::designer::NewLabelDialog* chooser) {
                chooserShown = true;
                chooser->reject();
                answerNextModal<report::designer::DesignerWindow>(
                    [&](report::designer::DesignerWindow* designer) {
                        canvasShown = designer->canvas()->isVisible() &&
                                      designer->canvas()->window() == designer;
                        const report::ReportDefinition& d = designer->document().definition();
                        for (const report::ReportPage& page : d.pages)
                            pages << page.name;
                        fileName = designer->document().fileName();
                        designer->reject();
                    });
            });
        rapor->DesignReport();
        QVERIFY(chooserShown);
        QVERIFY(canvasShown);
        QCOMPARE(pages, QStringList{QStringLiteral("Page1")});
        QCOMPARE(fileName, QString());
    }
};

int main(int argc, char** argv) {
    // The engine's preferences go to a folder of the test's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    EngineReportComponentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engine_report_component.moc"
