/*
 * Checks the template reader, writer and file layer of the report library against each other. Most
 * tests write a definition, read the bytes back and write again: the definition must compare equal
 * and the bytes must match. A committed fixture and the documented example pin the format, and
 * foreign templates must keep their unknown content through a round trip. Damaged, hostile or
 * random input may give errors, but whatever is read must save and reload cleanly. File tests
 * cover missing and unreadable files, the .bak copy kept on save and failed saves leaving the old
 * file in place. Fixture and docs are found through ETIKET_SOURCE_DIR.
 */
#include "sample_definitions.h"

#include "report/io/template_file.h"
#include "report/io/template_reader.h"
#include "report/io/template_writer.h"
#include "report/model/lookup.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace report;

namespace {

// Resolves the committed fixture under the source tree named by ETIKET_SOURCE_DIR, so the tests
// find it whatever folder they run from.
QString fixturePath() {
    return QDir(qEnvironmentVariable("ETIKET_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/report_io/fixtures/every_kind.fr3"));
}

// Returns an empty array when the file cannot be opened, the same as for an empty file; callers
// treat isEmpty as a failure.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Succeeds only if the file opens, which truncates it, and every byte is written; a short write
// counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Joins the errors one per line with their own toString, only for failure messages.
QString errorList(const std::vector<ReadError>& errors) {
    QStringList lines;
    for (const auto& e : errors)
        lines << e.toString();
    return lines.join(u'\n');
}

// Counts whatever forEachObject visits on each report page; dialog pages are not walked, so the
// counts below cover report objects only.
std::size_t objectCount(const ReportDefinition& d) {
    std::size_t n = 0;
    for (const auto& page : d.pages)
        forEachObject(page, [&](const ReportObject&) { ++n; });
    return n;
}

} // namespace

class TestTemplateIo : public QObject {
    Q_OBJECT

private slots:
    // Four definitions from rich to empty, so the round trip is also checked on a definition with
    // no pages at all.
    void roundTripGivesTheSameBytes_data() {
        QTest::addColumn<ReportDefinition>("definition");
        QTest::newRow("every kind") << samples::everyKindDefinition();
        QTest::newRow("shelf label") << samples::shelfLabelDefinition();
        QTest::newRow("blank A5 landscape") << newBlankReport(11, Orientation::Landscape);
        QTest::newRow("empty") << ReportDefinition{};
    }

    void roundTripGivesTheSameBytes() {
        QFETCH(ReportDefinition, definition);
        QStringList warnings;
        const QByteArray bytes = writeTemplate(definition, &warnings);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        QVERIFY(!bytes.contains('\r')); // line ends are LF; carriage returns go as references
        const ReadResult read = readTemplate(bytes);
        QVERIFY2(read.ok(), qPrintable(errorList(read.errors)));
        // Equality after reading shows the reader loses nothing the writer wrote; the byte
        // comparison on the second write shows the writer gives the same output for the same
        // definition.
        QVERIFY(read.definition == definition);
        QCOMPARE(writeTemplate(read.definition), bytes);
    }

    // The committed file pins the format: a change in the writer that alters existing files shows
    // here. After a deliberate format change, run with ETIKET_REGENERATE_FIXTURE=1 once.
    void committedFixtureLoadsAndSavesUnchanged() {
        // With ETIKET_REGENERATE_FIXTURE set, the sample is saved over the fixture instead of
        // being checked. The .bak copy that saveTemplate keeps of the old file is removed, and the
        // test is skipped rather than passed.
        const QString path = fixturePath();
        if (qEnvironmentVariableIsSet("ETIKET_REGENERATE_FIXTURE")) {
            QVERIFY(saveTemplate(samples::everyKindDefinition(), path).ok);
            QFile::remove(path + QStringLiteral(".bak"));
            QSKIP("fixture written");
        }
        const QByteArray original = readFile(path);
        QVERIFY2(!original.isEmpty(), qPrintable(path));
        // Loading must name the file it read, report no errors and give exactly the sample
        // definition, so the fixture and the sample code stay in step.
        const LoadResult loaded = loadTemplate(path);
        QCOMPARE(loaded.status, LoadStatus::Loaded);
        QCOMPARE(loaded.fileName, path);
        QVERIFY2(loaded.errors.empty(), qPrintable(errorList(loaded.errors)));
        QVERIFY(loaded.definition == samples::everyKindDefinition());

        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.fr3"));
        // Saving to a fresh folder must give the fixture's bytes, so saveTemplate writes no more
        // and no less than writeTemplate does.
        QVERIFY(saveTemplate(loaded.definition, copy).ok);
        QCOMPARE(readFile(copy), original);
    }

    void shelfLabelIsStoredAsDescribed() {
        // Each snippet is looked for anywhere in the output, so attribute order inside a snippet
        // matters but its place in the file does not; a failure names the missing snippet.
        const QString xml = QString::fromUtf8(writeTemplate(samples::shelfLabelDefinition()));
        const QStringList expected{
            QStringLiteral("<Report FormatVersion=\"1\" ScriptLanguage=\"PascalScript\">"),
            QStringLiteral("<Item DataSet=\"barkodUserDataSet\" DataSetName=\"DataEtiket\"/>"),
            QStringLiteral("<DataPage/>"),
            QStringLiteral("PaperWidth=\"89.9\" PaperHeight=\"30\" PaperSize=\"256\""),
            QStringLiteral("LeftMargin=\"0\" RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\""),
            QStringLiteral("Font.Name=\"Arial Black\" Font.Color=\"clBlack\""),
            QStringLiteral("LargeDesignHeight=\"true\""),
            QStringLiteral("OnBeforePrint=\"Page1OnBeforePrint\""),
            QStringLiteral(
                "<Memo Name=\"Memo3\" Left=\"219.43321\" Top=\"-3.67720441\" "
                "Width=\"98.26778\" Height=\"34.01577\" DataSet=\"barkodUserDataSet\" "
                "DataSetName=\"DataEtiket\" DataField=\"fiyat\" "
                "Text=\"[DataEtiket.&quot;fiyat&quot;]\" Font.Height=\"32\" "
                "Font.Style=\"fsBold\" Font.Charset=\"0\" DisplayFormat.Kind=\"fkNumeric\" "
                "DisplayFormat.FormatStr=\"%2.2n\" DisplayFormat.DecimalSeparator=\",\" "
                "HAlign=\"haRight\" StretchMode=\"smMaxHeight\" AutoWidth=\"true\"/>"),
            QStringLiteral(
                "<BarCode Name=\"BarCode1\" Left=\"222.99227\" Top=\"71.5906\" "
                "Width=\"104\" Height=\"38.30705\" DataSet=\"barkodUserDataSet\" "
                "DataSetName=\"DataEtiket\" DataField=\"barkod\" BarType=\"bcCodeEAN13\" "
                "Expression=\"&lt;Barkod.&quot;Barkod&quot;&gt;\" Text=\"12345678\" "
                "OnBeforePrint=\"BarCode1OnBeforePrint\"/>"),
            QStringLiteral("DataSetName=\"Sirket\""),
            QStringLiteral("Font.Height=\"11\" Font.Charset=\"162\""),
            QStringLiteral("<Data Kind=\"pkPNG\">iVBORw0KGgo"),
            QStringLiteral("<Data Kind=\"pkJPEG\">/9j/4"),
        };
        for (const QString& snippet : expected)
            QVERIFY2(xml.contains(snippet), qPrintable(snippet));
    }

    // Unlike the dialog test, this takes the first xml block in the document, so the report
    // example must stay the first one.
    void documentedExampleIsWhatTheWriterWrites() {
        const QString docPath = QDir(qEnvironmentVariable("ETIKET_SOURCE_DIR"))
                                    .filePath(QStringLiteral("docs/template-format.md"));
        const QByteArray doc = readFile(docPath);
        // Offset 7 is the length of the fence line "```xml\n", so the slice starts on the first
        // XML line and stops before the closing fence.
        const qsizetype start = doc.indexOf("```xml\n");
        QVERIFY2(start >= 0, qPrintable(docPath));
        const qsizetype end = doc.indexOf("```", start + 7);
        const QByteArray example = doc.mid(start + 7, end - start - 7);

        // The example must read without errors and be written back byte for byte, then its content
        // is pinned: one master data band bound to DataEtiket holding a memo, a barcode and a PNG
        // picture equal to the sample's tiny PNG.
        const ReadResult read = readTemplate(example);
        QVERIFY2(read.ok(), qPrintable(errorList(read.errors)));
        QCOMPARE(writeTemplate(read.definition), example);
        const ReportDefinition& d = read.definition;
        QCOMPARE(d.dataSets.at(0).dataSetName, QStringLiteral("DataEtiket"));
        const Band& band = d.pages.at(0).bands.at(0);
        QCOMPARE(band.kind, BandKind::MasterData);
        QCOMPARE(band.dataSetName, QStringLiteral("DataEtiket"));
        QCOMPARE(band.objects.size(), std::size_t(3));
        QCOMPARE(objectKind(band.objects[0]), ObjectKind::Memo);
        QCOMPARE(objectKind(band.objects[1]), ObjectKind::Barcode);
        const auto& picture = std::get<PictureObject>(band.objects[2]);
        QCOMPARE(picture.kind, PictureKind::Png);
        QCOMPARE(picture.data, samples::tinyPng());
    }

    void unknownContentIsKept() {
        const QByteArray foreign = R"(<?xml version="1.0" encoding="UTF-8"?>
<Report FormatVersion="7" NewEngine.Flag="on">
  <Highlights><Highlight Name="Başlık" Font.Color="clRed"/></Highlights>
  <ReportPage Name="Page1" Paper.Tray="2">
    <Hologram xmlns:h="urn:h" h:angle="45">glow &amp; shine&#13;</Hologram>
    <MasterData Name="MasterData1" Height="40" Filter="x &gt; 1">
      <Memo Name="Memo1" Sparkle="yes" Text="merhaba"><Effects><Blur Radius="3"/></Effects></Memo>
      <RichText Name="Rich1"><![CDATA[{\rtf1}]]></RichText>
      <Mixed> before <b>bold</b> after </Mixed>
    </MasterData>
    <Picture Name="P1"><Data Kind="pkPNG">iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==</Data><Thumb/></Picture>
  </ReportPage>
</Report>
)";
        // The input mixes known and unknown attributes and elements at every level: report, page,
        // band and object.
        const ReadResult first = readTemplate(foreign);
        QVERIFY2(first.ok(), qPrintable(errorList(first.errors)));
        const ReportDefinition& d = first.definition;
        // FormatVersion is a known attribute, so only NewEngine.Flag is left as unknown on the
        // report, and the Highlights element is kept with its child and its non-ASCII value.
        QCOMPARE(d.unknown.attributes.size(), std::size_t(1));
        QCOMPARE(d.unknown.attributes[0].name, QStringLiteral("NewEngine.Flag"));
        QCOMPARE(d.unknown.elements.size(), std::size_t(1));
        QCOMPARE(d.unknown.elements[0].children[0].attributes[0].value, QStringLiteral("Başlık"));
        const ReportPage& page = d.pages.at(0);
        QCOMPARE(page.unknown.attributes.at(0).name, QStringLiteral("Paper.Tray"));
        // Entity and character references are decoded: "glow &amp; shine&#13;" becomes "glow &
        // shine" with a carriage return. The namespace declaration is kept as an ordinary
        // attribute ahead of h:angle, which is why that one is at index 1.
        QCOMPARE(page.unknown.elements.at(0).text, QStringLiteral("glow & shine\r"));
        QCOMPARE(page.unknown.elements.at(0).attributes.at(1).name, QStringLiteral("h:angle"));
        const Band& band = page.bands.at(0);
        QCOMPARE(band.unknown.attributes.at(0).value, QStringLiteral("x > 1"));
        // CDATA comes back as plain text. For mixed content the text pieces around the child are
        // joined and trimmed at the ends: " before " and " after " give "before  after" with two
        // spaces, while "bold" stays with the child b.
        QCOMPARE(band.unknown.elements.at(0).text, QStringLiteral("{\\rtf1}"));
        QCOMPARE(band.unknown.elements.at(1).text, QStringLiteral("before  after"));
        QCOMPARE(band.unknown.elements.at(1).children.at(0).text, QStringLiteral("bold"));
        const auto& memo = std::get<MemoObject>(band.objects.at(0));
        QCOMPARE(memo.text, QStringLiteral("merhaba"));
        QCOMPARE(memo.unknown.attributes.at(0).name, QStringLiteral("Sparkle"));
        QCOMPARE(memo.unknown.elements.at(0).children.at(0).name, QStringLiteral("Blur"));
        // The picture stands directly on the page, not in the band; its data decodes to the sample
        // PNG and the unknown Thumb element after Data is kept.
        const auto& picture = std::get<PictureObject>(page.objects.at(0));
        QCOMPARE(picture.data, samples::tinyPng());
        QCOMPARE(picture.unknown.elements.at(0).name, QStringLiteral("Thumb"));

        // Written back and read again, nothing is lost, and our own file is then stable.
        const QByteArray written = writeTemplate(d);
        // The first write need not match the foreign bytes, but from then on the definition
        // survives unchanged and a second write gives identical bytes.
        const ReadResult second = readTemplate(written);
        QVERIFY2(second.ok(), qPrintable(errorList(second.errors)));
        QVERIFY(second.definition == d);
        QCOMPARE(writeTemplate(second.definition), written);
    }

    void unknownAttributeNeverDuplicatesAKnownOne() {
        // Five unknown attributes go in and only the first Glow comes back. Left and memo.text are
        // dropped rather than shadowing known properties, so left stays 5 and text stays empty.
        // The second Glow is dropped as a duplicate, and "bad name" is dropped with the only
        // warning.
        ReportDefinition d = newBlankReport();
        MemoObject memo;
        memo.name = QStringLiteral("Memo1");
        memo.left = 5;
        memo.unknown.attributes.push_back({QStringLiteral("Left"), QStringLiteral("99")});
        memo.unknown.attributes.push_back({QStringLiteral("memo.text"), QStringLiteral("alias")});
        memo.unknown.attributes.push_back({QStringLiteral("Glow"), QStringLiteral("1")});
        memo.unknown.attributes.push_back({QStringLiteral("Glow"), QStringLiteral("2")});
        memo.unknown.attributes.push_back({QStringLiteral("bad name"), QStringLiteral("3")});
        d.pages.front().objects.push_back(memo);
        QStringList warnings;
        const ReadResult read = readTemplate(writeTemplate(d, &warnings));
        QVERIFY2(read.ok(), qPrintable(errorList(read.errors)));
        QCOMPARE(warnings.size(), 1); // the name XML cannot carry
        const auto& back = std::get<MemoObject>(read.definition.pages.front().objects.front());
        QCOMPARE(back.left, 5.0);
        QVERIFY(back.text.isEmpty());
        QCOMPARE(back.unknown.attributes.size(), std::size_t(1));
        QCOMPARE(back.unknown.attributes[0].value, QStringLiteral("1"));
    }

    void textThatXmlCannotCarryIsReplacedWithAWarning() {
        ReportDefinition d = newBlankReport();
        MemoObject memo;
        memo.name = QStringLiteral("Memo1");
        // Vertical tab and a lone surrogate are not allowed in XML, while the emoji is a valid
        // surrogate pair and survives; each bad character comes back as U+FFFD.
        memo.text = QStringLiteral("a") + QChar(0x0B) + QStringLiteral("b") + QChar(0xD800) +
                    QStringLiteral("c 😀");
        // A NaN coordinate cannot be written as a number and is read back as 0; with the memo text
        // and the control character in the script text this gives three warnings in all.
        memo.left = std::numeric_limits<double>::quiet_NaN();
        d.pages.front().objects.push_back(memo);
        d.scriptText = QStringLiteral("x") + QChar(0x01);
        QStringList warnings;
        const QByteArray bytes = writeTemplate(d, &warnings);
        QCOMPARE(warnings.size(), 3);
        const ReadResult read = readTemplate(bytes);
        QVERIFY2(read.ok(), qPrintable(errorList(read.errors)));
        const auto& back = std::get<MemoObject>(read.definition.pages.front().objects.front());
        QCOMPARE(back.text, QStringLiteral("a\uFFFDb\uFFFDc 😀"));
        QCOMPARE(back.left, 0.0);
        QCOMPARE(read.definition.scriptText, QStringLiteral("x\uFFFD"));
    }

    // Each row gives input bytes, a piece of text one error must contain, and how many report
    // pages and objects the reader still recovers.
    void damagedInput_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // part of one error's text
        QTest::addColumn<int>("pages");       // report pages read
        QTest::addColumn<int>("objects");     // objects read on them

        const QByteArray good = writeTemplate(samples::everyKindDefinition());
        const QByteArray head = "<?xml version=\"1.0\"?>\n<Report>\n <ReportPage Name=\"Page1\">\n";
        const QByteArray tail = " </ReportPage>\n</Report>\n";

        QTest::newRow("empty file") << QByteArray() << "damaged" << 0 << 0;
        QTest::newRow("plain text") << QByteArray("hello, world") << "damaged" << 0 << 0;
        QTest::newRow("foreign root")
            << QByteArray("<html><body/></html>") << "not a report template" << 0 << 0;
        // Cutting the well-formed sample just before its barcode still yields one page and the
        // three objects read before the cut.
        QTest::newRow("truncated in the middle")
            << good.left(good.indexOf("<BarCode")) << "damaged" << 1 << 3;
        // The pattern is 11 characters long; adding 8 cuts the input right after Top="-3. inside
        // the attribute value. One page and one object are still recovered.
        QTest::newRow("truncated inside an attribute")
            << good.left(good.indexOf("Top=\"-3.677") + 8) << "damaged" << 1 << 1;
        // The error names the object and property, as in "Memo1: Left", and the memo itself is
        // still read.
        QTest::newRow("bad number")
            << head + "  <Memo Name=\"Memo1\" Left=\"abc\" Top=\"5\"/>\n" + tail << "Memo1: Left"
            << 1 << 1;
        // Font.Height is far beyond the range of an int; the row expects the error to name
        // Font.Height.
        QTest::newRow("huge number")
            << head + "  <Memo Name=\"Memo1\" Left=\"1e999\" Font.Height=\"99999999999\"/>\n" + tail
            << "Font.Height" << 1 << 1;
        QTest::newRow("bad enum") << head + "  <Memo Name=\"M\" HAlign=\"haMiddle\"/>\n" + tail
                                  << "haMiddle" << 1 << 1;
        QTest::newRow("bad colour")
            << head + "  <Memo Name=\"M\" Font.Color=\"clMauve\"/>\n" + tail << "colour" << 1 << 1;
        QTest::newRow("bad base64")
            << head + "  <Picture Name=\"P\"><Data Kind=\"pkPNG\">iVBO*#!w0K</Data></Picture>\n" +
                   tail
            << "base64" << 1 << 1;
        QTest::newRow("unknown picture kind")
            << head + "  <Picture Name=\"P\"><Data Kind=\"pkTIFF\">AAAA</Data></Picture>\n" + tail
            << "pkTIFF" << 1 << 1;
        // Control characters in an attribute name and an element name give the "not a valid XML
        // name" error, yet the memo is still counted.
        QTest::newRow("control character in a name")
            << head + "  <Memo Name=\"A\" Gl\x0Fw=\"1\"><X\x01y/></Memo>\n" + tail
            << "not a valid XML name" << 1 << 1;
        // Errors at XML level, such as a control character, a repeated attribute, an undeclared
        // entity or tags that do not match, all give "damaged". The page counts but the memo on it
        // is lost in each case except the tag mismatch.
        QTest::newRow("control character in a value")
            << head + "  <Memo Name=\"A\" Text=\"a\x01b\"/>\n" + tail << "damaged" << 1 << 0;
        QTest::newRow("duplicate attribute")
            << head + "  <Memo Name=\"A\" Name=\"B\"/>\n" + tail << "damaged" << 1 << 0;
        QTest::newRow("mismatched tags")
            << head + "  <Memo Name=\"A\">\n </ReportPage>\n</Report>\n"
            << "damaged" << 1 << 1;
        QTest::newRow("undeclared entity")
            << head + "  <Memo Name=\"A\" Text=\"&nbsp;\"/>\n" + tail << "damaged" << 1 << 0;
        // Byte C3 must be followed by a continuation byte, not "(", so the input is not valid
        // UTF-8 and nothing is read, not even the page.
        QTest::newRow("invalid UTF-8")
            << head + "  <Memo Name=\"A\" Text=\"\xC3\x28\"/>\n" + tail << "damaged" << 0 << 0;
        // Extra content after the root is an error, but the whole valid document before it, two
        // pages and ten objects, is still read.
        QTest::newRow("junk after the root") << good + "<Report/>"
                                             << "damaged" << 2 << 10;
        // Each entity repeats the one before 16 times: e is 40 × 16⁴ = 2,621,440 characters, and
        // four of them would be 10,485,760. The reader must refuse it as damaged and read nothing.
        QTest::newRow("entity expansion bomb")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a "
                          "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                          "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                          "]>\n<Report><ScriptText>&e;&e;&e;&e;</ScriptText></Report>\n")
            << "damaged" << 0 << 0;
        QTest::newRow("unexpected item in the dataset list")
            << QByteArray("<Report><DataSets><Item DataSet=\"a\"/><Bogus/></DataSets></Report>")
            << "unexpected element <Bogus>" << 0 << 0;
    }

    // Any input here must give at least one error, and that error must contain the row's text.
    void damagedInput() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(int, pages);
        QFETCH(int, objects);
        const ReadResult read = readTemplate(bytes);
        QVERIFY(!read.errors.empty());
        bool found = false;
        for (const auto& e : read.errors) {
            // Every error carries a line of 1 or more; only an empty input, which has no line to
            // point at, is exempt.
            QVERIFY2(e.line >= 1 || bytes.isEmpty(), qPrintable(e.toString()));
            found = found || e.message.contains(message);
        }
        QVERIFY2(found, qPrintable(errorList(read.errors)));
        QCOMPARE(int(read.definition.pages.size()), pages);
        QCOMPARE(int(objectCount(read.definition)), objects);
        // Whatever was read can be saved and then loads cleanly.
        const ReadResult again = readTemplate(writeTemplate(read.definition));
        QVERIFY2(again.ok(), qPrintable(errorList(again.errors)));
        QVERIFY(again.definition == read.definition);
    }

    void badValuesKeepTheirPropertyDefaultAndTheRest() {
        const QByteArray bytes =
            "<Report><ReportPage Name=\"P\">\n"
            "<Memo Name=\"Memo1\" Left=\"abc\" Top=\"5\" HAlign=\"haRight\"/>\n"
            "</ReportPage></Report>";
        const ReadResult read = readTemplate(bytes);
        QCOMPARE(read.errors.size(), std::size_t(1));
        QCOMPARE(read.errors[0].line, 2);
        const auto& memo = std::get<MemoObject>(read.definition.pages.at(0).objects.at(0));
        QCOMPARE(memo.left, 0.0);
        QCOMPARE(memo.top, 5.0);
        QCOMPARE(memo.hAlign, HAlign::Right);
    }

    void deepNestingNeitherCrashesNorHangs_data() {
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed") << true;
        QTest::newRow("never closed") << false;
    }

    // 100,000 unknown elements nest inside a memo; the reader must stop with "nested too deeply"
    // rather than overflow the stack.
    void deepNestingNeitherCrashesNorHangs() {
        QFETCH(bool, closed);
        constexpr int depth = 100000;
        QByteArray bytes = "<Report><ReportPage Name=\"P\"><Memo Name=\"M\" Text=\"t\">";
        for (int i = 0; i < depth; ++i)
            bytes += "<x>";
        if (closed) {
            for (int i = 0; i < depth; ++i)
                bytes += "</x>";
            bytes += "</Memo><Memo Name=\"After\"/></ReportPage></Report>";
        }
        const ReadResult read = readTemplate(bytes);
        QVERIFY(!read.errors.empty());
        QVERIFY(read.errors.front().message.contains(QStringLiteral("nested too deeply")));
        QCOMPARE(read.definition.pages.size(), std::size_t(1));
        // When the nesting is closed, reading goes on to the following memo, giving two objects
        // and one error. When it never closes, only the first memo is kept and a second error
        // follows.
        QCOMPARE(int(objectCount(read.definition)), closed ? 2 : 1);
        QCOMPARE(read.errors.size(), std::size_t(closed ? 1 : 2));
    }

    void randomDamageNeverBreaksTheReader() {
        const QByteArray good = writeTemplate(samples::everyKindDefinition());
        // A fixed seed makes every round repeatable, so a failure can be traced by the round
        // number in its message.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = good;
            // Rounds cycle through four kinds of damage: truncating at a random length,
            // overwriting random bytes, inserting a run of one markup character, or replacing
            // everything with under 2000 random bytes.
            const int kind = round % 4;
            if (kind == 0) {
                bytes.truncate(random.bounded(int(bytes.size())));
            } else if (kind == 1) {
                for (int i = 0; i < 1 + random.bounded(20); ++i)
                    bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            } else if (kind == 2) {
                const int at = random.bounded(int(bytes.size()));
                // The string holds eight characters and bounded(8) gives 0 to 7, so one of them is
                // picked and repeated one to eight times.
                bytes.insert(at, QByteArray(1 + random.bounded(8), "<>&\"'=/ "[random.bounded(8)]));
            } else {
                bytes.resize(random.bounded(2000));
                for (auto& c : bytes)
                    c = char(random.bounded(256));
            }
            // The first read may report anything; only its rewritten result must read cleanly and
            // compare equal.
            const ReadResult read = readTemplate(bytes);
            const QByteArray rewritten = writeTemplate(read.definition);
            const ReadResult again = readTemplate(rewritten);
            QVERIFY2(
                again.ok(),
                qPrintable(QStringLiteral("round %1: %2").arg(round).arg(errorList(again.errors))));
            QVERIFY2(again.definition == read.definition, qPrintable(QString::number(round)));
        }
    }

    // A nonexistent file, a folder, an empty name and a link whose target was never created must
    // all count as missing.
    void missingFileGivesAnEmptyDefinition_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("no such file") << QStringLiteral("RafDikeyBarkod.fr3");
        QTest::newRow("a folder") << QStringLiteral("folder.fr3");
        QTest::newRow("no name") << QString();
        QTest::newRow("dangling link") << QStringLiteral("link.fr3");
    }

    void missingFileGivesAnEmptyDefinition() {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.fr3")));
        // QFile::link makes link.fr3 point at gone.fr3, which is never created, so the link
        // dangles.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.fr3")),
                            dir.filePath(QStringLiteral("link.fr3"))));
        const LoadResult result =
            loadTemplate(relative.isEmpty() ? QString() : dir.filePath(relative));
        // Missing is not a failure: no errors, no file name and an empty definition, so the caller
        // can start a new template.
        QCOMPARE(result.status, LoadStatus::Missing);
        QVERIFY(!result.fileExisted());
        QVERIFY(result.fileName.isEmpty());
        QVERIFY(result.definition == ReportDefinition{});
        QVERIFY(result.definition.isEmpty());
        QVERIFY(result.errors.empty());
    }

    void fileThatCannotBeReadIsAnOpenError() {
        QTemporaryDir dir;
        // A pipe would block a plain read for ever; it is refused instead.
        const QString fifo = dir.filePath(QStringLiteral("pipe.fr3"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The pipe exists but cannot be loaded; the open error names the file and no file name is
        // taken on, so a later save does not aim at it.
        const LoadResult result = loadTemplate(fifo);
        QCOMPARE(result.status, LoadStatus::OpenFailed);
        QVERIFY(result.fileExisted());
        QVERIFY(result.openError.contains(QStringLiteral("pipe.fr3")));
        QVERIFY(result.fileName.isEmpty());
        QVERIFY(result.definition.isEmpty());

        // When run as root, an unreadable file cannot be made, so that part is skipped.
        if (::geteuid() == 0)
            return; // permissions do not stop the superuser
        const QString locked = dir.filePath(QStringLiteral("locked.fr3"));
        QVERIFY(writeFile(locked, writeTemplate(newBlankReport())));
        // An empty set of permissions removes every read bit, so the open must fail.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        QCOMPARE(loadTemplate(locked).status, LoadStatus::OpenFailed);
    }

    // Cutting the shelf label just before Memo5 still loads as Loaded with errors: four objects,
    // Memo1 among them, and the dataset list all come back.
    void damagedFileLoadsWithItsErrors() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("UrunBarkod.fr3"));
        const QByteArray good = writeTemplate(samples::shelfLabelDefinition());
        QVERIFY(writeFile(path, good.left(good.indexOf("<Memo Name=\"Memo5\""))));
        const LoadResult result = loadTemplate(path);
        QCOMPARE(result.status, LoadStatus::Loaded);
        QCOMPARE(result.fileName, path);
        QVERIFY(!result.errors.empty());
        QCOMPARE(int(objectCount(result.definition)), 4);
        QVERIFY(findObject(result.definition, u"Memo1"));
        QCOMPARE(result.definition.dataSets.size(), std::size_t(1));
    }

    // The first save has no previous file and leaves no backup. The second moves the first bytes
    // to the .bak file and writes the new ones. Exactly two files remain, so no temporary file is
    // left behind.
    void saveKeepsThePreviousVersion() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RafYatayBarkod.fr3"));
        const QString backup = path + QStringLiteral(".bak");

        SaveResult first = saveTemplate(newBlankReport(), path);
        QVERIFY2(first.ok, qPrintable(first.error));
        QVERIFY(!QFile::exists(backup));
        const QByteArray firstBytes = readFile(path);
        QCOMPARE(firstBytes, writeTemplate(newBlankReport()));

        const ReportDefinition changed = samples::shelfLabelDefinition();
        SaveResult second = saveTemplate(changed, path);
        QVERIFY2(second.ok, qPrintable(second.error));
        QCOMPARE(readFile(backup), firstBytes);
        QCOMPARE(readFile(path), writeTemplate(changed));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // Each row names the save target, whether an old file sits there with a folder in the place of
    // its backup, and the text the error must contain.
    void failedSaveLeavesTheOldFileIntact_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("backupIsFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup cannot be written")
            << QStringLiteral("RafDikeyBarkod.fr3") << true << QStringLiteral("previous version");
        QTest::newRow("target is a folder")
            << QStringLiteral("folder") << false << QStringLiteral("is a folder");
        QTest::newRow("folder missing") << QStringLiteral("missing/RafDikeyBarkod.fr3") << false
                                        << QStringLiteral("cannot save");
    }

    void failedSaveLeavesTheOldFileIntact() {
        QFETCH(QString, relative);
        QFETCH(bool, backupIsFolder);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(relative);
        const QByteArray old = writeTemplate(newBlankReport());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        if (backupIsFolder) {
            QVERIFY(writeFile(path, old));
            // The backup path is made a folder with something inside it, so it cannot be replaced
            // and the old version cannot be kept.
            QVERIFY(QDir(dir.path()).mkpath(relative + QStringLiteral(".bak/inside")));
        }
        // The listing is taken after setup, so any file the failed save creates or removes shows
        // as a difference.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const SaveResult result = saveTemplate(samples::everyKindDefinition(), path);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
        // Only the first row has an old file; it must still hold the bytes written before the
        // save.
        if (backupIsFolder)
            QCOMPARE(readFile(path), old);
        // No temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestTemplateIo)
#include "tst_template_io.moc"
