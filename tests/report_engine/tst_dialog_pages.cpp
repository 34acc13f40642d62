// Dialog pages while a report is prepared: shown at their place among the report pages through
// the host's presenter, OK goes on and anything else cancels, scripts and texts reach the
// controls by name; without a presenter the stored values are taken, with a warning per page.
#include "engine_test_support.h"

#include "report/engine/report.h"

#include <QTest>

using namespace report;
using namespace report::test;

namespace {

DialogControl control(DialogControlKind kind, const QString& name) {
    DialogControl c;
    c.kind = kind;
    c.name = name;
    return c;
}

// A dialog page with an edit box, a check box, a combo box, a date edit and a list box.
DialogPage askingPage(const QString& name, int reportPagesBefore = 0) {
    DialogPage page;
    page.name = name;
    page.reportPagesBefore = reportPagesBefore;
    DialogControl edit = control(DialogControlKind::Edit, QStringLiteral("Edit1"));
    edit.text = QStringLiteral("kayıtlı");
    DialogControl check = control(DialogControlKind::CheckBox, QStringLiteral("CheckBox1"));
    DialogControl combo = control(DialogControlKind::ComboBox, QStringLiteral("ComboBox1"));
    combo.items = {QStringLiteral("Raf"), QStringLiteral("Vitrin")};
    DialogControl date = control(DialogControlKind::DateEdit, QStringLiteral("DateEdit1"));
    date.date = QDate(2024, 5, 1);
    DialogControl list = control(DialogControlKind::ListBox, QStringLiteral("ListBox1"));
    list.items = {QStringLiteral("bir"), QStringLiteral("iki")};
    page.controls = {edit, check, combo, date, list};
    return page;
}

ReportDefinition reportAsking(const QString& text, const QString& script = {}) {
    ReportDefinition d;
    d.scriptText = script;
    ReportPage page = labelPage(QStringLiteral("Page1"), 100, 30);
    page.objects.push_back(memo(QStringLiteral("Memo1"), text, 0, 0, 370, 20));
    d.pages.push_back(page);
    d.dialogPages.push_back(askingPage(QStringLiteral("DialogPage1")));
    return d;
}

QStringList warnings(const EngineErrors& errors) {
    QStringList texts;
    for (const EngineError& e : errors)
        texts << QStringLiteral("%1 %2")
                     .arg(e.isWarning() ? QStringLiteral("W") : QStringLiteral("E"))
                     .arg(e.text());
    return texts;
}

DialogControl& controlOf(DialogSession& session, int index) {
    return session.page().controls.at(std::size_t(index));
}

} // namespace

class TestDialogPages : public QObject {
    Q_OBJECT

private slots:
    void withoutAPresenterTheStoredValuesPrintWithAWarningPerPage() {
        Report report;
        ReportDefinition d = reportAsking(
            QStringLiteral("[Edit1.Text] [FormatDateTime('yyyy-mm-dd', DateEdit1.Date)]"));
        d.dialogPages.push_back(askingPage(QStringLiteral("DialogPage2")));
        DialogPage hidden = askingPage(QStringLiteral("Hidden"));
        hidden.visible = false;
        d.dialogPages.push_back(hidden);
        report.setDefinition(d);
        QVERIFY(report.prepareReport());
        QCOMPARE(pageTexts(*report.preparedReport(), 0),
                 QStringList{QStringLiteral("kayıtlı 2024-05-01")});
        const QStringList problems = warnings(report.takeErrors());
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems[0].startsWith(u"W DialogPage1"), qPrintable(problems.join(u'\n')));
        QVERIFY2(problems[1].startsWith(u"W DialogPage2"), qPrintable(problems.join(u'\n')));
        // The next run warns again: each run is a new report.
        QVERIFY(report.prepareReport());
        QCOMPARE(report.takeErrors().size(), std::size_t(2));
    }

    void valuesChangedInTheWindowPrintAfterOk() {
        Report report;
        report.setDefinition(reportAsking(QStringLiteral(
            "[Edit1.Text]|[CheckBox1.Checked]|[ComboBox1.Text]|[ComboBox1.ItemIndex]")));
        int shown = 0;
        report.setDialogPresenter([&](DialogSession& session) {
            ++shown;
            controlOf(session, 0).text = QStringLiteral("Ayşe");
            controlOf(session, 1).checked = true;
            controlOf(session, 2).setItemIndex(1);
            return ModalResult::Ok;
        });
        QVERIFY(report.prepareReport());
        QCOMPARE(shown, 1);
        QCOMPARE(pageTexts(*report.preparedReport(), 0),
                 QStringList{QStringLiteral("Ayşe|True|Vitrin|1")});
        QVERIFY2(report.errors().empty(), qPrintable(warnings(report.errors()).join(u'\n')));
        // The loaded definition keeps its stored values for the next run.
        QCOMPARE(report.definition().dialogPages[0].controls[0].text, QStringLiteral("kayıtlı"));
    }

    void anyOtherCloseCancelsTheReport_data() {
        QTest::addColumn<ModalResult>("result");
        QTest::newRow("cancel") << ModalResult::Cancel;
        QTest::newRow("none (close box)") << ModalResult::None;
        QTest::newRow("abort") << ModalResult::Abort;
        QTest::newRow("yes") << ModalResult::Yes;
    }

    void anyOtherCloseCancelsTheReport() {
        QFETCH(ModalResult, result);
        Report report;
        ReportDefinition d = reportAsking(QStringLiteral("[Edit1.Text]"));
        d.pages.push_back(d.pages[0]);
        d.dialogPages[0].reportPagesBefore = 1; // after the first page was prepared
        report.setDefinition(d);
        report.setDialogPresenter([&](DialogSession&) { return result; });
        QVERIFY(!report.prepareReport());
        QVERIFY(!report.preparedReport());
        QVERIFY(report.errors().empty()); // no message, as a cancelled print dialog
    }

    // Dialog pages show where they stand: before, between and after the report pages.
    void dialogPagesShowAtTheirPlace() {
        Report report;
        ReportDefinition d;
        d.scriptText = QStringLiteral("procedure PageShown(Sender: TObject);\n"
                                      "begin ShowMessage(Sender.Name); end;\n"
                                      "begin end.");
        for (const char* name : {"Page1", "Page2"}) {
            ReportPage page = labelPage(QString::fromLatin1(name), 50, 20);
            page.onBeforePrint = QStringLiteral("PageShown");
            d.pages.push_back(page);
        }
        d.dialogPages = {askingPage(QStringLiteral("Before")),
                         askingPage(QStringLiteral("Between"), 1),
                         askingPage(QStringLiteral("After"), 2)};
        report.setDefinition(d);
        QStringList sequence;
        report.setMessageHandler([&](const QString& text) { sequence << text; });
        report.setDialogPresenter([&](DialogSession& session) {
            sequence << session.page().name;
            return ModalResult::Ok;
        });
        QVERIFY(report.prepareReport());
        QCOMPARE(sequence, (QStringList{"Before", "Page1", "Between", "Page2", "After"}));
    }

    void scriptsSkipPagesAndReadAndWriteControls() {
        const QString script =
            QStringLiteral("procedure DialogPage1OnActivate(Sender: TObject);\n"
                           "begin\n"
                           "  Edit1.Text := 'etkin';\n"
                           "  ComboBox1.Text := 'Vitrin';\n"
                           "  ListBox1.Items.Add('üç');\n"
                           "  ListBox1.ItemIndex := ListBox1.Items.Count - 1;\n"
                           "  DateEdit1.Date := DateEdit1.Date + 1;\n"
                           "end;\n"
                           "procedure Button1OnClick(Sender: TObject);\n"
                           "begin\n"
                           "  CheckBox1.Checked := not CheckBox1.Checked;\n"
                           "  Edit1.Text := Edit1.Text + ' ' + TButton(Sender).Name;\n"
                           "end;\n"
                           "procedure DialogPage1OnDeactivate(Sender: TObject);\n"
                           "begin Edit1.Text := Edit1.Text + ' kapandı'; end;\n"
                           "begin\n"
                           "  Skipped.Visible := False;\n"
                           "end.");
        ReportDefinition d = reportAsking(
            QStringLiteral("[Edit1.Text]|[CheckBox1.Checked]|[ComboBox1.ItemIndex]|"
                           "[ListBox1.Text]|[FormatDateTime('yyyy-mm-dd', DateEdit1.Date)]"),
            script);
        d.dialogPages[0].onActivate = QStringLiteral("DialogPage1OnActivate");
        d.dialogPages[0].onDeactivate = QStringLiteral("DialogPage1OnDeactivate");
        DialogControl button = control(DialogControlKind::Button, QStringLiteral("Button1"));
        button.onClick = QStringLiteral("Button1OnClick");
        d.dialogPages[0].controls.push_back(button);
        d.dialogPages.push_back(askingPage(QStringLiteral("Skipped")));
        d.dialogPages.back().controls.clear();
        Report report;
        report.setDefinition(d);
        QStringList shown;
        report.setDialogPresenter([&](DialogSession& session) {
            shown << session.page().name;
            // What the window shows is what the activate event left.
            if (controlOf(session, 0).text != QStringLiteral("etkin"))
                return ModalResult::Cancel;
            const DialogControl& pressed = session.page().controls.back();
            session.runEvent(pressed.onClick, &pressed);
            return ModalResult::Ok;
        });
        QVERIFY(report.prepareReport());
        QCOMPARE(shown, QStringList{QStringLiteral("DialogPage1")});
        QVERIFY2(report.errors().empty(), qPrintable(warnings(report.errors()).join(u'\n')));
        QCOMPARE(pageTexts(*report.preparedReport(), 0),
                 QStringList{QStringLiteral("etkin Button1 kapandı|True|1|üç|2024-05-02")});
    }

    void badValuesFromScriptsAreReported() {
        Report report;
        report.setDefinition(reportAsking(
            QStringLiteral("[Edit1.Text]"),
            QStringLiteral("begin DateEdit1.Date := 'dün'; Edit1.Nothing := 1; end.")));
        QVERIFY(report.prepareReport());
        const QStringList problems = warnings(report.takeErrors());
        QVERIFY2(problems.filter(QStringLiteral("E ")).size() == 1,
                 qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestDialogPages)
#include "tst_dialog_pages.moc"
