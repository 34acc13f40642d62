// Dialog pages in the template format: where they stand among the report pages, their controls
// and containers, the documented example, all written back byte for byte.
#include "report/io/template_reader.h"
#include "report/io/template_writer.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace report;

namespace {

// Returns the first xml block after the "Dialog pages" heading of the format document, found
// through ETIKET_SOURCE_DIR. It returns an empty array when the file or either marker is missing,
// which the caller's isEmpty check turns into a failure.
QByteArray documentedDialogExample() {
    QFile doc(QDir(qEnvironmentVariable("ETIKET_SOURCE_DIR"))
                  .filePath(QStringLiteral("docs/template-format.md")));
    if (!doc.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = doc.readAll();
    const qsizetype section = text.indexOf("\n## Dialog pages\n");
    const qsizetype start = text.indexOf("```xml\n", section);
    if (section < 0 || start < 0)
        return {};
    const qsizetype end = text.indexOf("```", start + 7);
    // Offset 7 is the length of the fence line "```xml\n", so the slice starts on the first XML
    // line and ends just before the closing fence.
    return text.mid(start + 7, end - start - 7);
}

// Every control gets the same geometry 8, 8, 100, 24, which is why the written page control is
// expected with Left="8" Top="8" Width="100" Height="24".
DialogControl control(DialogControlKind kind, const QString& name) {
    DialogControl c;
    c.kind = kind;
    c.name = name;
    c.left = 8;
    c.top = 8;
    c.width = 100;
    c.height = 24;
    return c;
}

// reportPagesBefore counts the report pages written ahead of the dialog page. With Page1 and
// Page2, values 0, 1, 2, 2 give the order DialogPage1, Page1, Between, Page2, After1, After2 that
// the layout test expects; dialog pages with the same count keep their list order.
DialogPage dialog(const QString& name, int reportPagesBefore) {
    DialogPage page;
    page.name = name;
    page.reportPagesBefore = reportPagesBefore;
    return page;
}

ReportPage reportPage(const QString& name) {
    ReportPage page;
    page.name = name;
    return page;
}

// Every kind of control, containers holding others, every kept value off its default.
ReportDefinition everyControl() {
    ReportDefinition d;
    d.pages = {reportPage(QStringLiteral("Page1")), reportPage(QStringLiteral("Page2"))};
    DialogPage first = dialog(QStringLiteral("DialogPage1"), 0);
    first.caption = QStringLiteral("Başlık");
    first.color = Color::rgb(0xEE, 0xEE, 0xEE);
    first.onActivate = QStringLiteral("DialogPage1OnActivate");
    first.onDeactivate = QStringLiteral("DialogPage1OnDeactivate");
    first.onKeyDown = QStringLiteral("DialogPage1OnKeyDown");
    // Walks the enumeration from 0 up to CheckListBox, one control per kind named from its element
    // name plus "1", such as PageControl1. The tab sheet is skipped because it appears only as a
    // child of the page control.
    for (int k = 0; k <= static_cast<int>(DialogControlKind::CheckListBox); ++k) {
        const auto kind = static_cast<DialogControlKind>(k);
        if (kind == DialogControlKind::TabSheet)
            continue;
        first.controls.push_back(control(kind, dialogControlElementName(kind) + u'1'));
    }
    // Returns a reference into first.controls. The references kept below stay valid only because
    // nothing is appended to first.controls afterwards; a reallocation would leave them dangling.
    // The front element is only a fallback, since the loop adds a control for each kind up to
    // CheckListBox except the tab sheet.
    auto find = [&](DialogControlKind kind) -> DialogControl& {
        for (auto& c : first.controls)
            if (c.kind == kind)
                return c;
        return first.controls.front();
    };
    find(DialogControlKind::Edit).text = QStringLiteral("yazı\tsekmeli");
    find(DialogControlKind::Edit).onChange = QStringLiteral("Edit1OnChange");
    find(DialogControlKind::Edit).onKeyDown = QStringLiteral("Edit1OnKeyDown");
    find(DialogControlKind::Memo).text = QStringLiteral("bir\niki");
    DialogControl& combo = find(DialogControlKind::ComboBox);
    // The trailing empty item is kept on purpose: items are joined with line breaks, so the
    // written attribute ends in a break, Raf&#10;Vitrin&#10;.
    combo.items = {QStringLiteral("Raf"), QStringLiteral("Vitrin"), QString()};
    combo.itemIndex = 1;
    combo.text = QStringLiteral("Vitrin");
    DialogControl& checkList = find(DialogControlKind::CheckListBox);
    checkList.items = {QStringLiteral("a"), QStringLiteral("b")};
    checkList.checkedItems = QStringLiteral("0,1");
    find(DialogControlKind::CheckBox).checked = true;
    find(DialogControlKind::CheckBox).enabled = false;
    find(DialogControlKind::RadioButton).visible = false;
    find(DialogControlKind::DateEdit).date = QDate(2024, 2, 29);
    find(DialogControlKind::MaskEdit).editMask = QStringLiteral("!99/99/0000;1;_");
    DialogControl& button = find(DialogControlKind::Button);
    button.modalResult = ModalResult::Ok;
    button.caption = QStringLiteral("Tamam");
    button.onClick = QStringLiteral("Button1OnClick");
    button.tabOrder = 3;
    button.font.bold = true;
    button.font.height = 16;
    // The eight-byte PNG signature, expected in the written XML as the base64 text iVBORw0KGgo=.
    find(DialogControlKind::Image).picture = QByteArray("\x89PNG\r\n\x1a\n", 8);
    find(DialogControlKind::Panel)
        .children.push_back(control(DialogControlKind::Label, QStringLiteral("PanelLabel")));
    DialogControl& tabs = find(DialogControlKind::PageControl);
    tabs.itemIndex = 1;
    // Tab sheets go only under the page control, each captioned with its name and holding its own
    // edit, so nesting is checked two levels deep.
    for (const char* name : {"TabSheet1", "TabSheet2"}) {
        DialogControl sheet = control(DialogControlKind::TabSheet, QString::fromLatin1(name));
        sheet.caption = sheet.name;
        sheet.children.push_back(
            control(DialogControlKind::Edit, sheet.name + QStringLiteral("Edit")));
        tabs.children.push_back(sheet);
    }
    // An attribute the model does not know is carried as unknown content and must come back
    // unchanged.
    find(DialogControlKind::Label)
        .unknown.attributes.push_back({QStringLiteral("Hint"), QStringLiteral("ipucu")});
    d.dialogPages.push_back(first);
    d.dialogPages.push_back(dialog(QStringLiteral("Between"), 1));
    d.dialogPages.push_back(dialog(QStringLiteral("After1"), 2));
    d.dialogPages.push_back(dialog(QStringLiteral("After2"), 2));
    return d;
}

} // namespace

class TestDialogPageIo : public QObject {
    Q_OBJECT

private slots:
    // A write with no warnings, a read with no errors, an equal definition and an identical second
    // write together show that nothing set on any control is lost or reordered.
    void everyControlRoundTrips() {
        const ReportDefinition d = everyControl();
        QStringList warnings;
        const QByteArray bytes = writeTemplate(d, &warnings);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        const ReadResult read = readTemplate(bytes);
        QVERIFY(read.ok());
        QVERIFY(read.definition == d);
        QCOMPARE(writeTemplate(read.definition), bytes);
    }

    void dialogPagesStandWhereTheyBelong() {
        const QString xml = QString::fromUtf8(writeTemplate(everyControl()));
        QStringList order;
        // Captures the Name of each report or dialog page element in document order, showing where
        // each dialog page was placed among the report pages.
        static const QRegularExpression page(
            QStringLiteral("<(Report|Dialog)Page Name=\"(\\w+)\""));
        for (auto it = page.globalMatch(xml); it.hasNext();)
            order << it.next().captured(2);
        QCOMPARE(order,
                 (QStringList{"DialogPage1", "Page1", "Between", "Page2", "After1", "After2"}));
        // Containers hold their controls; a tab sheet is a child of its page control.
        QVERIFY(xml.contains(
            QStringLiteral("<PageControl Name=\"PageControl1\" Left=\"8\" Top=\"8\" Width=\"100\" "
                           "Height=\"24\" ItemIndex=\"1\">\n   <TabSheet Name=\"TabSheet1\"")));
        // Checks value forms: items joined by encoded line breaks, the date as year-month-day, the
        // modal result by its mr name and the image as base64 inside a Data element.
        QVERIFY(xml.contains(QStringLiteral("Items=\"Raf&#10;Vitrin&#10;\" ItemIndex=\"1\"")));
        QVERIFY(xml.contains(QStringLiteral("Date=\"2024-02-29\"")));
        QVERIFY(xml.contains(QStringLiteral("ModalResult=\"mrOk\"")));
        QVERIFY(xml.contains(QStringLiteral("<Data>iVBORw0KGgo=</Data>")));
    }

    // The example must read cleanly and be written back byte for byte, so the document and the
    // writer cannot drift apart; the index checks pin which control stands where in it.
    void documentedExampleRoundTrips() {
        const QByteArray example = documentedDialogExample();
        QVERIFY(!example.isEmpty());
        const ReadResult read = readTemplate(example);
        QVERIFY(read.ok());
        QCOMPARE(writeTemplate(read.definition), example);
        const ReportDefinition& d = read.definition;
        QCOMPARE(d.dialogPages.size(), std::size_t(1));
        const DialogPage& page = d.dialogPages[0];
        QCOMPARE(page.reportPagesBefore, 0);
        QCOMPARE(page.controls.size(), std::size_t(6));
        QCOMPARE(page.controls[1].kind, DialogControlKind::Edit);
        QCOMPARE(page.controls[1].text, QStringLiteral("Ahmet Yılmaz"));
        QCOMPARE(page.controls[3].items, (QStringList{"Raf", "Vitrin"}));
        QCOMPARE(page.controls[4].modalResult, ModalResult::Ok);
    }

    // A damaged value is reported and left at its default; controls in an element that holds
    // none are kept as unknown content.
    void damagedControlsAreReported() {
        // One button with two damaged values and one edit holding a label; an edit is not a
        // container, so the label cannot become its child.
        const QByteArray xml = R"(<Report><DialogPage Name="D">
 <ButtonControl Name="B" ModalResult="mrMaybe" ItemIndex="-7"/>
 <EditControl Name="E"><LabelControl Name="Inside"/></EditControl>
</DialogPage></Report>)";
        const ReadResult read = readTemplate(xml);
        QCOMPARE(read.errors.size(), std::size_t(2));
        const DialogPage& page = read.definition.dialogPages.at(0);
        // Both damaged values fall back: ModalResult to None and ItemIndex to -1, so -7 is not
        // taken as an index.
        QCOMPARE(page.controls.at(0).modalResult, ModalResult::None);
        QCOMPARE(page.controls.at(0).itemIndex, -1);
        // The label is kept as the edit's single unknown element, not as a child control.
        QVERIFY(page.controls.at(1).children.empty());
        QCOMPARE(page.controls.at(1).unknown.elements.size(), std::size_t(1));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestDialogPageIo)
#include "tst_dialog_page_io.moc"
