// A dialog page as the user meets it: the report component shows the real window while it
// prepares; what is typed and ticked there prints after OK, Cancel or the close box prepare
// nothing, and a button's script event changes what the window shows.
#include "engine_test_support.h"

#include "report/component/report_component.h"
#include "report/dialog/dialog_window.h"
#include "report/dialog/edit_mask.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace report;
using namespace report::test;

namespace {

DialogControl control(DialogControlKind kind, const QString& name, double left, double top) {
    DialogControl c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = 140;
    c.height = 24;
    return c;
}

ReportDefinition askingReport() {
    ReportDefinition d;
    d.scriptText = QStringLiteral("procedure Button3OnClick(Sender: TObject);\n"
                                  "begin Label1.Caption := 'Merhaba ' + Edit1.Text; end;\n"
                                  "begin end.");
    DialogPage page;
    page.name = QStringLiteral("DialogPage1");
    page.caption = QStringLiteral("Etiket bilgisi");
    page.width = 320;
    page.height = 200;
    DialogControl label = control(DialogControlKind::Label, QStringLiteral("Label1"), 8, 8);
    DialogControl edit = control(DialogControlKind::Edit, QStringLiteral("Edit1"), 8, 40);
    DialogControl check = control(DialogControlKind::CheckBox, QStringLiteral("CheckBox1"), 8, 72);
    check.caption = QStringLiteral("İndirimli");
    DialogControl combo =
        control(DialogControlKind::ComboBox, QStringLiteral("ComboBox1"), 160, 40);
    combo.items = {QStringLiteral("Raf"), QStringLiteral("Vitrin")};
    combo.itemIndex = 0;
    combo.text = QStringLiteral("Raf");
    DialogControl ok = control(DialogControlKind::Button, QStringLiteral("Button1"), 8, 160);
    ok.caption = QStringLiteral("Tamam");
    ok.modalResult = ModalResult::Ok;
    DialogControl cancel = control(DialogControlKind::Button, QStringLiteral("Button2"), 160, 160);
    cancel.caption = QStringLiteral("Vazgeç");
    cancel.modalResult = ModalResult::Cancel;
    DialogControl greet = control(DialogControlKind::Button, QStringLiteral("Button3"), 8, 104);
    greet.onClick = QStringLiteral("Button3OnClick");
    page.controls = {label, edit, check, combo, ok, cancel, greet};
    d.dialogPages.push_back(page);
    ReportPage report = labelPage(QStringLiteral("Page1"), 100, 30);
    report.objects.push_back(memo(QStringLiteral("Memo1"),
                                  QStringLiteral("[Edit1.Text]|[CheckBox1.Checked]|"
                                                 "[ComboBox1.Text]|[Label1.Caption]"),
                                  0, 0, 370, 20));
    d.pages.push_back(report);
    return d;
}

// Runs `drive` on the dialog window once it is up.
void whenDialogShows(std::function<void(DialogWindow&)> drive) {
    QTimer::singleShot(0, [drive] {
        auto* window = qobject_cast<DialogWindow*>(QApplication::activeModalWidget());
        QVERIFY(window);
        drive(*window);
    });
}

template <class W> W* widget(DialogWindow& window, const char* name) {
    return qobject_cast<W*>(window.controlWidget(QString::fromLatin1(name)));
}

} // namespace

class TestDialogWindow : public QObject {
    Q_OBJECT

private slots:
    void typedValuesPrintAfterOk() {
        QWidget owner;
        ReportComponent component(&owner);
        component.report().setDefinition(askingReport());
        QString title;
        whenDialogShows([&](DialogWindow& window) {
            title = window.windowTitle();
            QTest::keyClicks(widget<QLineEdit>(window, "Edit1"), QStringLiteral("Ali Veli"));
            // On the box itself, as a user clicks it.
            QTest::mouseClick(widget<QCheckBox>(window, "CheckBox1"), Qt::LeftButton, {},
                              QPoint(6, 12));
            widget<QComboBox>(window, "ComboBox1")->setCurrentIndex(1);
            QTest::mouseClick(widget<QPushButton>(window, "Button3"), Qt::LeftButton);
            // The script's answer shows at once.
            QCOMPARE(widget<QLabel>(window, "Label1")->text(), QStringLiteral("Merhaba Ali Veli"));
            QTest::mouseClick(widget<QPushButton>(window, "Button1"), Qt::LeftButton);
        });
        QVERIFY(component.prepareReport());
        QCOMPARE(title, QStringLiteral("Etiket bilgisi"));
        QCOMPARE(pageTexts(*component.report().preparedReport(), 0),
                 QStringList{QStringLiteral("Ali Veli|True|Vitrin|Merhaba Ali Veli")});
    }

    void cancelPreparesNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel button") << false;
        QTest::newRow("close box") << true;
    }

    void cancelPreparesNothing() {
        QFETCH(bool, closeBox);
        QWidget owner;
        ReportComponent component(&owner);
        component.report().setDefinition(askingReport());
        whenDialogShows([closeBox](DialogWindow& window) {
            QTest::keyClicks(widget<QLineEdit>(window, "Edit1"), QStringLiteral("x"));
            if (closeBox)
                window.close();
            else
                QTest::mouseClick(widget<QPushButton>(window, "Button2"), Qt::LeftButton);
        });
        QVERIFY(!component.prepareReport());
        QVERIFY(!component.report().preparedReport());
        QVERIFY(component.report().errors().empty());
        QVERIFY(!QApplication::activeModalWidget()); // no message box was left behind
    }

    // Every kind of control gets a widget that shows its stored value.
    void everyKindShowsItsValue() {
        DialogPage page;
        page.name = QStringLiteral("D");
        for (int k = 0; k <= static_cast<int>(DialogControlKind::CheckListBox); ++k) {
            const auto kind = static_cast<DialogControlKind>(k);
            if (kind != DialogControlKind::TabSheet)
                page.controls.push_back(control(kind, dialogControlElementName(kind), 0, 0));
        }
        page.controls[2].text = QStringLiteral("satır");
        DialogControl& date = page.controls[static_cast<int>(DialogControlKind::DateEdit) - 1];
        date.date = QDate(2024, 5, 1);
        DialogControl& tabs = page.controls[static_cast<int>(DialogControlKind::PageControl)];
        for (const char* name : {"A", "B"}) {
            DialogControl sheet =
                control(DialogControlKind::TabSheet, QString::fromLatin1(name), 0, 0);
            sheet.caption = sheet.name;
            tabs.children.push_back(sheet);
        }
        tabs.itemIndex = 1;
        struct Session : DialogSession {
            DialogPage* shown;
            DialogPage& page() override { return *shown; }
            void runEvent(const QString&, const DialogControl*, int) override {}
        } session;
        session.shown = &page;
        DialogWindow window(session);
        QCOMPARE(widget<QDateEdit>(window, "DateEditControl")->date(), QDate(2024, 5, 1));
        auto* tabWidget = widget<QTabWidget>(window, "PageControl");
        QCOMPARE(tabWidget->count(), 2);
        QCOMPARE(tabWidget->currentIndex(), 1);
        QCOMPARE(tabWidget->tabText(0), QStringLiteral("A"));
        for (const DialogControl& c : page.controls)
            QVERIFY2(window.controlWidget(c.name), qPrintable(c.name));
    }

    void editMasksTranslate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("qt");
        QTest::newRow("date") << "!99/99/0000;1;_"
                              << "00/00/9999;_";
        QTest::newRow("blank given") << "000-CC;0;*"
                                     << "999-XX;*";
        QTest::newRow("escaped literal") << "\\0AA"
                                         << "\\0AA;_";
        QTest::newRow("none") << ""
                              << "";
    }

    void editMasksTranslate() {
        QFETCH(QString, stored);
        QFETCH(QString, qt);
        QCOMPARE(qtInputMask(stored), qt);
    }
};

QTEST_MAIN(TestDialogWindow)
#include "tst_dialog_window.moc"
