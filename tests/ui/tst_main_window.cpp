#include "app/startup_values.h"
#include "fake_report.h"
#include "jobs/application_title.h"
#include "ui/image_caption_button.h"
#include "ui/multi_panel_column.h"
#include "ui/uYazdir.h"
#include "ui/window_rules.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace etiket;

namespace {

struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
};

// Closes the next modal message box and tells what it showed.
void closeNextMessageBox(SeenBox& seen) {
    QTimer::singleShot(0, qApp, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << QString::number(box->standardButton(button), 16);
        box->accept();
    });
}

QColor pixelAt(const QImage& image, QPoint point) {
    return QColor(image.pixel(point));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:

    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(folder_->path()).mkpath("Rapor/etiket"));
        QVERIFY(QDir(folder_->path()).mkpath("temp"));
        calls_.clear();
        window_ = std::make_unique<TfrmYazdir>(
            [this](LabelFields&, QWidget*) { return std::make_unique<FakeReport>(calls_); });
        // The actions read the folders and the mode at each click.
        etiketPath = folder_->path() + "/Rapor/etiket/";
        etiketOku = folder_->path() + "/temp/";
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void designedLayout() {
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window_->geometry(), work);
        const int inner = window_->width() - 14;

        QCOMPARE(child("pnlMain")->geometry(), QRect(7, 7, inner, window_->height() - 14));
        QCOMPARE(child("pnlHeader")->geometry(), QRect(0, 0, inner, 70));
        QCOMPARE(child("Shape1")->geometry(), QRect(0, 68, inner, 2));
        QCOMPARE(child("PnlKapat")->geometry(), QRect(inner - 71, 0, 71, 68));
        QCOMPARE(child("btnClose")->geometry(), QRect(3, 3, 65, 62));
        QCOMPARE(child("pnlContent")->geometry(), QRect(0, 70, inner, window_->height() - 14 - 70));

        auto* title = window_->findChild<QLabel*>("lblTitle");
        QCOMPARE(title->pos(), QPoint(30, 18));
        QCOMPARE(title->size(), title->sizeHint()); // sized to its text

        const int displayWidth = QGuiApplication::primaryScreen()->geometry().width();
        QCOMPARE(child("OMultiPanel1")->geometry(),
                 QRect(columnLeftForDisplay(displayWidth, 427), 61, 427, 522));

        const QList<QPair<const char*, QRect>> slotTable = {
            {"pnlYazdir", {0, 0, 427, 87}},        {"PnlOnizle", {0, 97, 427, 77}},
            {"PnlUrun", {0, 184, 427, 77}},        {"pnlDizaynDikey", {0, 271, 427, 77}},
            {"pnlDizaynYatay", {0, 358, 427, 77}}, {"pnlDizaynUrun", {0, 445, 427, 77}}};
        for (const auto& [name, slot] : slotTable)
            QCOMPARE(child(name)->geometry(), slot);
        QCOMPARE(child("btnYazdir")->geometry(), QRect(10, 10, 407, 67));
        for (const char* name :
             {"SpeedButton1", "SpeedButton2", "btnDizayn", "SpeedButton3", "SpeedButton4"})
            QCOMPARE(child(name)->geometry(), QRect(10, 10, 407, 57));
    }

    void coloursOnScreen() {
        const QImage shot = window_->grab().toImage();
        const int right = window_->width() - 1;
        QCOMPARE(pixelAt(shot, {3, 3}), QColor(0x00, 0x80, 0xC0));           // frame
        QCOMPARE(pixelAt(shot, {right - 3, 300}), QColor(0x00, 0x80, 0xC0)); // frame
        QCOMPARE(pixelAt(shot, {12, 12}), QColor(0x81, 0xC5, 0x8B));         // header
        QCOMPARE(pixelAt(shot, {12, 7 + 68}), QColor(0xCC, 0xCC, 0xCC));     // grey line
        QCOMPARE(pixelAt(shot, {right - 7 - 30, 7 + 69}),
                 QColor(0xCC, 0xCC, 0xCC)); // under the close box
        QCOMPARE(pixelAt(shot, {right - 7 - 1, 7 + 1}), QColor(0x89, 0x1C, 0x0C)); // close box
        QCOMPARE(pixelAt(shot, {12, 7 + 75}), QColor(0xC4, 0xCF, 0xD0));           // content

        const QPoint column = child("OMultiPanel1")->mapTo(window_.get(), QPoint(0, 0));
        const QList<QPair<int, QColor>> panels = {
            {0, QColor(0x81, 0xA2, 0xC9)},   {97, QColor(0x71, 0xBD, 0xA5)},
            {184, QColor(0x71, 0xBD, 0xA5)}, {271, QColor(0x95, 0xC0, 0xC4)},
            {358, QColor(0x81, 0xA2, 0xC9)}, {445, QColor(0x78, 0xC7, 0xD8)}};
        for (const auto& [top, colour] : panels)
            QCOMPARE(pixelAt(shot, column + QPoint(4, top + 4)), colour);
        QCOMPARE(pixelAt(shot, column + QPoint(4, 92)), QColor(0xC4, 0xCF, 0xD0)); // a gap
    }

    void fontsAndCursors() {
        auto* title = window_->findChild<QLabel*>("lblTitle");
        QCOMPARE(title->font().pixelSize(), 25);
        QVERIFY(title->font().bold());
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0x2A, 0x2A, 0x2A));
        QCOMPARE(title->cursor().shape(), Qt::ArrowCursor);

        auto* close = window_->findChild<ImageCaptionButton*>("btnClose");
        QCOMPARE(close->text(), QString(QChar(0x2715)));
        QCOMPARE(close->font().pixelSize(), 24);
        QVERIFY(close->font().bold());
        QCOMPARE(close->cursor().shape(), Qt::PointingHandCursor);

        for (const char* name : {"btnYazdir", "SpeedButton1", "SpeedButton2", "btnDizayn",
                                 "SpeedButton3", "SpeedButton4"}) {
            auto* button = window_->findChild<ImageCaptionButton*>(name);
            QCOMPARE(button->font().pixelSize(), 27);
            QVERIFY(button->font().bold());
            QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::white));
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        }
        if (!QFontDatabase::families().contains("Segoe UI"))
            QCOMPARE(QFontInfo(title->font()).family(), QString("Open Sans"));
    }

    void actionListHoldsTheSixActions() {
        auto* list = window_->findChild<QActionGroup*>("ActionList1");
        QVERIFY(list);
        QStringList names;
        for (const QAction* action : list->actions()) {
            QCOMPARE(action->text(), action->objectName());
            QVERIFY(action->shortcut().isEmpty());
            names << action->objectName();
        }
        names.sort();
        QCOMPARE(names, (QStringList{"dizaynUrun", "dizaynYatay", "dizayndikey", "onizle",
                                     "urunyaz", "yaz"}));
    }

    // Buttons and actions run their handlers; the design handlers need nothing on disk.
    void buttonsAndActionsRunTheirJobs_data() {
        QTest::addColumn<bool>("viaAction");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("templateName");
        QTest::newRow("btnDizayn") << false << "btnDizayn"
                                   << "RafDikeyBarkod.fr3";
        QTest::newRow("SpeedButton3") << false << "SpeedButton3"
                                      << "RafYatayBarkod.fr3";
        QTest::newRow("SpeedButton4") << false << "SpeedButton4"
                                      << "UrunBarkod.fr3";
        QTest::newRow("dizayndikey") << true << "dizayndikey"
                                     << "RafDikeyBarkod.fr3";
        QTest::newRow("dizaynYatay") << true << "dizaynYatay"
                                     << "RafYatayBarkod.fr3";
        QTest::newRow("dizaynUrun") << true << "dizaynUrun"
                                    << "UrunBarkod.fr3";
    }
    void buttonsAndActionsRunTheirJobs() {
        QFETCH(bool, viaAction);
        QFETCH(QString, trigger);
        QFETCH(QString, templateName);
        if (viaAction)
            window_->findChild<QAction*>(trigger)->trigger();
        else
            QTest::mouseClick(window_->findChild<ImageCaptionButton*>(trigger), Qt::LeftButton);
        QCOMPARE(calls_,
                 (QStringList{"LoadFromFile " + etiketPath + templateName, "DesignReport"}));
    }

    void printAndPreviewButtons() {
        GIslem = "yatayetiket";
        writeFile(etiketOku + "etiket.json", R"({"kopya":2})");
        writeFile(etiketPath + "RafYatayBarkod.fr3", "template");
        QTest::mouseClick(window_->findChild<ImageCaptionButton*>("btnYazdir"), Qt::LeftButton);
        QTest::mouseClick(window_->findChild<ImageCaptionButton*>("SpeedButton1"), Qt::LeftButton);
        const QString loaded = "LoadFromFile " + etiketPath + "RafYatayBarkod.fr3";
        QCOMPARE(calls_, (QStringList{loaded, "PrepareReport", "Print", loaded, "ShowReport"}));
    }

    // A foreseen failure: the text, one OK button, no icon, the application's title.
    void messageBoxOfAForeseenFailure_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("labelFile");
        QTest::addColumn<QString>("text");
        QTest::newRow("no label file") << "dikeyetiket" << false << "etiket.json bulunamadı!";
        QTest::newRow("no mode") << "" << true << "Etiket parametresi yok: ";
        QTest::newRow("markup shown as typed")
            << "<b>raf</b>" << true << "Etiket parametresi yok: <b>raf</b>";
    }
    void messageBoxOfAForeseenFailure() {
        QFETCH(QString, mode);
        QFETCH(bool, labelFile);
        QFETCH(QString, text);
        GIslem = mode;
        if (labelFile)
            writeFile(etiketOku + "etiket.json", R"({"kopya":1})");

        SeenBox seen;
        closeNextMessageBox(seen);
        QTest::mouseClick(window_->findChild<ImageCaptionButton*>("btnYazdir"), Qt::LeftButton);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.caption, applicationTitle(QCoreApplication::applicationFilePath()));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, QStringList{QString::number(QMessageBox::Ok, 16)});
        QVERIFY(calls_.isEmpty());
    }

    // A damaged label file: its reader's error in an error box, and the window still works.
    void readerErrorInAnErrorBox() {
        GIslem = "dikeyetiket";
        writeFile(etiketPath + "RafDikeyBarkod.fr3", "template");
        writeFile(etiketOku + "etiket.json", R"({"urun_adi":"Su","kopya":2.5})");

        SeenBox seen;
        closeNextMessageBox(seen);
        QTest::mouseClick(window_->findChild<ImageCaptionButton*>("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(seen.text, QString("'2.5' is not a valid integer value"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.caption, applicationTitle(QCoreApplication::applicationFilePath()));
        QCOMPARE(seen.buttons.size(), 1);
        QVERIFY(calls_.isEmpty());
        QVERIFY(window_->isVisible());

        writeFile(etiketOku + "etiket.json", R"({"urun_adi":"Su","kopya":2})");
        QTest::mouseClick(window_->findChild<ImageCaptionButton*>("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(calls_,
                 (QStringList{"LoadFromFile " + etiketPath + "RafDikeyBarkod.fr3", "ShowReport"}));
    }

    void closeBoxClosesTheWindow() {
        QTest::mouseClick(window_->findChild<ImageCaptionButton*>("btnClose"), Qt::LeftButton);
        QVERIFY(!window_->isVisible());
        QVERIFY(calls_.isEmpty());
    }

private:
    QWidget* child(const char* name) const {
        auto* widget = window_->findChild<QWidget*>(name);
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }

    static void writeFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    std::unique_ptr<QTemporaryDir> folder_;
    QStringList calls_;
    std::unique_ptr<TfrmYazdir> window_;
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
