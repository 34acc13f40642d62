#include "label/system_decimal_separator.h"

#include <QLocale>

namespace etiket {

QChar systemDecimalSeparator() {
    const QString separator = QLocale::system().decimalPoint();
    // A separator of more than one UTF-16 unit cannot be told in one character.
    return separator.size() == 1 ? separator.front() : QChar(u'.');
}

} // namespace etiket
