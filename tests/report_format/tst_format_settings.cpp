#include "settings_fixture.h"

#include "report/format/date_time_format.h"
#include "report/format/format_settings.h"

#include <QTest>

using report::FormatSettings;

class TestFormatSettings : public QObject {
    Q_OBJECT

private slots:
    void separatorsAndCurrency_data();
    void separatorsAndCurrency();
    void dateAndTimeFormats_data();
    void dateAndTimeFormats();
    void qtPatternsKeepTheirLiterals_data();
    void qtPatternsKeepTheirLiterals();
};

void TestFormatSettings::separatorsAndCurrency_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousand");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("currencyFormat");
    QTest::addColumn<int>("negativeCurrencyFormat");
    QTest::addColumn<int>("currencyDecimals");

    // Qt's regional data writes negative amounts in parentheses for tr_TR and en_US
    // ("($7)", format 0), and places the euro after the amount for de_DE ("7 €", "-7 €") and
    // fr_FR ("7 €", "(7 €)").
    QTest::newRow("Turkish") << "tr_TR"
                             << ","
                             << "."
                             << "₺" << 0 << 0 << 2;
    QTest::newRow("English") << "en_US"
                             << "."
                             << ","
                             << "$" << 0 << 0 << 2;
    QTest::newRow("German") << "de_DE"
                            << ","
                            << "."
                            << "€" << 3 << 8 << 2;
    QTest::newRow("Japanese yen has no decimals") << "ja_JP"
                                                  << "."
                                                  << ","
                                                  << "￥" << 0 << 0 << 0;
    // A narrow no-break space groups the digits and separates the euro sign.
    QTest::newRow("French") << "fr_FR"
                            << ","
                            << "\u202F"
                            << "€" << 3 << 15 << 2;
}

void TestFormatSettings::separatorsAndCurrency() {
    QFETCH(QString, locale);
    const FormatSettings s = FormatSettings::fromLocale(QLocale(locale));
    QTEST(s.decimalSeparator, "decimal");
    QTEST(s.thousandSeparator, "thousand");
    QTEST(s.currencyString, "currency");
    QTEST(s.currencyFormat, "currencyFormat");
    QTEST(s.negativeCurrencyFormat, "negativeCurrencyFormat");
    QTEST(s.currencyDecimals, "currencyDecimals");
}

void TestFormatSettings::dateAndTimeFormats_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("dateSeparator");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longDate");
    QTest::addColumn<QString>("shortTime");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("januaryLong");
    QTest::addColumn<QString>("fridayLong");

    // Qt's "d.MM.yyyy" and "HH:mm:ss t" in the runtime's letters: '/' for the date
    // separator, n for minutes, no time zone.
    QTest::newRow("Turkish") << "tr_TR"
                             << "."
                             << "d/mm/yyyy"
                             << "d mmmm yyyy dddd"
                             << "hh:nn"
                             << "hh:nn:ss"
                             << "Ocak"
                             << "Cuma";
    QTest::newRow("English") << "en_US"
                             << "/"
                             << "m/d/yy"
                             << "dddd, mmmm d, yyyy"
                             << "h:nn ampm"
                             << "h:nn:ss ampm"
                             << "January"
                             << "Friday";
}

void TestFormatSettings::dateAndTimeFormats() {
    QFETCH(QString, locale);
    const FormatSettings s = FormatSettings::fromLocale(QLocale(locale));
    QTEST(s.dateSeparator, "dateSeparator");
    QCOMPARE(s.timeSeparator, QStringLiteral(":"));
    QTEST(s.shortDateFormat, "shortDate");
    QTEST(s.longDateFormat, "longDate");
    QTEST(s.shortTimeFormat, "shortTime");
    QTEST(s.longTimeFormat, "longTime");
    QCOMPARE(s.longMonthNames.size(), 12);
    QTEST(s.longMonthNames.first(), "januaryLong");
    QCOMPARE(s.longDayNames.size(), 7);
    QTEST(s.longDayNames.at(Qt::Friday - 1), "fridayLong");
}

void TestFormatSettings::qtPatternsKeepTheirLiterals_data() {
    QTest::addColumn<QString>("qtPattern");
    QTest::addColumn<QString>("formatted");

    // Literal letters of a Qt pattern must not turn into the runtime's specifiers (d, e, h,
    // m, n, s, t...) once converted; 2024-01-05 14:07:09 under English names.
    QTest::newRow("quoted word") << "d 'de' MMMM 'de' yyyy"
                                 << "5 de January de 2024";
    QTest::newRow("quoted quote") << "HH'h'mm ''yy"
                                  << "14h07 '24";
    QTest::newRow("unquoted dot and comma") << "dddd, d. MMM"
                                            << "Friday, 5. Jan";
    QTest::newRow("time zone dropped") << "HH:mm:ss t"
                                       << "14:07:09";
    QTest::newRow("twelve-hour clock") << "h:mm AP"
                                       << "2:07 PM";
}

void TestFormatSettings::qtPatternsKeepTheirLiterals() {
    QFETCH(QString, qtPattern);
    const FormatSettings& s = englishSettings();
    const QString pattern = report::runtimePatternFromQt(qtPattern, {}, s.timeSeparator);
    const QDateTime moment(QDate(2024, 1, 5), QTime(14, 7, 9));
    QTEST(report::formatDateTime(pattern, moment, s), "formatted");
}

QTEST_GUILESS_MAIN(TestFormatSettings)
#include "tst_format_settings.moc"
