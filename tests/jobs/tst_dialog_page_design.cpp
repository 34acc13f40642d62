// A template author's dialog page from start to end in the program: the designer makes a dialog
// page with an edit box, a check box and an OK button, a memo shows Edit1.Text, the template is
// saved; the program's preview then asks for the value and prints what was typed.
#include "dialog_driver.h"
#include "engine_test_support.h"

#include "jobs/report_component.h"
#include "label/label_fields.h"
#include "report/designer/design_commands.h"
#include "report/designer/designer_window.h"
#include "report/designer/dialog_form_view.h"
#include "report/designer/dialog_page_editor.h"
#include "report/designer/dialog_property_list.h"
#include "report/dialog/dialog_window.h"
#include "report/io/template_file.h"
#include "report/model/blank_report.h"
#include "report/preview/preview_dialog.h"
#include "report/preview/show_preview.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace etiket;
using report::designer::DesignerWindow;
using report::designer::DialogPageEditor;

namespace {

// Arms the palette's tool and clicks the dialog page's form at `at`.
void placeControl(DialogPageEditor& editor, const char* tool, QPoint at) {
    QAction* action = editor.palette()->findChild<QAction*>(QString::fromLatin1(tool));
    QVERIFY2(action, tool);
    action->trigger();
    QWidget* form = editor.view()->form();
    QVERIFY(form);
    // The overlay on top of the form takes the clicks.
    QWidget* overlay = form->childAt(at);
    QVERIFY(overlay);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, overlay->mapFrom(form, at));
}

} // namespace

class DialogPageDesignTest : public QObject {
    Q_OBJECT

private slots:
    void designedDialogAsksInThePreview() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("UrunBarkod.fr3"));
        QVERIFY(
            report::saveTemplate(
                report::newBlankReport(report::kA4PaperSize, report::Orientation::Portrait), path)
                .ok);
        LabelFields fields;
        const auto rapor = createReportComponent(fields, nullptr);
        rapor->LoadFromFile(path);

        QStringList names;
        bool saved = false;
        answerNextModal<DesignerWindow>([&](DesignerWindow* designer) {
            designer->showDialogPages();
            DialogPageEditor& editor = *designer->dialogEditor();
            editor.addPage();
            placeControl(editor, "insertEdit", QPoint(20, 20));
            placeControl(editor, "insertCheckBox", QPoint(20, 60));
            placeControl(editor, "insertButton", QPoint(20, 120));
            // The check box's caption, through the property list.
            editor.view()->setSelected(QStringLiteral("CheckBox1"));
            auto* list = editor.properties();
            list->item(list->rowOf(QStringLiteral("Caption")), 1)
                ->setText(QStringLiteral("İndirimli"));
            for (const auto& c : designer->document().definition().dialogPages.at(0).controls)
                names << c.name;
            report::MemoObject memo;
            memo.text = QStringLiteral("[Edit1.Text] [CheckBox1.Checked]");
            memo.width = 300;
            memo.height = 20;
            report::designer::insertObject(designer->document(), memo, QPointF(60, 60));
            saved = designer->save(false);
            designer->accept();
        });
        rapor->DesignReport();
        QVERIFY(saved);
        QCOMPARE(names, (QStringList{"Edit1", "CheckBox1", "Button1"}));

        // The program's preview: the dialog asks, the preview shows the answer.
        rapor->LoadFromFile(path);
        bool asked = false;
        QString checkCaption;
        QStringList printed;
        answerNextModal<report::DialogWindow>([&](report::DialogWindow* window) {
            asked = true;
            auto* edit = qobject_cast<QLineEdit*>(window->controlWidget(QStringLiteral("Edit1")));
            auto* check =
                qobject_cast<QCheckBox*>(window->controlWidget(QStringLiteral("CheckBox1")));
            QVERIFY(edit && check);
            checkCaption = check->text();
            QTest::keyClicks(edit, QStringLiteral("Deneme"));
            check->setChecked(true);
            answerNextModal<report::PreviewDialog>([&](report::PreviewDialog* preview) {
                printed =
                    report::test::pageTexts(*report::preparedReportOf(*preview->document()), 0);
                preview->reject();
            });
            QTest::mouseClick(window->controlWidget(QStringLiteral("Button1")), Qt::LeftButton);
        });
        rapor->ShowReport();
        QVERIFY(asked);
        QCOMPARE(checkCaption, QStringLiteral("İndirimli"));
        QCOMPARE(printed, QStringList{QStringLiteral("Deneme True")});
    }
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    DialogPageDesignTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialog_page_design.moc"
