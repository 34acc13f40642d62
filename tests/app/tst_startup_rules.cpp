#include "app/startup_rules.h"
#include "app/windows_command_line.h"

#include <QTest>

using etiket::PathStyle;
using namespace Qt::StringLiterals;

class StartupRulesTest : public QObject {
    Q_OBJECT

private slots:
    void extractFilePath_data();
    void extractFilePath();
    void folders_data();
    void folders();
    void asciiLowerCase_data();
    void asciiLowerCase();
    void modeFromArguments_data();
    void modeFromArguments();
    void splitWindowsCommandLine_data();
    void splitWindowsCommandLine();
    void modeFromWindowsCommandLine_data();
    void modeFromWindowsCommandLine();
};

void StartupRulesTest::extractFilePath_data() {
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("folder");

    QTest::newRow("windows exe") << R"(C:\POS\Etiket\etiket.exe)" << PathStyle::Windows
                                 << R"(C:\POS\Etiket\)";
    QTest::newRow("windows drive root") << R"(C:\etiket.exe)" << PathStyle::Windows << R"(C:\)";
    QTest::newRow("windows drive only") << "C:etiket.exe" << PathStyle::Windows << "C:";
    QTest::newRow("windows unc") << R"(\\server\pos\etiket.exe)" << PathStyle::Windows
                                 << R"(\\server\pos\)";
    QTest::newRow("windows slash is no separator")
        << R"(C:\POS/Etiket/etiket.exe)" << PathStyle::Windows << R"(C:\)";
    QTest::newRow("windows no folder") << "etiket.exe" << PathStyle::Windows << "";
    QTest::newRow("windows folder stays") << R"(C:\POS\)" << PathStyle::Windows << R"(C:\POS\)";
    QTest::newRow("posix exe") << "/POS/Etiket/etiket" << PathStyle::Posix << "/POS/Etiket/";
    QTest::newRow("posix root") << "/etiket" << PathStyle::Posix << "/";
    QTest::newRow("posix colon is a name character")
        << "/pos:1/etiket" << PathStyle::Posix << "/pos:1/";
    QTest::newRow("posix backslash is a name character")
        << R"(/POS\Etiket/etiket)" << PathStyle::Posix << R"(/POS\Etiket/)";
    QTest::newRow("posix no folder") << "etiket" << PathStyle::Posix << "";
    QTest::newRow("empty") << "" << PathStyle::Posix << "";
}

void StartupRulesTest::extractFilePath() {
    QFETCH(QString, filePath);
    QFETCH(PathStyle, style);
    QFETCH(QString, folder);
    QCOMPARE(etiket::ExtractFilePath(filePath, style), folder);
}

void StartupRulesTest::folders_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("templateFolder");
    QTest::addColumn<QString>("exchangeFolder");

    QTest::newRow("windows") << R"(C:\POS\Etiket\etiket.exe)" << PathStyle::Windows
                             << R"(C:\POS\Etiket\)"
                             << R"(C:\POS\Etiket\Rapor\etiket\)"
                             << R"(C:\POS\Etiket\temp\)";
    QTest::newRow("posix") << "/POS/Etiket/etiket" << PathStyle::Posix << "/POS/Etiket/"
                           << "/POS/Etiket/Rapor/etiket/"
                           << "/POS/Etiket/temp/";
    QTest::newRow("posix blank and Turkish letters")
        << "/home/kasa/Şube 1/etiket" << PathStyle::Posix << "/home/kasa/Şube 1/"
        << "/home/kasa/Şube 1/Rapor/etiket/"
        << "/home/kasa/Şube 1/temp/";
}

void StartupRulesTest::folders() {
    QFETCH(QString, executable);
    QFETCH(PathStyle, style);
    const etiket::ApplicationFolders folders = etiket::foldersFromExecutablePath(executable, style);
    QTEST(folders.programFolder, "programFolder");
    QTEST(folders.templateFolder, "templateFolder");
    QTEST(folders.exchangeFolder, "exchangeFolder");
}

void StartupRulesTest::asciiLowerCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lowered");

    QTest::newRow("capitals") << "DIKEYETIKET"
                              << "dikeyetiket";
    QTest::newRow("mixed") << "DikeyEtiket"
                           << "dikeyetiket";
    QTest::newRow("dotted capital I stays")
        << u"D\u0130KEYET\u0130KET"_s << u"d\u0130keyet\u0130ket"_s;
    QTest::newRow("Turkish capitals stay") << "ÜRÜN ÇĞŞÖ"
                                           << "ÜrÜn ÇĞŞÖ";
    QTest::newRow("neighbours of A-Z stay") << "@AZ[`az{"
                                            << "@az[`az{";
    QTest::newRow("full-width capital stays") << u"\uFF21"_s << u"\uFF21"_s;
    QTest::newRow("blanks and digits stay") << " Urun 2 "
                                            << " urun 2 ";
    QTest::newRow("empty") << ""
                           << "";
}

void StartupRulesTest::asciiLowerCase() {
    QFETCH(QString, text);
    QFETCH(QString, lowered);
    const QString result = etiket::asciiLowerCase(text);
    QCOMPARE(result, lowered);
    QCOMPARE(result.size(), text.size());
}

void StartupRulesTest::modeFromArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mode");

    QTest::newRow("no argument") << QStringList{"etiket"} << "";
    QTest::newRow("not even a program name") << QStringList{} << "";
    QTest::newRow("DIKEYETIKET") << QStringList{"etiket", "DIKEYETIKET"} << "dikeyetiket";
    QTest::newRow("Urun") << QStringList{"etiket", "Urun"} << "urun";
    QTest::newRow("yatayetiket") << QStringList{"etiket", "yatayetiket"} << "yatayetiket";
    QTest::newRow("two arguments") << QStringList{"etiket", "urun", "dikeyetiket"} << "urun";
    QTest::newRow("blank inside") << QStringList{"etiket", "dikey etiket"} << "dikey etiket";
    QTest::newRow("no trimming") << QStringList{"etiket", " Urun "} << " urun ";
    QTest::newRow("dotted capital I")
        << QStringList{"etiket", u"D\u0130KEYET\u0130KET"_s} << u"d\u0130keyet\u0130ket"_s;
    QTest::newRow("empty argument") << QStringList{"etiket", "", "urun"} << "";
    QTest::newRow("program name is not the mode") << QStringList{"URUN"} << "";
}

void StartupRulesTest::modeFromArguments() {
    QFETCH(QStringList, arguments);
    QTEST(etiket::labelModeFromArguments(arguments), "mode");
}

void StartupRulesTest::splitWindowsCommandLine_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("program only") << "etiket.exe" << QStringList{"etiket.exe"};
    QTest::newRow("trailing blanks") << "etiket.exe   " << QStringList{"etiket.exe"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one argument") << "etiket.exe DIKEYETIKET"
                                  << QStringList{"etiket.exe", "DIKEYETIKET"};
    QTest::newRow("quoted program path")
        << R"("C:\Program Files\Kovanta\etiket.exe" urun)"
        << QStringList{R"(C:\Program Files\Kovanta\etiket.exe)", "urun"};
    QTest::newRow("quoted argument") << R"(etiket.exe "urun")" << QStringList{"etiket.exe", "urun"};
    QTest::newRow("quoted blank") << R"(etiket.exe "dikey etiket")"
                                  << QStringList{"etiket.exe", "dikey etiket"};
    QTest::newRow("two arguments")
        << "etiket.exe urun dikeyetiket" << QStringList{"etiket.exe", "urun", "dikeyetiket"};
    QTest::newRow("runs of blanks")
        << "  etiket.exe    urun  " << QStringList{"etiket.exe", "urun"};
    QTest::newRow("tab separates") << "etiket.exe\turun" << QStringList{"etiket.exe", "urun"};
    QTest::newRow("control character separates")
        << u"etiket.exe\u0001urun\u001Fyatay"_s << QStringList{"etiket.exe", "urun", "yatay"};
    QTest::newRow("no-break space does not separate")
        << u"etiket.exe a\u00A0b"_s << QStringList{"etiket.exe", u"a\u00A0b"_s};
    QTest::newRow("quotes inside an argument")
        << R"(etiket.exe ab"c d"e)" << QStringList{"etiket.exe", "abc de"};
    QTest::newRow("quoted tab stays") << "etiket.exe \"a\tb\"" << QStringList{"etiket.exe", "a\tb"};
    QTest::newRow("unclosed quote runs to the end")
        << R"(etiket.exe "dikey etiket)" << QStringList{"etiket.exe", "dikey etiket"};
    QTest::newRow("backslash is no escape")
        << R"(etiket.exe a\"b c" d)" << QStringList{"etiket.exe", R"(a\b c)", "d"};
    QTest::newRow("empty quotes") << R"(etiket.exe "" urun)"
                                  << QStringList{"etiket.exe", "", "urun"};
    QTest::newRow("doubled quotes vanish")
        << R"(etiket.exe ""urun"")" << QStringList{"etiket.exe", "urun"};
}

void StartupRulesTest::splitWindowsCommandLine() {
    QFETCH(QString, commandLine);
    QTEST(etiket::splitWindowsCommandLine(commandLine), "arguments");
}

void StartupRulesTest::modeFromWindowsCommandLine_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("mode");

    QTest::newRow("DIKEYETIKET") << "etiket.exe DIKEYETIKET"
                                 << "dikeyetiket";
    QTest::newRow("Urun") << "etiket.exe Urun"
                          << "urun";
    QTest::newRow("quoted urun") << R"(etiket.exe "urun")"
                                 << "urun";
    QTest::newRow("dotted capital I")
        << u"etiket.exe D\u0130KEYET\u0130KET"_s << u"d\u0130keyet\u0130ket"_s;
    QTest::newRow("two arguments") << "etiket.exe urun dikeyetiket"
                                   << "urun";
    QTest::newRow("quoted blank") << R"("C:\POS\Etiket\etiket.exe" "dikey etiket")"
                                  << "dikey etiket";
    QTest::newRow("no argument") << R"("C:\POS\Etiket\etiket.exe")"
                                 << "";
    QTest::newRow("empty quoted argument") << R"(etiket.exe "" urun)"
                                           << "";
}

void StartupRulesTest::modeFromWindowsCommandLine() {
    QFETCH(QString, commandLine);
    QTEST(etiket::labelModeFromArguments(etiket::splitWindowsCommandLine(commandLine)), "mode");
}

QTEST_APPLESS_MAIN(StartupRulesTest)
#include "tst_startup_rules.moc"
