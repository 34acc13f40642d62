#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace report {

// The regional values the runtime's text functions read: separators, currency, date and time
// formats and names. Date and time formats use the runtime's own pattern letters (d m y h n s
// z, '/' and ':' standing for the separators below), not Qt's.
struct FormatSettings {
    QString decimalSeparator = QStringLiteral(".");
    QString thousandSeparator = QStringLiteral(",");

    QString currencyString = QStringLiteral("$");
    // Where the currency string goes: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int currencyFormat = 0;
    // Negative amounts: 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$",
    // 7 "1$-", 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)",
    // 15 "(1 $)".
    int negativeCurrencyFormat = 1;
    int currencyDecimals = 2;

    QString dateSeparator = QStringLiteral("/");
    QString timeSeparator = QStringLiteral(":");
    QString shortDateFormat = QStringLiteral("m/d/yyyy");
    QString longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString shortTimeFormat = QStringLiteral("h:nn ampm");
    QString longTimeFormat = QStringLiteral("h:nn:ss ampm");
    QString timeAmString = QStringLiteral("AM");
    QString timePmString = QStringLiteral("PM");

    // Twelve months from January. Days from Monday (index Qt::DayOfWeek - 1). When a list is
    // left empty, the C locale's English names are used.
    QStringList shortMonthNames;
    QStringList longMonthNames;
    QStringList shortDayNames;
    QStringList longDayNames;

    // Whose letter-case rules NameCase follows (Turkish: i and İ, ı and I).
    QLocale casing = QLocale::c();

    static FormatSettings fromLocale(const QLocale& locale);
};

// Converts one of Qt's date/time patterns ("d.MM.yyyy", "h:mm:ss AP t") to the runtime's
// letters, turning the given separators into '/' and ':' and dropping time-zone fields.
QString runtimePatternFromQt(const QString& qtPattern, const QString& dateSeparator,
                             const QString& timeSeparator);

} // namespace report
