// The report component's print job on a machine without printers: the engine says so in its own
// box and no print dialog opens.
#include "print_check.h"

#include "label/label_datasets.h"
#include "label/label_fields.h"
#include "report/component/report_component.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString demoTemplate(const QString& name) {
    return qEnvironmentVariable("ETIKET_BIN_DIR") + u"/Rapor/etiket/"_s + name;
}

// Notes every modal window that opens ("print dialog", or a message box's caption and text)
// and closes it; a progress window (a slow moment of a busy machine) is left to run.
class Watcher : public QObject {
public:
    Watcher() {
        connect(&m_poll, &QTimer::timeout, this, &Watcher::look);
        m_poll.start(5);
    }

    QStringList seen;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_closed ||
            qobject_cast<QProgressDialog*>(modal))
            return;
        m_closed = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen << box->windowTitle() + u": "_s + box->text();
        else if (qobject_cast<QPrintDialog*>(modal))
            seen << u"print dialog"_s;
        else
            seen << u"window %1"_s.arg(modal->metaObject()->className());
        QTimer::singleShot(0, modal, &QWidget::close);
    }

    QTimer m_poll;
    QPointer<QWidget> m_closed;
};

} // namespace

class PrintNoPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void engineSaysThereIsNoPrinter_data();
    void engineSaysThereIsNoPrinter();

private:
    QTemporaryDir m_dir;
};

void PrintNoPrinterTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(),
             "printers are visible although the scheduler is out of reach");
}

void PrintNoPrinterTest::engineSaysThereIsNoPrinter_data() {
    QTest::addColumn<QString>("printSettings"); // added to the template's report element
    QTest::addColumn<bool>("oneJob");           // prepareAndPrint rather than the two calls
    const QList<std::pair<const char*, QString>> settings{
        {"print dialog on", QString()},
        {"print dialog off", uR"(PrintOptions.ShowDialog="false")"_s},
        {"printer named", uR"(PrintOptions.Printer="Etiket")"_s}};
    for (const auto& [name, printSettings] : settings) {
        QTest::addRow("%s, two calls", name) << printSettings << false;
        QTest::addRow("%s, one job", name) << printSettings << true;
    }
}

void PrintNoPrinterTest::engineSaysThereIsNoPrinter() {
    QFETCH(QString, printSettings);
    QFETCH(bool, oneJob);
    QString templateFile = demoTemplate(u"RafDikeyBarkod.fr3"_s);
    if (!printSettings.isEmpty())
        templateFile = printcheck::templateWith(templateFile, printSettings, m_dir.path());
    QVERIFY(!templateFile.isEmpty());

    etiket::LabelFields fields;
    fields.FBarkod = u"8690504012344"_s;
    fields.FFiyat = u"12.50"_s;
    fields.FKopyaSayisi = 2;
    etiket::LabelDataSets dataSets(fields);
    report::ReportComponent component(nullptr);
    dataSets.registerInto(component.report().dataSets());
    component.loadFromFile(templateFile);
    if (!oneJob)
        QVERIFY(component.prepareReport());

    Watcher watcher;
    const bool printed = oneJob ? component.prepareAndPrint() : component.print();
    QCOMPARE(watcher.seen, QStringList{u"Rapor: Yazdırılamadı: sistemde kurulu yazıcı yok."_s});
    QVERIFY(!printed);
}

int main(int argc, char* argv[]) {
    // A scheduler that is not there is how a program sees a machine without printers; libcups
    // reads the variable once, so it is set before anything asks for printers.
    const QTemporaryDir nowhere;
    qputenv("CUPS_SERVER", (nowhere.path() + u"/no-cupsd.sock"_s).toUtf8());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QApplication app(argc, argv);
    PrintNoPrinterTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_no_printer.moc"
