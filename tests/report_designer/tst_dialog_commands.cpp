// The designer's commands on dialog pages: where new pages and controls go, names kept unique
// across report and dialog components, renames refused when they clash, events into the script,
// every step undone exactly.
#include "report/designer/design_commands.h"
#include "report/designer/dialog_commands.h"
#include "report/model/blank_report.h"

#include <QTest>

using namespace report;
using namespace report::designer;

namespace {

// Builds a blank A4 portrait report whose first page carries one memo named Edit1, so the tests
// can see that names given to dialog controls step past names already used by report objects.
ReportDefinition reportWithMemo() {
    ReportDefinition d = newBlankReport(kA4PaperSize, Orientation::Portrait);
    MemoObject memo;
    memo.name = QStringLiteral("Edit1"); // a report object may carry a control-like name
    d.pages[0].objects.push_back(memo);
    return d;
}

} // namespace

class TestDialogCommands : public QObject {
    Q_OBJECT

private slots:
    // A page preset with reportPagesBefore = 1 is already in the list, and addDialogPage returns 0
    // and then 1. So each new page goes in ahead of that page, in the order added, and gets
    // reportPagesBefore 0.
    void newPagesComeBeforeTheReportPagesInOrder() {
        DesignDocument document(reportWithMemo());
        DialogPage after;
        after.name = QStringLiteral("After");
        after.reportPagesBefore = 1;
        // The preset page is added through the document's own edit call, with a lambda that
        // returns true, rather than being built into the constructor's definition.
        document.edit(QStringLiteral("setup"), [&](ReportDefinition& d) {
            d.dialogPages.push_back(after);
            return true;
        });
        QCOMPARE(addDialogPage(document), 0);
        QCOMPARE(addDialogPage(document), 1);
        const auto& pages = document.definition().dialogPages;
        QCOMPARE(pages.size(), std::size_t(3));
        QCOMPARE(pages[0].name, QStringLiteral("DialogPage1"));
        QCOMPARE(pages[1].name, QStringLiteral("DialogPage2"));
        QCOMPARE(pages[1].reportPagesBefore, 0);
        QCOMPARE(pages[2].name, QStringLiteral("After"));
        // Deleting index 0 moves DialogPage2 to the front. An index past the end (5 of 2) is
        // refused with false.
        QVERIFY(deleteDialogPage(document, 0));
        QCOMPARE(document.definition().dialogPages[0].name, QStringLiteral("DialogPage2"));
        QVERIFY(!deleteDialogPage(document, 5));
    }

    // Names are numbered per kind across report and dialog components. The first Edit becomes
    // Edit2 because the memo holds Edit1, the next becomes Edit3, and the first CheckBox is
    // CheckBox1.
    void controlsGoIntoContainersWithUniqueNames() {
        DesignDocument document(reportWithMemo());
        const int page = addDialogPage(document);
        // Edit1 is a report object's name already.
        QCOMPARE(insertDialogControl(document, page, DialogControlKind::Edit, {}, {8, 8}),
                 QStringLiteral("Edit2"));
        // The returned name is the handle used as the parent for the next insert. An empty parent
        // puts the control at the page's top level.
        const QString group =
            insertDialogControl(document, page, DialogControlKind::GroupBox, {}, {8, 40});
        QCOMPARE(insertDialogControl(document, page, DialogControlKind::CheckBox, group, {4, 16}),
                 QStringLiteral("CheckBox1"));
        // A page control comes with two tab sheets, TabSheet1 and TabSheet2. An Edit inserted with
        // the page control as parent lands in the first sheet, as the checks below show.
        const QString tabs =
            insertDialogControl(document, page, DialogControlKind::PageControl, {}, {8, 160});
        QCOMPARE(insertDialogControl(document, page, DialogControlKind::Edit, tabs, {2, 2}),
                 QStringLiteral("Edit3"));
        // A control that holds none takes none.
        QCOMPARE(insertDialogControl(document, page, DialogControlKind::Label,
                                     QStringLiteral("Edit2"), {0, 0}),
                 QString());

        const DialogPage& p = document.definition().dialogPages[std::size_t(page)];
        // Only Edit2, the group box and the page control are top level. The checkbox keeps its
        // given position {4, 16} inside the group box, so its left stays 4.0.
        QCOMPARE(p.controls.size(), std::size_t(3));
        QCOMPARE(p.controls[1].children.at(0).name, QStringLiteral("CheckBox1"));
        QCOMPARE(p.controls[1].children.at(0).left, 4.0);
        const DialogControl& pageControl = p.controls[2];
        QCOMPARE(pageControl.children.size(), std::size_t(2));
        QCOMPARE(pageControl.children[0].kind, DialogControlKind::TabSheet);
        QCOMPARE(pageControl.children[0].name, QStringLiteral("TabSheet1"));
        QCOMPARE(pageControl.children[1].name, QStringLiteral("TabSheet2"));
        QCOMPARE(pageControl.children[0].children.at(0).name, QStringLiteral("Edit3"));

        // Deleting a nested control and then undoing brings that child back as a single step.
        QVERIFY(deleteDialogControl(document, page, QStringLiteral("CheckBox1")));
        QVERIFY(document.definition().dialogPages[0].controls[1].children.empty());
        QVERIFY(document.undo());
        QCOMPARE(document.definition().dialogPages[0].controls[1].children.size(), std::size_t(1));
    }

    // Items is split on the newline into two entries, and ItemIndex is parsed from text. An empty
    // control name addresses the dialog page itself, so Caption lands on the page.
    void propertiesRenamesAndTheirRefusals() {
        DesignDocument document(reportWithMemo());
        const int page = addDialogPage(document);
        insertDialogControl(document, page, DialogControlKind::ComboBox, {}, {8, 8});
        QString error;
        QVERIFY(setDialogProperty(document, page, QStringLiteral("ComboBox1"),
                                  QStringLiteral("Items"), QStringLiteral("Raf\nVitrin"), &error));
        QVERIFY(setDialogProperty(document, page, QStringLiteral("ComboBox1"),
                                  QStringLiteral("ItemIndex"), QStringLiteral("1"), &error));
        QVERIFY(setDialogProperty(document, page, {}, QStringLiteral("Caption"),
                                  QStringLiteral("Soru"), &error));
        const DialogPage& p = document.definition().dialogPages[0];
        QCOMPARE(p.caption, QStringLiteral("Soru"));
        QCOMPARE(p.controls[0].items, (QStringList{"Raf", "Vitrin"}));
        QCOMPARE(p.controls[0].itemIndex, 1);

        // Each pair must be refused with a message. Edit1 clashes with the report memo,
        // DialogPage1 with the page's name, 1abc starts with a digit, ItemIndex -5 is negative,
        // and mrMaybe is not an accepted ModalResult.
        struct Refusal {
            const char* property;
            const char* value;
        };
        for (const Refusal& r :
             {Refusal{"Name", "Edit1"}, Refusal{"Name", "DialogPage1"}, Refusal{"Name", "1abc"},
              Refusal{"ItemIndex", "-5"}, Refusal{"ModalResult", "mrMaybe"}}) {
            // Cleared each round, so a message left over from an earlier refusal cannot satisfy
            // the check.
            error.clear();
            QVERIFY2(!setDialogProperty(document, page, QStringLiteral("ComboBox1"),
                                        QString::fromLatin1(r.property),
                                        QString::fromLatin1(r.value), &error),
                     r.value);
            QVERIFY2(!error.isEmpty(), r.value);
        }
        // An accepted rename is looked up by its new name, and one undo restores ComboBox1.
        QVERIFY(setDialogProperty(document, page, QStringLiteral("ComboBox1"),
                                  QStringLiteral("Name"), QStringLiteral("Yer"), &error));
        QVERIFY(findDialogControl(document.definition().dialogPages[0], u"Yer"));
        QVERIFY(document.undo());
        QVERIFY(findDialogControl(document.definition().dialogPages[0], u"ComboBox1"));
    }

    // The handler's procedure name is the component's name followed by the event name. An empty
    // control name addresses the page, giving DialogPage1OnActivate. The name is stored on the
    // control or page, and a matching procedure declaration is written into scriptText. An unknown
    // control yields no handler.
    void eventsGetAProcedureInTheScript() {
        DesignDocument document(reportWithMemo());
        const int page = addDialogPage(document);
        insertDialogControl(document, page, DialogControlKind::Button, {}, {8, 8});
        const auto click = createDialogEventHandler(document, page, QStringLiteral("Button1"),
                                                    QStringLiteral("OnClick"));
        QVERIFY(click);
        QCOMPARE(click->procedure, QStringLiteral("Button1OnClick"));
        const auto activate =
            createDialogEventHandler(document, page, {}, QStringLiteral("OnActivate"));
        QVERIFY(activate);
        const ReportDefinition& d = document.definition();
        QCOMPARE(d.dialogPages[0].controls[0].onClick, QStringLiteral("Button1OnClick"));
        QCOMPARE(d.dialogPages[0].onActivate, QStringLiteral("DialogPage1OnActivate"));
        QVERIFY(d.scriptText.contains(u"procedure Button1OnClick(Sender: TObject);"));
        QVERIFY(d.scriptText.contains(u"procedure DialogPage1OnActivate(Sender: TObject);"));
        QVERIFY(!createDialogEventHandler(document, page, QStringLiteral("Nothing"),
                                          QStringLiteral("OnClick")));
    }
};

QTEST_MAIN(TestDialogCommands)
#include "tst_dialog_commands.moc"
