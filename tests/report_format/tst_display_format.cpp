#include "settings_fixture.h"

#include "report/format/display_format.h"

#include <QTest>

using report::applyDisplayFormat;
using report::DisplayFormat;
using report::DisplayFormatKind;

Q_DECLARE_METATYPE(report::DisplayFormatKind)

namespace {

DisplayFormat numericFormat(const QString& formatStr, const QString& decimalSeparator = {},
                            const QString& thousandSeparator = {}) {
    return {DisplayFormatKind::Numeric, formatStr, decimalSeparator, thousandSeparator};
}

} // namespace

class TestDisplayFormat : public QObject {
    Q_OBJECT

private slots:
    void priceFormat_data();
    void priceFormat();
    void numeric_data();
    void numeric();
    void otherKinds_data();
    void otherKinds();
    void badFormatShowsThePlainValue_data();
    void badFormatShowsThePlainValue();
};

// The shelf label's price: "%2.2n" with and without its own "," decimal separator.
void TestDisplayFormat::priceFormat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    struct Row {
        const char* tag;
        QVariant value;
        const char* turkish;      // the same with and without the own ","
        const char* englishComma; // own ","
        const char* english;      // no own separator
    };
    const Row rows[] = {
        {"text with comma", QStringLiteral("12,5"), "12,50", "12,5", "12,5"},
        {"text with point", QStringLiteral("12.5"), "12,50", "12,50", "12.50"},
        {"number", 12.5, "12,50", "12,50", "12.50"},
        {"large text", QStringLiteral("1234567.891"), "1.234.567,89", "1.234.567,89",
         "1,234,567.89"},
        {"not a number", QStringLiteral("abc"), "abc", "abc", "abc"},
        {"empty", QStringLiteral(""), "", "", ""},
        {"negative half", QStringLiteral("-0.005"), "-0,01", "-0,01", "-0.01"},
    };
    for (const Row& row : rows) {
        QTest::addRow("tr own comma, %s", row.tag) << "tr"
                                                   << "," << row.value << row.turkish;
        QTest::addRow("tr system, %s", row.tag) << "tr"
                                                << "" << row.value << row.turkish;
        QTest::addRow("en own comma, %s", row.tag) << "en"
                                                   << "," << row.value << row.englishComma;
        QTest::addRow("en system, %s", row.tag) << "en"
                                                << "" << row.value << row.english;
    }
}

void TestDisplayFormat::priceFormat() {
    QFETCH(QString, locale);
    QFETCH(QString, decimalSeparator);
    QFETCH(QVariant, value);
    QString error = QStringLiteral("not cleared");
    QTEST(applyDisplayFormat(value, numericFormat(QStringLiteral("%2.2n"), decimalSeparator),
                             settingsFor(locale), &error),
          "expected");
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDisplayFormat::numeric_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("formatStr");
    QTest::addColumn<QString>("decimalSeparator");
    QTest::addColumn<QString>("thousandSeparator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks around the text") << "tr" << QVariant("  12.5 ") << "%2.2n"
                                            << ""
                                            << ""
                                            << "12,50";
    QTest::newRow("unit after the number") << "tr" << QVariant("12.5 TL") << "%2.2n"
                                           << ""
                                           << ""
                                           << "12.5 TL";
    QTest::newRow("grouped text is not a number") << "tr" << QVariant("1.234,5") << "%2.2n"
                                                  << ""
                                                  << ""
                                                  << "1.234,5";
    QTest::newRow("blank text") << "tr" << QVariant("   ") << "%2.2n"
                                << ""
                                << ""
                                << "   ";
    QTest::newRow("exponent text") << "tr" << QVariant("1e3") << "%2.2n"
                                   << ""
                                   << ""
                                   << "1.000,00";
    QTest::newRow("integer value") << "tr" << QVariant(1234) << "%2.2n"
                                   << ""
                                   << ""
                                   << "1.234,00";
    QTest::newRow("own thousands separator") << "tr" << QVariant(1234567.891) << "%2.2n"
                                             << ""
                                             << " "
                                             << "1 234 567,89";
    QTest::newRow("own point under Turkish") << "tr" << QVariant(1234.5) << "%2.2n"
                                             << "."
                                             << ""
                                             << "1,234.50";
    QTest::newRow("own point thousands under Turkish") << "tr" << QVariant(1234.5) << "%2.2n"
                                                       << ""
                                                       << ","
                                                       << "1,234.50";
    QTest::newRow("both own separators") << "en" << QVariant(1234.5) << "%2.2n"
                                         << ","
                                         << "'"
                                         << "1'234,50";
    QTest::newRow("fixed has no grouping") << "tr" << QVariant("1234.5") << "%2.2f"
                                           << ""
                                           << ""
                                           << "1234,50";
    QTest::newRow("general") << "en" << QVariant("0.1") << "%g"
                             << ""
                             << ""
                             << "0.1";
    QTest::newRow("money") << "tr" << QVariant(5) << "%m"
                           << ""
                           << ""
                           << "₺5,00";
    QTest::newRow("integer format rounds half away") << "tr" << QVariant("12.5") << "%d"
                                                     << ""
                                                     << ""
                                                     << "13";
    QTest::newRow("integer format negative") << "en" << QVariant(-2.5) << "%.3d"
                                             << ""
                                             << ""
                                             << "-003";
    QTest::newRow("integer value with integer format") << "en" << QVariant(7) << "%x"
                                                       << ""
                                                       << ""
                                                       << "7";
    QTest::newRow("specifier inside text") << "tr" << QVariant("5") << "Fiyat: %2.2n TL"
                                           << ""
                                           << ""
                                           << "Fiyat: 5,00 TL";
    QTest::newRow("percent sign after a specifier") << "tr" << QVariant("12.34") << "%.1f%%"
                                                    << ""
                                                    << ""
                                                    << "12,3%";
    QTest::newRow("percent sign before a specifier") << "en" << QVariant(7) << "%% %d"
                                                     << ""
                                                     << ""
                                                     << "% 7";
    QTest::newRow("pattern") << "tr" << QVariant("1234.5") << "#,##0.00"
                             << ""
                             << ""
                             << "1.234,50";
    QTest::newRow("pattern with own separator") << "en" << QVariant(1234.5) << "#,##0.00"
                                                << ","
                                                << ""
                                                << "1.234,50";
    QTest::newRow("pattern with a percent literal") << "en" << QVariant(12.5) << "0.0%"
                                                    << ""
                                                    << ""
                                                    << "12.5%";
    QTest::newRow("empty pattern is general") << "tr" << QVariant("12.50") << ""
                                              << ""
                                              << ""
                                              << "12,5";
    QTest::newRow("boolean is not a number") << "tr" << QVariant(true) << "%2.2n"
                                             << ""
                                             << ""
                                             << "True";
    QTest::newRow("no value") << "tr" << QVariant() << "%2.2n"
                              << ""
                              << ""
                              << "";
}

void TestDisplayFormat::numeric() {
    QFETCH(QString, locale);
    QFETCH(QVariant, value);
    QFETCH(QString, formatStr);
    QFETCH(QString, decimalSeparator);
    QFETCH(QString, thousandSeparator);
    QString error;
    QTEST(applyDisplayFormat(value, numericFormat(formatStr, decimalSeparator, thousandSeparator),
                             settingsFor(locale), &error),
          "expected");
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDisplayFormat::otherKinds_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<DisplayFormatKind>("kind");
    QTest::addColumn<QString>("formatStr");
    QTest::addColumn<QString>("expected");

    const auto dateTime = DisplayFormatKind::DateTime;
    const auto boolean = DisplayFormatKind::Boolean;
    const auto text = DisplayFormatKind::Text;

    QTest::newRow("date value") << "tr" << QVariant(QDate(2024, 1, 5)) << dateTime << "dd.mm.yyyy"
                                << "05.01.2024";
    QTest::newRow("date-time value") << "en" << QVariant(QDateTime(QDate(2024, 1, 5), QTime(9, 5)))
                                     << dateTime << "mmm d, h:nn ampm"
                                     << "Jan 5, 9:05 AM";
    QTest::newRow("time value") << "tr" << QVariant(QTime(18, 15)) << dateTime << "hh:nn"
                                << "18:15";
    QTest::newRow("ISO text Turkish names")
        << "tr" << QVariant("2024-01-05") << dateTime << "d mmmm yyyy dddd"
        << "5 Ocak 2024 Cuma";
    QTest::newRow("ISO text English names")
        << "en" << QVariant("2024-01-05") << dateTime << "d mmmm yyyy dddd"
        << "5 January 2024 Friday";
    QTest::newRow("Turkish short date text")
        << "tr" << QVariant("5.01.2024 14:30") << dateTime << "yyyy-mm-dd hh:nn"
        << "2024-01-05 14:30";
    QTest::newRow("English short date text")
        << "en" << QVariant("1/5/2024 2:30 PM") << dateTime << "yyyy-mm-dd hh:nn"
        << "2024-01-05 14:30";
    QTest::newRow("day count") << "tr" << QVariant(45296.5) << dateTime << "dd.mm.yyyy hh:nn"
                               << "05.01.2024 12:00";
    QTest::newRow("empty date format is c") << "tr" << QVariant("2024-01-05") << dateTime << ""
                                            << "5.01.2024";
    QTest::newRow("text that is no date") << "tr" << QVariant("yarın ") << dateTime << "dd.mm.yyyy"
                                          << "yarın ";
    QTest::newRow("impossible date") << "tr" << QVariant("31.02.2024") << dateTime << "dd.mm.yyyy"
                                     << "31.02.2024";

    QTest::newRow("true") << "tr" << QVariant(true) << boolean << "Hayır,Evet"
                          << "Evet";
    QTest::newRow("false") << "tr" << QVariant(false) << boolean << "Hayır,Evet"
                           << "Hayır";
    QTest::newRow("zero") << "en" << QVariant(0) << boolean << "No,Yes"
                          << "No";
    QTest::newRow("non-zero") << "en" << QVariant(2.5) << boolean << "No,Yes"
                              << "Yes";
    QTest::newRow("TRUE text") << "en" << QVariant("TRUE") << boolean << "No,Yes"
                               << "Yes";
    QTest::newRow("integer text") << "en" << QVariant("0") << boolean << "No,Yes"
                                  << "No";
    QTest::newRow("other text") << "en" << QVariant("maybe") << boolean << "No,Yes"
                                << "maybe";
    QTest::newRow("no comma") << "en" << QVariant(true) << boolean << "Yes"
                              << "True";
    QTest::newRow("empty texts") << "en" << QVariant(true) << boolean << "-,"
                                 << "";

    QTest::newRow("text kind number") << "tr" << QVariant(12.5) << text << "%2.2n"
                                      << "12,5";
    QTest::newRow("text kind English number") << "en" << QVariant(12.5) << text << ""
                                              << "12.5";
    QTest::newRow("text kind integer") << "tr" << QVariant(qint64(1234)) << text << ""
                                       << "1234";
    QTest::newRow("text kind text") << "tr" << QVariant(" a b ") << text << ""
                                    << " a b ";
    QTest::newRow("text kind boolean") << "tr" << QVariant(false) << text << ""
                                       << "False";
    QTest::newRow("text kind date") << "en" << QVariant(QDate(2024, 1, 5)) << text << ""
                                    << "1/5/24";
    QTest::newRow("text kind date-time")
        << "tr" << QVariant(QDateTime(QDate(2024, 1, 5), QTime(9, 5))) << text << ""
        << "5.01.2024 09:05:00";
}

void TestDisplayFormat::otherKinds() {
    QFETCH(QString, locale);
    QFETCH(QVariant, value);
    QFETCH(DisplayFormatKind, kind);
    QFETCH(QString, formatStr);
    QString error;
    QTEST(applyDisplayFormat(value, {kind, formatStr, {}, {}}, settingsFor(locale), &error),
          "expected");
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDisplayFormat::badFormatShowsThePlainValue_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("formatStr");
    QTest::addColumn<QString>("expected");

    QTest::newRow("string specifier for a number") << QVariant(12.5) << "%s"
                                                   << "12,5";
    QTest::newRow("string specifier for a text") << QVariant("12.50") << "%s"
                                                 << "12.50";
    QTest::newRow("two specifiers") << QVariant(3) << "%d/%d"
                                    << "3";
    QTest::newRow("unfinished") << QVariant(3) << "%"
                                << "3";
    QTest::newRow("integer too large") << QVariant(1e30) << "%d"
                                       << "1E30";
}

void TestDisplayFormat::badFormatShowsThePlainValue() {
    QFETCH(QVariant, value);
    QFETCH(QString, formatStr);
    QString error;
    QTEST(applyDisplayFormat(value, numericFormat(formatStr), turkishSettings(), &error),
          "expected");
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(formatStr.left(2)), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_display_format.moc"
