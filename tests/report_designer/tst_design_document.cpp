/*
 * Checks the undo history of DesignDocument, the designer's editable copy of a ReportDefinition.
 * Edits come either from free functions that take the document, such as insertObject,
 * moveSelection and deleteSelection, or from edit() and the beginLive, updateLive and commitLive
 * sequence. The tests compare whole definitions before and after undo and redo. They check that
 * edits which change nothing leave no step, and that the modified mark follows the position
 * recorded by markSaved().
 */
#include "report/designer/design_commands.h"
#include "report/designer/design_document.h"
#include "report/designer/object_factory.h"
#include "report/model/blank_report.h"

#include <QSignalSpy>
#include <QtTest>

using namespace report;
using namespace report::designer;

class TestDesignDocument : public QObject {
    Q_OBJECT

private slots:
    void newDocumentIsUnmodified();
    void editAndUndoRedoReturnToIdenticalDefinitions();
    void editThatChangesNothingMakesNoStep();
    void modifiedMarkFollowsSavedState();
    void newEditDropsRedo();
    void liveEditMakesOneStep();
    void cancelledLiveEditRestores();
    void undoRestoresSelection();
    void documentWithoutPageGetsOne();
};

namespace {

ReportDefinition blank() {
    return newBlankReport();
}

} // namespace

// The definition handed in must come back equal, so blank() has to give equal values on every call
// for the comparison to hold.
void TestDesignDocument::newDocumentIsUnmodified() {
    DesignDocument document(blank());
    QVERIFY(!document.isModified());
    QVERIFY(!document.canUndo());
    QVERIFY(!document.canRedo());
    QCOMPARE(document.definition(), blank());
    QCOMPARE(document.currentPage().name, QStringLiteral("Page1"));
}

// Records the definition after each of five edits: two inserts, a property change, a move and a
// delete. It then walks back with undo and forward with redo, and each step must land on exactly
// the recorded definition.
void TestDesignDocument::editAndUndoRedoReturnToIdenticalDefinitions() {
    DesignDocument document(blank());
    std::vector<ReportDefinition> states{document.definition()};
    insertObject(document, newTextObject(), QPointF(40, 40));
    states.push_back(document.definition());
    insertObject(document, newBarcodeObject(BarcodeKind::Ean13), QPointF(60, 120));
    states.push_back(document.definition());
    // Relies on the first inserted text object being named Memo1 and the first barcode BarCode1.
    document.setSelection({QStringLiteral("Memo1")});
    QVERIFY(setSelectionProperty(document, QStringLiteral("Font.Height"), 20));
    states.push_back(document.definition());
    QVERIFY(moveSelection(document, QPointF(7.5, -3)));
    states.push_back(document.definition());
    document.setSelection({QStringLiteral("BarCode1")});
    QVERIFY(deleteSelection(document));
    states.push_back(document.definition());
    // Six states: the starting one plus one per edit.
    QCOMPARE(int(states.size()), 6);
    // Each edit must really change the definition; two equal neighbours would let a wrong undo
    // pass unnoticed.
    for (size_t i = 1; i < states.size(); ++i)
        QVERIFY2(!(states[i] == states[i - 1]), qPrintable(QString::number(i)));

    // i runs from 4 down to 0, so five undos visit states[4] through states[0].
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        QVERIFY(document.undo());
        QVERIFY2(document.definition() == states[size_t(i)], qPrintable(QString::number(i)));
    }
    QVERIFY(!document.canUndo());
    // Back at the start with no save made, the document counts as unmodified again.
    QVERIFY(!document.isModified());
    for (size_t i = 1; i < states.size(); ++i) {
        QVERIFY(document.redo());
        QVERIFY2(document.definition() == states[i], qPrintable(QString::number(i)));
    }
    QVERIFY(!document.canRedo());
    // Redoing away from that clean start sets the mark again.
    QVERIFY(document.isModified());
}

// edit() records a step only when its callback returns true and the definition actually differs
// afterwards.
void TestDesignDocument::editThatChangesNothingMakesNoStep() {
    DesignDocument document(blank());
    const QString script = document.definition().scriptText;
    QSignalSpy changed(&document, &DesignDocument::definitionChanged);
    // Returns true but changes nothing, so no step is made.
    QVERIFY(!document.edit(QStringLiteral("nothing"), [](ReportDefinition&) { return true; }));
    // Changes scriptText but returns false, so the change must be thrown away; the scriptText
    // check below confirms it.
    QVERIFY(!document.edit(QStringLiteral("refused"), [](ReportDefinition& d) {
        d.scriptText = QStringLiteral("x");
        return false;
    }));
    QVERIFY(!document.canUndo());
    // Neither the empty edit nor the refused one may emit definitionChanged.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(document.definition().scriptText, script);
}

void TestDesignDocument::modifiedMarkFollowsSavedState() {
    DesignDocument document(blank());
    QSignalSpy modified(&document, &DesignDocument::modifiedChanged);
    insertObject(document, newTextObject(), QPointF(40, 40));
    QVERIFY(document.isModified());
    document.markSaved();
    QVERIFY(!document.isModified());
    insertObject(document, newLineObject(), QPointF(40, 80));
    QVERIFY(document.isModified());
    QVERIFY(document.undo());
    QVERIFY(!document.isModified()); // back at the saved state
    QVERIFY(document.undo());
    QVERIFY(document.isModified()); // before the saved state
    QVERIFY(document.redo());
    QVERIFY(!document.isModified());
    // Six changes of the mark: the insert sets it, markSaved clears it, the second insert sets it,
    // the first undo clears it, the second undo sets it and redo clears it.
    QCOMPARE(modified.count(), 6);
}

// Undo followed by a fresh edit discards the undone step; the newest step is then the line
// insertion.
void TestDesignDocument::newEditDropsRedo() {
    DesignDocument document(blank());
    insertObject(document, newTextObject(), QPointF(40, 40));
    QVERIFY(document.undo());
    QVERIFY(document.canRedo());
    insertObject(document, newLineObject(), QPointF(40, 80));
    QVERIFY(!document.canRedo());
    QCOMPARE(document.undoLabel(), QStringLiteral("Ekle: çizgi"));
}

// Each updateLive callback is applied to the definition as it was at beginLive, and commitLive
// turns the last result into a single undo step.
void TestDesignDocument::liveEditMakesOneStep() {
    DesignDocument document(blank());
    insertObject(document, newTextObject(), QPointF(40, 40));
    const ReportDefinition before = document.definition();
    document.beginLive(QStringLiteral("Taşı"));
    // The steps move by 1 up to 5; if they piled up, left would grow by 15 instead of 5.
    for (int step = 1; step <= 5; ++step)
        document.updateLive([&](ReportDefinition& d) {
            return moveObjects(d, 0, {QStringLiteral("Memo1")}, QPointF(step, step));
        });
    // Every update starts from the state at begin, so the last one alone counts.
    QCOMPARE(objectBase(document.definition().pages[0].objects[0]).left,
             objectBase(before.pages[0].objects[0]).left + 5);
    QVERIFY(document.commitLive());
    // One undo returns all the way to `before`, so five updates made only one step.
    QVERIFY(document.undo());
    QCOMPARE(document.definition(), before);
}

// cancelLive puts back the state from beginLive and records nothing, so the newest step is still
// the text insertion.
void TestDesignDocument::cancelledLiveEditRestores() {
    DesignDocument document(blank());
    insertObject(document, newTextObject(), QPointF(40, 40));
    const ReportDefinition before = document.definition();
    document.beginLive(QStringLiteral("Taşı"));
    document.updateLive([&](ReportDefinition& d) {
        return moveObjects(d, 0, {QStringLiteral("Memo1")}, QPointF(30, 30));
    });
    QVERIFY(!(document.definition() == before));
    document.cancelLive();
    QCOMPARE(document.definition(), before);
    QCOMPARE(document.undoLabel(), QStringLiteral("Ekle: metin"));
    // A drag that ends where it began is no step either.
    document.beginLive(QStringLiteral("Taşı"));
    document.updateLive([](ReportDefinition&) { return true; });
    // The update returned true but changed nothing, so commitLive makes no step and returns false.
    QVERIFY(!document.commitLive());
    QCOMPARE(document.undoLabel(), QStringLiteral("Ekle: metin"));
}

void TestDesignDocument::undoRestoresSelection() {
    DesignDocument document(blank());
    insertObject(document, newTextObject(), QPointF(40, 40));
    insertObject(document, newTextObject(), QPointF(40, 80));
    document.setSelection({QStringLiteral("Memo1"), QStringLiteral("Memo2")});
    // Deleting the selected objects also empties the selection.
    QVERIFY(deleteSelection(document));
    QVERIFY(document.selection().isEmpty());
    QVERIFY(document.undo());
    QCOMPARE(document.selection(), QStringList({"Memo1", "Memo2"}));
    // Each undo brings back the selection as it was before its step.
    QVERIFY(document.undo());
    // The second undo removes Memo2's insertion; before that step, the first insertion had left
    // Memo1 selected.
    QCOMPARE(document.selection(), QStringList({"Memo1"}));
}

// A definition with no pages gets a page named Page1 when the document is built, and that added
// page does not count as a change.
void TestDesignDocument::documentWithoutPageGetsOne() {
    ReportDefinition empty;
    DesignDocument document(empty);
    QCOMPARE(int(document.definition().pages.size()), 1);
    QCOMPARE(document.currentPage().name, QStringLiteral("Page1"));
    QVERIFY(!document.isModified());
}

QTEST_MAIN(TestDesignDocument)
#include "tst_design_document.moc"
