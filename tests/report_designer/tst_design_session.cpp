#include "report/designer/design_commands.h"
#include "report/designer/design_session.h"
#include "report/designer/object_factory.h"
#include "report/io/template_file.h"
#include "report/model/blank_report.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;
using namespace report::designer;

Q_DECLARE_METATYPE(report::designer::UnsavedChoice)

class TestDesignSession : public QObject {
    Q_OBJECT

private slots:
    void saveThenReloadGivesSameDefinition();
    void blankReportAsksForNameOnce();
    void cancelledFileDialogSavesNothing();
    void saveAsAsksEvenWithName();
    void closePrompt_data();
    void closePrompt();
    void unmodifiedClosesWithoutPrompt();
    void failingSaveLeavesOldFileIntact();
    void extensionAddedOnlyWhenMissing_data();
    void extensionAddedOnlyWhenMissing();
};

namespace {

struct Recorder {
    int fileQuestions = 0;
    int unsavedQuestions = 0;
    QStringList errors;
    QString suggestionSeen;
    QString answer;
    UnsavedChoice choice = UnsavedChoice::Cancel;

    DesignerPrompts prompts() {
        DesignerPrompts p;
        p.askSaveFileName = [this](QWidget*, const QString& suggestion) {
            ++fileQuestions;
            suggestionSeen = suggestion;
            return answer;
        };
        p.askUnsavedChanges = [this](QWidget*, const QString&) {
            ++unsavedQuestions;
            return choice;
        };
        p.showError = [this](QWidget*, const QString& message) { errors << message; };
        return p;
    }
};

void addSomething(DesignDocument& document) {
    insertObject(document, newTextObject(), QPointF(50, 50));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestDesignSession::saveThenReloadGivesSameDefinition() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.fr3"));
    DesignDocument document(newBlankReport(), path);
    addSomething(document);
    insertObject(document, newBarcodeObject(BarcodeKind::QrCode), QPointF(100, 100));
    QVERIFY(setSelectionProperty(document, QStringLiteral("Font.Style"), QStringLiteral("fsBold")));
    Recorder r;
    QVERIFY(saveDocument(document, r.prompts(), nullptr, false));
    QCOMPARE(r.fileQuestions, 0);
    QVERIFY(!document.isModified());
    const LoadResult loaded = loadTemplate(path);
    QCOMPARE(loaded.status, LoadStatus::Loaded);
    QVERIFY(loaded.errors.empty());
    QCOMPARE(loaded.definition, document.definition());
}

void TestDesignSession::blankReportAsksForNameOnce() {
    QTemporaryDir dir;
    DesignDocument document(newBlankReport());
    addSomething(document);
    Recorder r;
    r.answer = dir.filePath(QStringLiteral("UrunBarkod")); // typed without extension
    const QString suggestion = dir.filePath(QStringLiteral("Onerilen.fr3"));
    QVERIFY(saveDocument(document, r.prompts(), nullptr, false, suggestion));
    QCOMPARE(r.fileQuestions, 1);
    QCOMPARE(r.suggestionSeen, suggestion);
    const QString saved = dir.filePath(QStringLiteral("UrunBarkod.fr3"));
    QCOMPARE(document.fileName(), saved);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(loadTemplate(saved).definition, document.definition());
    // The second save goes to the same file without asking, and keeps the first as .bak.
    addSomething(document);
    QVERIFY(saveDocument(document, r.prompts(), nullptr, false));
    QCOMPARE(r.fileQuestions, 1);
    QVERIFY(QFile::exists(saved + QStringLiteral(".bak")));
    QCOMPARE(loadTemplate(saved).definition, document.definition());
}

void TestDesignSession::cancelledFileDialogSavesNothing() {
    QTemporaryDir dir;
    DesignDocument document(newBlankReport());
    addSomething(document);
    Recorder r; // answers with an empty name
    QVERIFY(!saveDocument(document, r.prompts(), nullptr, false));
    QVERIFY(document.isModified());
    QVERIFY(document.fileName().isEmpty());
    QVERIFY(r.errors.isEmpty());
}

void TestDesignSession::saveAsAsksEvenWithName() {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.fr3"));
    DesignDocument document(newBlankReport(), first);
    Recorder r;
    r.answer = dir.filePath(QStringLiteral("b.fr3"));
    QVERIFY(saveDocument(document, r.prompts(), nullptr, true));
    QCOMPARE(r.suggestionSeen, first);
    QCOMPARE(document.fileName(), r.answer);
    QVERIFY(!QFile::exists(first));
}

void TestDesignSession::closePrompt_data() {
    QTest::addColumn<UnsavedChoice>("choice");
    QTest::addColumn<bool>("mayClose");
    QTest::addColumn<bool>("fileWritten");
    QTest::newRow("Kaydet") << UnsavedChoice::Save << true << true;
    QTest::newRow("Kaydetme") << UnsavedChoice::Discard << true << false;
    QTest::newRow("İptal") << UnsavedChoice::Cancel << false << false;
}

void TestDesignSession::closePrompt() {
    QFETCH(UnsavedChoice, choice);
    QFETCH(bool, mayClose);
    QFETCH(bool, fileWritten);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.fr3"));
    DesignDocument document(newBlankReport(), path);
    addSomething(document);
    Recorder r;
    r.choice = choice;
    QCOMPARE(confirmClose(document, r.prompts(), nullptr), mayClose);
    QCOMPARE(r.unsavedQuestions, 1);
    QCOMPARE(QFile::exists(path), fileWritten);
    QCOMPARE(document.isModified(), !fileWritten);
}

void TestDesignSession::unmodifiedClosesWithoutPrompt() {
    DesignDocument document(newBlankReport());
    Recorder r;
    QVERIFY(confirmClose(document, r.prompts(), nullptr));
    QCOMPARE(r.unsavedQuestions, 0);
    // Changed and changed back is unmodified too.
    addSomething(document);
    QVERIFY(document.undo());
    QVERIFY(confirmClose(document, r.prompts(), nullptr));
    QCOMPARE(r.unsavedQuestions, 0);
}

void TestDesignSession::failingSaveLeavesOldFileIntact() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.fr3"));
    DesignDocument document(newBlankReport(), path);
    addSomething(document);
    Recorder r;
    QVERIFY(saveDocument(document, r.prompts(), nullptr, false));
    const QByteArray original = readAll(path);
    QVERIFY(!original.isEmpty());

    // The previous version cannot be kept (a folder sits where the .bak goes): the write fails
    // after the new content is complete, and must leave the target untouched.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("label.fr3.bak")));
    addSomething(document);
    QVERIFY(!saveDocument(document, r.prompts(), nullptr, false));
    QCOMPARE(r.errors.size(), 1);
    QVERIFY(r.errors[0].contains(QStringLiteral("kaydedilemedi")));
    QCOMPARE(readAll(path), original);
    QVERIFY(document.isModified());
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"label.fr3"}));

    // Answering the close prompt with Kaydet while saving fails keeps the designer open.
    r.choice = UnsavedChoice::Save;
    QVERIFY(!confirmClose(document, r.prompts(), nullptr));
    QCOMPARE(readAll(path), original);
}

void TestDesignSession::extensionAddedOnlyWhenMissing_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "/x/RafYatayBarkod"
                          << "/x/RafYatayBarkod.fr3";
    QTest::newRow("fr3") << "/x/a.fr3"
                         << "/x/a.fr3";
    QTest::newRow("other") << "/x/a.xml"
                           << "/x/a.xml";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDesignSession::extensionAddedOnlyWhenMissing() {
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QCOMPARE(withTemplateExtension(given), expected);
}

QTEST_MAIN(TestDesignSession)
#include "tst_design_session.moc"
