#include "jobs/application_title.h"

#include <QTest>

using namespace etiket;

class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("title");
        QTest::newRow("posix name") << "/opt/kovanta/etiket"
                                    << "etiket";
        QTest::newRow("windows name") << "C:\\POS\\Etiket\\Etiket.exe"
                                      << "Etiket";
        QTest::newRow("capitals lowered after the first") << "C:\\POS\\ETIKET.EXE"
                                                          << "Etiket";
        QTest::newRow("up to the first dot") << "/opt/etiket.v2.bin"
                                             << "etiket";
        QTest::newRow("dot in the folder only") << "/opt/v1.2/Etiket"
                                                << "Etiket";
    }
    void titleFromExecutable() {
        QFETCH(QString, executable);
        QFETCH(QString, title);
        QCOMPARE(applicationTitle(executable), title);
    }
};

QTEST_GUILESS_MAIN(ApplicationTitleTest)
#include "tst_application_title.moc"
