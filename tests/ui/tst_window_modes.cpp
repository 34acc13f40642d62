#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// Each row starts the window in its own process, so the label mode comes from a real
// command line through the window's creation handler.
class WindowModesTest : public QObject {
    Q_OBJECT

private slots:
    void titleAndButtonsFollowTheMode_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");

        const QStringList shelf = {"YAZDIR", "ÖNİZLE YAZDIR"};
        const QStringList all = {"YAZDIR",        "ÖNİZLE YAZDIR", "Ürün etiketi Yazdır",
                                 " DİZAYN Dikey", " DİZAYN Yatay", " DİZAYN ürün"};

        QTest::newRow("dikeyetiket")
            << QStringList{"dikeyetiket"} << "Kovanta Yazdırma - Dikey etiket" << shelf;
        QTest::newRow("DikeyEtiket lowered")
            << QStringList{"DikeyEtiket"} << "Kovanta Yazdırma - Dikey etiket" << shelf;
        QTest::newRow("yatayetiket")
            << QStringList{"yatayetiket"} << "Kovanta Yazdırma - Yatay etiket" << shelf;
        QTest::newRow("urun") << QStringList{"urun"} << "Kovanta Yazdırma - Ürün etiketi"
                              << QStringList{"Ürün etiketi Yazdır"};
        QTest::newRow("first argument counts")
            << QStringList{"URUN", "dikeyetiket"} << "Kovanta Yazdırma - Ürün etiketi"
            << QStringList{"Ürün etiketi Yazdır"};
        QTest::newRow("no argument")
            << QStringList{} << "Kovanta Yazdırma - Etiket Tipi Yok" << all;
        QTest::newRow("other word") << QStringList{"raf"} << "Kovanta Yazdırma" << all;
        QTest::newRow("DİKEYETİKET") << QStringList{"DİKEYETİKET"} << "Kovanta Yazdırma" << all;
        QTest::newRow("dİkeyetİket") << QStringList{"dİkeyetİket"} << "Kovanta Yazdırma" << all;
        QTest::newRow("blank inside") << QStringList{"dikey etiket"} << "Kovanta Yazdırma" << all;
        // Qt's own options are label modes like any other word; Qt never sees them.
        QTest::newRow("-platform urun")
            << QStringList{"-platform", "urun"} << "Kovanta Yazdırma" << all;
        QTest::newRow("-reverse") << QStringList{"-reverse"} << "Kovanta Yazdırma" << all;
        QTest::newRow("--help") << QStringList{"--help"} << "Kovanta Yazdırma" << all;
        QTest::newRow("-style x") << QStringList{"-style", "x"} << "Kovanta Yazdırma" << all;
        QTest::newRow("-platform then a mode")
            << QStringList{"-platform", "dikeyetiket"} << "Kovanta Yazdırma" << all;
    }

    void titleAndButtonsFollowTheMode() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);

        QProcess probe;
        probe.start(QStringLiteral(ETIKET_WINDOW_PROBE), arguments);
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        const QJsonObject report = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
        QVERIFY2(!report.isEmpty(), probe.readAllStandardError().constData());

        QCOMPARE(report["title"].toString(), title);
        QCOMPARE(report["shown"].toVariant().toStringList(), shown);
        QCOMPARE(report["windowTitle"].toString(), QString("Kovanta - Modern Yazdırma"));
        QVERIFY(!report["rightToLeft"].toBool());
        QVERIFY(report["frameless"].toBool());
        QVERIFY(report["maximized"].toBool());
        // Hidden panels keep their slots: nothing moves up.
        const QJsonArray tops = report["slotTops"].toArray();
        QCOMPARE(tops, (QJsonArray{0, 97, 184, 271, 358, 445}));
    }
};

QTEST_GUILESS_MAIN(WindowModesTest)
#include "tst_window_modes.moc"
