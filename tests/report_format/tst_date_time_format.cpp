#include "settings_fixture.h"

#include "report/format/date_time_format.h"
#include "report/format/date_time_value.h"

#include <QTest>

using report::formatDateTime;

class TestDateTimeFormat : public QObject {
    Q_OBJECT

private slots:
    void patterns_data();
    void patterns();
    void invalidDateGivesNothing();
    void settingsWithoutNamesUseEnglishOnes();
    void serialNumbers_data();
    void serialNumbers();
    void parsedTexts_data();
    void parsedTexts();
    void twoDigitYearsStayNearToday();
};

void TestDateTimeFormat::patterns_data() {
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    // Friday 5 January 2024, 14:07:09.045
    const QDateTime friday(QDate(2024, 1, 5), QTime(14, 7, 9, 45));
    const QDateTime midnight(QDate(2024, 1, 5), QTime(0, 0));
    const QDateTime afterMidnight(QDate(2024, 12, 25), QTime(0, 30, 5));

    QTest::newRow("day month year") << friday << "dd.mm.yyyy"
                                    << "05.01.2024"
                                    << "05.01.2024";
    QTest::newRow("date separator") << friday << "d/m/yy"
                                    << "5.1.24"
                                    << "5/1/24";
    QTest::newRow("day names") << friday << "ddd dddd"
                               << "Cum Cuma"
                               << "Fri Friday";
    QTest::newRow("short date") << friday << "ddddd"
                                << "5.01.2024"
                                << "1/5/24";
    QTest::newRow("long date") << friday << "dddddd"
                               << "5 Ocak 2024 Cuma"
                               << "Friday, January 5, 2024";
    QTest::newRow("month names") << friday << "mmm mmmm"
                                 << "Oca Ocak"
                                 << "Jan January";
    QTest::newRow("upper case letters") << friday << "YYYY MMMM DD"
                                        << "2024 Ocak 05"
                                        << "2024 January 05";
    QTest::newRow("time") << friday << "hh:nn:ss"
                          << "14:07:09"
                          << "14:07:09";
    QTest::newRow("m after h is minutes") << friday << "hh:mm"
                                          << "14:07"
                                          << "14:07";
    QTest::newRow("short fields") << friday << "h:n:s"
                                  << "14:7:9"
                                  << "14:7:9";
    QTest::newRow("m after other fields is month") << friday << "hh:nn mm"
                                                   << "14:07 01"
                                                   << "14:07 01";
    QTest::newRow("milliseconds") << friday << "ss.zzz z"
                                  << "09.045 45"
                                  << "09.045 45";
    QTest::newRow("am/pm as written") << friday << "h am/pm, hh AM/PM"
                                      << "2 pm, 02 PM"
                                      << "2 pm, 02 PM";
    QTest::newRow("a/p") << friday << "h a/p"
                         << "2 p"
                         << "2 p";
    QTest::newRow("ampm from settings") << friday << "h ampm"
                                        << "2 ÖS"
                                        << "2 PM";
    QTest::newRow("twelve o'clock at night") << afterMidnight << "h:nn am/pm"
                                             << "12:30 am"
                                             << "12:30 am";
    QTest::newRow("no am/pm: 24 hours") << afterMidnight << "h:nn"
                                        << "0:30"
                                        << "0:30";
    QTest::newRow("c") << friday << "c"
                       << "5.01.2024 14:07:09"
                       << "1/5/24 2:07:09 PM";
    QTest::newRow("c at midnight") << midnight << "c"
                                   << "5.01.2024"
                                   << "1/5/24";
    QTest::newRow("empty pattern") << friday << ""
                                   << "5.01.2024 14:07:09"
                                   << "1/5/24 2:07:09 PM";
    QTest::newRow("t and tt") << friday << "t|tt"
                              << "14:07|14:07:09"
                              << "2:07 PM|2:07:09 PM";
    QTest::newRow("quoted literals") << friday << "'Tarih:' dd/mm/yyyy \"saat\" hh"
                                     << "Tarih: 05.01.2024 saat 14"
                                     << "Tarih: 05/01/2024 saat 14";
    QTest::newRow("quoted letters") << friday << "\"h\"hh"
                                    << "h14"
                                    << "h14";
    QTest::newRow("other characters") << friday << "yyyy-mm-dd [x]"
                                      << "2024-01-05 [x]"
                                      << "2024-01-05 [x]";
    QTest::newRow("year padded") << QDateTime(QDate(5, 3, 1), QTime(0, 0)) << "yyyy"
                                 << "0005"
                                 << "0005";
}

void TestDateTimeFormat::patterns() {
    QFETCH(QDateTime, value);
    QFETCH(QString, pattern);
    QTEST(formatDateTime(pattern, value, turkishSettings()), "turkish");
    QTEST(formatDateTime(pattern, value, englishSettings()), "english");
}

void TestDateTimeFormat::invalidDateGivesNothing() {
    QCOMPARE(formatDateTime(QStringLiteral("dd.mm.yyyy"), QDateTime(), turkishSettings()),
             QString());
}

void TestDateTimeFormat::settingsWithoutNamesUseEnglishOnes() {
    const QDateTime friday(QDate(2024, 1, 5), QTime(14, 7, 9));
    QCOMPARE(formatDateTime(QStringLiteral("ddd dddd mmm mmmm"), friday, report::FormatSettings{}),
             QStringLiteral("Fri Friday Jan January"));
    QCOMPARE(formatDateTime(QStringLiteral("c"), friday, report::FormatSettings{}),
             QStringLiteral("1/5/2024 2:07:09 PM"));
}

void TestDateTimeFormat::serialNumbers_data() {
    QTest::addColumn<double>("serial");
    QTest::addColumn<QDateTime>("dateTime");

    QTest::newRow("day zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QTest::newRow("noon") << 45296.5 << QDateTime(QDate(2024, 1, 5), QTime(12, 0));
    QTest::newRow("quarter past six in the evening")
        << 45296.7604166667 << QDateTime(QDate(2024, 1, 5), QTime(18, 15));
    QTest::newRow("before day zero counts time forward")
        << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QTest::newRow("leap day") << 45351.0 << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
}

void TestDateTimeFormat::serialNumbers() {
    QFETCH(double, serial);
    QFETCH(QDateTime, dateTime);
    QCOMPARE(report::dateTimeFromSerial(serial), dateTime);
    QVERIFY(qAbs(report::serialFromDateTime(dateTime) - serial) < 1e-9);
}

void TestDateTimeFormat::parsedTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parsed"); // yyyy-mm-dd hh:nn:ss.zzz, empty for none

    QTest::newRow("ISO date") << "tr"
                              << "2024-01-05"
                              << "2024-01-05 00:00:00.000";
    QTest::newRow("ISO date-time") << "en"
                                   << "2024-01-05T14:30:15.25"
                                   << "2024-01-05 14:30:15.250";
    QTest::newRow("ISO with blank") << "en"
                                    << " 2024-01-05 14:30 "
                                    << "2024-01-05 14:30:00.000";
    QTest::newRow("Turkish short date") << "tr"
                                        << "5.01.2024"
                                        << "2024-01-05 00:00:00.000";
    QTest::newRow("Turkish two-digit day and month") << "tr"
                                                     << "05.1.2024"
                                                     << "2024-01-05 00:00:00.000";
    QTest::newRow("Turkish date and time") << "tr"
                                           << "5.01.2024 14:30"
                                           << "2024-01-05 14:30:00.000";
    QTest::newRow("English month first") << "en"
                                         << "1/5/2024"
                                         << "2024-01-05 00:00:00.000";
    QTest::newRow("English with PM") << "en"
                                     << "1/5/2024 2:30 PM"
                                     << "2024-01-05 14:30:00.000";
    QTest::newRow("English midnight AM") << "en"
                                         << "1/5/2024 12:10:05 am"
                                         << "2024-01-05 00:10:05.000";
    QTest::newRow("time alone") << "tr"
                                << "14:30"
                                << "1899-12-30 14:30:00.000";
    QTest::newRow("Turkish order refuses English text") << "tr"
                                                        << "1/5/2024"
                                                        << "";
    QTest::newRow("no such day") << "tr"
                                 << "31.02.2024"
                                 << "";
    QTest::newRow("no such hour") << "tr"
                                  << "5.01.2024 25:00"
                                  << "";
    QTest::newRow("PM on a 24-hour time") << "en"
                                          << "1/5/2024 14:30 PM"
                                          << "";
    QTest::newRow("words") << "tr"
                           << "yarın"
                           << "";
    QTest::newRow("number") << "tr"
                            << "12,5"
                            << "";
    QTest::newRow("empty") << "tr"
                           << ""
                           << "";
}

void TestDateTimeFormat::parsedTexts() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, parsed);
    const std::optional<QDateTime> value = report::parseDateTimeText(text, settingsFor(locale));
    QCOMPARE(value.has_value(), !parsed.isEmpty());
    if (value)
        QCOMPARE(value->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), parsed);
}

void TestDateTimeFormat::twoDigitYearsStayNearToday() {
    // Within fifty years of this year: the current year and last year's two digits come back
    // as this century's, whichever century that is.
    const int thisYear = QDate::currentDate().year();
    const QString shortYear = QString::number(thisYear % 100).rightJustified(2, u'0');
    const auto parsed =
        report::parseDateTimeText(QStringLiteral("5.01.") + shortYear, turkishSettings());
    QVERIFY(parsed.has_value());
    QCOMPARE(parsed->date().year(), thisYear);
}

QTEST_GUILESS_MAIN(TestDateTimeFormat)
#include "tst_date_time_format.moc"
