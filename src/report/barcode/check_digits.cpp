#include "report/barcode/check_digits.h"

namespace report {

int gs1CheckDigit(QStringView digits) {
    int sum = 0;
    bool tripled = true; // the digit next to the check digit weighs 3
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int d = digits[i].unicode() - '0';
        sum += tripled ? 3 * d : d;
        tripled = !tripled;
    }
    return (10 - sum % 10) % 10;
}

QString upcEToUpcA(QChar numberSystem, QStringView six) {
    const QString d = six.toString();
    QString body(numberSystem);
    switch (d[5].unicode()) {
    case '0':
    case '1':
    case '2':
        body += d.left(2) + d[5] + QStringLiteral("0000") + d.mid(2, 3);
        break;
    case '3':
        body += d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
        break;
    case '4':
        body += d.left(4) + QStringLiteral("00000") + d[4];
        break;
    default:
        body += d.left(5) + QStringLiteral("0000") + d[5];
        break;
    }
    return body;
}

} // namespace report
