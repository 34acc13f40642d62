// The outline and thumbnail panels a template asks for: absent by default, one entry per page,
// a click goes to that page, the shown page is marked; the toolbar stays the host's.
#include "fake_document.h"

#include "report/preview/page_panels.h"
#include "report/preview/page_view.h"
#include "report/preview/preview_dialog.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace report;

class PreviewPanelsTest : public QObject {
    Q_OBJECT

private slots:
    void panelsAsAsked_data();
    void panelsAsAsked();
    void panelsFollowThePages();
};

void PreviewPanelsTest::panelsAsAsked_data() {
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("thumbnails");
    QTest::newRow("neither") << false << false;
    QTest::newRow("outline") << true << false;
    QTest::newRow("thumbnails") << false << true;
    QTest::newRow("both") << true << true;
}

void PreviewPanelsTest::panelsAsAsked() {
    QFETCH(bool, outline);
    QFETCH(bool, thumbnails);
    PreviewOptions options;
    options.maximized = false;
    PreviewDialog plain(threeLabels(), options, {});
    options.outlineVisible = outline;
    options.thumbnailVisible = thumbnails;
    PreviewDialog dialog(threeLabels(), options, {});
    QCOMPARE(dialog.pagePanels() != nullptr, outline || thumbnails);
    if (dialog.pagePanels()) {
        QCOMPARE(dialog.pagePanels()->outline() != nullptr, outline);
        QCOMPARE(dialog.pagePanels()->thumbnails() != nullptr, thumbnails);
    }
    // The template adds no toolbar button.
    QCOMPARE(dialog.toolBar()->actions().size(), plain.toolBar()->actions().size());
}

void PreviewPanelsTest::panelsFollowThePages() {
    PreviewOptions options;
    options.maximized = false;
    options.outlineVisible = true;
    options.thumbnailVisible = true;
    PreviewDialog dialog(threeLabels(), options, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    PagePanels* panels = dialog.pagePanels();
    QTreeWidget* outline = panels->outline();
    QListWidget* thumbnails = panels->thumbnails();
    QCOMPARE(outline->topLevelItemCount(), 3);
    QCOMPARE(outline->topLevelItem(2)->text(0), QStringLiteral("Sayfa 3"));
    QCOMPARE(thumbnails->count(), 3);
    QTRY_VERIFY(!thumbnails->item(2)->icon().isNull());

    panels->setCurrentWidget(outline);
    const QRect third = outline->visualItemRect(outline->topLevelItem(2));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, third.center());
    QTRY_COMPARE(dialog.pageView()->currentPage(), 2);
    QCOMPARE(thumbnails->currentRow(), 2);

    dialog.pageView()->goToPage(0);
    QTRY_COMPARE(outline->indexOfTopLevelItem(outline->currentItem()), 0);
    QCOMPARE(thumbnails->currentRow(), 0);
}

int main(int argc, char** argv) {
    // Preferences go to a private configuration folder, never the user's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    PreviewPanelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview_panels.moc"
