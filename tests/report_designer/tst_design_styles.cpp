// The styles editor: the dialog edits a copy of the report's styles, the command stores them in
// one undo step and gives the objects that name them their look.
#include "report/designer/design_document.h"
#include "report/designer/style_commands.h"
#include "report/designer/styles_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace report;
using namespace report::designer;

namespace {

ReportDefinition reportWithStyledMemo() {
    ReportDefinition d;
    ReportPage page;
    page.name = QStringLiteral("Page1");
    MemoObject memo;
    memo.name = QStringLiteral("Memo1");
    memo.width = 100;
    memo.height = 20;
    memo.style = QStringLiteral("Fiyat");
    page.objects.push_back(memo);
    d.pages.push_back(page);
    return d;
}

} // namespace

class TestDesignStyles : public QObject {
    Q_OBJECT

private slots:
    void commandAppliesAndUndoes();
    void dialogAddsNamesAndRemoves();
};

void TestDesignStyles::commandAppliesAndUndoes() {
    DesignDocument document(reportWithStyledMemo());
    Style style;
    style.name = QStringLiteral("fiyat");
    style.font.height = 30;
    style.frame.bottom = true;
    QVERIFY(setReportStyles(document, {style}));
    QCOMPARE(document.definition().styles.size(), std::size_t(1));
    const auto& memo = std::get<MemoObject>(document.definition().pages[0].objects[0]);
    QCOMPARE(memo.font.height, 30);
    QVERIFY(memo.frame.bottom);
    QCOMPARE(document.undoLabel(), QStringLiteral("Stiller"));
    QVERIFY(document.undo());
    QVERIFY(document.definition().styles.empty());
    QCOMPARE(std::get<MemoObject>(document.definition().pages[0].objects[0]).font.height, 13);
}

void TestDesignStyles::dialogAddsNamesAndRemoves() {
    Style existing;
    existing.name = QStringLiteral("Baslik");
    StylesDialog dialog({existing});
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("styleList"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("styleName"));
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("addStyle"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("removeStyle"));
    auto* bottom = dialog.findChild<QCheckBox*>(QStringLiteral("frameBottom"));
    auto* applyFrame = dialog.findChild<QCheckBox*>(QStringLiteral("applyFrame"));
    QVERIFY(list && name && add && remove && bottom && applyFrame);
    QCOMPARE(name->text(), QStringLiteral("Baslik"));

    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(list->count(), 2);
    QCOMPARE(name->text(), QStringLiteral("Stil1"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Fiyat"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Fiyat"));
    bottom->setChecked(true);
    applyFrame->setChecked(false);

    list->setCurrentRow(0);
    QCOMPARE(name->text(), QStringLiteral("Baslik"));
    QVERIFY(!bottom->isChecked());
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(list->count(), 1);
    QCOMPARE(name->text(), QStringLiteral("Fiyat"));

    const auto& styles = dialog.styles();
    QCOMPARE(styles.size(), std::size_t(1));
    QCOMPARE(styles[0].name, QStringLiteral("Fiyat"));
    QVERIFY(styles[0].frame.bottom);
    QVERIFY(!styles[0].applyFrame);
    QVERIFY(styles[0].applyFont);
}

QTEST_MAIN(TestDesignStyles)
#include "tst_design_styles.moc"
