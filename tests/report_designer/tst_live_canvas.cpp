// The canvas's label view against the engine's own output: the same template over the same
// label file must give the same pixels on the canvas as etiket-render gives in a PNG.
#include "canvas_test_support.h"

#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/designer/live_label.h"
#include "report/io/template_file.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

using namespace report;
using namespace report::designer;

class TestLiveCanvas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void canvasShowsLabelAsRendered_data();
    void canvasShowsLabelAsRendered();
    void sampleValuesWhileNoLabelWasRead();
    void scriptChangesShowAndEditsFollow();

private:
    QTemporaryDir m_settings;
};

namespace {

QString sourceFile(const QString& relative) {
    return qEnvironmentVariable("ETIKET_SOURCE_DIR") + u'/' + relative;
}

QString demoTemplate(const QString& name) {
    return sourceFile(QStringLiteral("demo/Rapor/etiket/") + name);
}

// The program's label datasets over a label file (or none read).
struct LabelData {
    etiket::LabelFields fields;
    etiket::LabelDataSets sets{fields};
    DataSetRegistry registry;

    explicit LabelData(const QString& labelFile = {}) {
        if (!labelFile.isEmpty())
            fields.JSONOku(labelFile);
        sets.registerInto(registry);
    }
    DesignerHost host() const {
        DesignerHost h;
        h.dataSets = &registry;
        h.sampleValues = [](const QString&, const QString& field) {
            return etiket::LabelDataSets::sampleValue(field);
        };
        return h;
    }
};

ReportDefinition loaded(const QString& fileName) {
    LoadResult r = loadTemplate(fileName);
    return std::move(r.definition);
}

QImage renderedByTool(const QString& templateFile, const QString& labelFile, const QString& dir) {
    const QString out = dir + QStringLiteral("/page.png");
    QProcess tool;
    tool.start(qEnvironmentVariable("ETIKET_BIN_DIR") + QStringLiteral("/etiket-render"),
               {QStringLiteral("render"), templateFile, QStringLiteral("--data"), labelFile,
                QStringLiteral("--out"), out, QStringLiteral("--dpi"), QStringLiteral("96")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    // Several copies make page-numbered files.
    QImage image(QFile::exists(out) ? out : dir + QStringLiteral("/page-1.png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

bool isDark(QRgb c) {
    return qGray(c) < 128;
}

} // namespace

void TestLiveCanvas::initTestCase() {
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestLiveCanvas::init() {
    QSettings(QStringLiteral("etiket"), QStringLiteral("report-engine")).clear();
}

void TestLiveCanvas::canvasShowsLabelAsRendered_data() {
    QTest::addColumn<QString>("templateName");
    QTest::newRow("vertical shelf") << QStringLiteral("RafDikeyBarkod.fr3");
    QTest::newRow("horizontal shelf") << QStringLiteral("RafYatayBarkod.fr3");
    QTest::newRow("product") << QStringLiteral("UrunBarkod.fr3");
}

// Every pixel of the band's area on the canvas at 100 % equals the tool's PNG at 96 dpi, but
// for the overlays: the dotted outlines of unframed objects, the band's bottom line and the
// printable area's edge.
void TestLiveCanvas::canvasShowsLabelAsRendered() {
    QFETCH(QString, templateName);
    const QString labelFile = sourceFile(QStringLiteral("demo/temp/etiket.json"));
    LabelData data(labelFile);
    test::CanvasDesigner d(loaded(demoTemplate(templateName)), data.host());
    QVERIFY(d.open(1));
    d.action("showGrid")->setChecked(false);
    QCOMPARE(d.canvas()->view(), PageCanvas::View::Label);
    QVERIFY(!d.canvas()->showsSampleValues());

    QTemporaryDir dir;
    const QImage printed = renderedByTool(demoTemplate(templateName), labelFile, dir.path());
    QVERIFY(!printed.isNull());
    const QImage canvas = d.surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const ReportPage& page = d.document.currentPage();
    QCOMPARE(page.bands.size(), size_t(1));
    const QRectF band = bandRect(page, 0);
    const QPoint origin = d.canvas()->pageToView(band.topLeft()).toPoint();
    // Overlay pixels: two either side of each outline, the band's bottom line.
    QRegion overlay(QRect(0, int(band.height()) - 2, printed.width(), 4));
    // The printable area's dashed edge, drawn where the page ends on the design surface.
    const QRect area = printableRect(page).translated(-band.topLeft()).toAlignedRect();
    overlay += QRegion(area.adjusted(-2, -2, 2, 2)).subtracted(area.adjusted(2, 2, -2, -2));
    for (const ReportObject& object : page.bands.front().objects) {
        const QRect r = QRectF(objectBase(object).left, objectBase(object).top,
                               objectBase(object).width, objectBase(object).height)
                            .toAlignedRect();
        overlay += QRegion(r.adjusted(-2, -2, 2, 2)).subtracted(r.adjusted(2, 2, -2, -2));
    }
    const int height = std::min(printed.height(), int(band.height()));
    int compared = 0, differing = 0, dark = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < printed.width(); ++x) {
            if (overlay.contains(QPoint(x, y)))
                continue;
            const QPoint at = origin + QPoint(x, y);
            if (!canvas.rect().contains(at))
                continue;
            ++compared;
            dark += isDark(printed.pixel(x, y));
            differing += canvas.pixel(at) != printed.pixel(x, y);
        }
    QVERIFY2(compared > printed.width() * height / 2, qPrintable(QString::number(compared)));
    QVERIFY2(dark > compared / 50, "the label printed next to nothing");
    if (differing != 0 && !qEnvironmentVariableIsEmpty("ETIKET_KEEP_IMAGES")) {
        canvas.save(QDir::tempPath() + QStringLiteral("/live-canvas-%1.png").arg(templateName));
        printed.save(QDir::tempPath() + QStringLiteral("/live-printed-%1.png").arg(templateName));
    }
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(compared)));
}

// Nothing read yet: the label's fields show sample values and the status bar says so; the
// host's dataset is not moved or filled.
void TestLiveCanvas::sampleValuesWhileNoLabelWasRead() {
    LabelData data;
    test::CanvasDesigner d(loaded(demoTemplate(QStringLiteral("RafYatayBarkod.fr3"))), data.host());
    QVERIFY(d.open(1));
    QVERIFY(d.canvas()->showsSampleValues());
    const QStringList labels = [&] {
        QStringList texts;
        for (QLabel* l : d.window->findChildren<QLabel*>())
            texts << l->text();
        return texts;
    }();
    QVERIFY2(labels.contains(QStringLiteral("Örnek değerler: etiket verisi okunmadı")),
             qPrintable(labels.join(u'|')));
    QCOMPARE(data.fields.FKopyaSayisi, 0);
    QCOMPARE(data.fields.FRecordIndex, 0);
    QVERIFY(data.fields.FUrunAdi.isEmpty());

    LiveLabel live(&data.registry, data.host().sampleValues);
    live.prepare(d.definition(), 0);
    QVERIFY(live.showsSamples());
    QVERIFY(live.pages());
    QCOMPARE(live.pages()->pageCount(), 1);
}

// What the script sets before printing shows on the canvas (the price's font size, the badge
// hidden for an imported product), and an edit shows at the next paint.
void TestLiveCanvas::scriptChangesShowAndEditsFollow() {
    QTemporaryDir dir;
    const QString imported = dir.filePath(QStringLiteral("etiket.json"));
    {
        QFile in(sourceFile(QStringLiteral("demo/temp/etiket.json")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray json = in.readAll();
        json.replace("\"Yerli\"", "\"Ithal\"");
        QFile out(imported);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(json);
    }
    const ReportDefinition definition = loaded(demoTemplate(QStringLiteral("RafYatayBarkod.fr3")));
    auto bandImage = [&](const QString& labelFile, const ReportDefinition& def) {
        LabelData data(labelFile);
        LiveLabel live(&data.registry, data.host().sampleValues);
        live.prepare(def, 0);
        const ReportPage& page = def.pages.front();
        return live.render(page, paperRect(page).united(bandRect(page, 0)), 1.0);
    };
    const QString local = sourceFile(QStringLiteral("demo/temp/etiket.json"));
    const QImage yerli = bandImage(local, definition);
    if (!qEnvironmentVariableIsEmpty("ETIKET_KEEP_IMAGES"))
        yerli.save(QDir::tempPath() + QStringLiteral("/live-yerli.png"));
    const QImage ithal = bandImage(imported, definition);
    QVERIFY(!yerli.isNull());
    QCOMPARE(yerli.size(), ithal.size());
    QVERIFY2(yerli != ithal, "the badge the script hides still shows");

    // The script, not the stored font height, sets the price's size: an edit of that height
    // leaves the label as it was; an edit of the text shows.
    ReportDefinition edited = definition;
    auto& objects = edited.pages.front().bands.front().objects;
    for (auto& object : objects)
        if (auto* memo = std::get_if<MemoObject>(&object); memo && memo->name == u"MemoFiyat")
            memo->font.height = 20;
    QCOMPARE(bandImage(local, edited), yerli);
    for (auto& object : objects)
        if (auto* memo = std::get_if<MemoObject>(&object); memo && memo->name == u"MemoBirimFiyat")
            memo->text = QStringLiteral("Tarih yok");
    QVERIFY(bandImage(local, edited) != yerli);
}

QTEST_MAIN(TestLiveCanvas)
#include "tst_live_canvas.moc"
