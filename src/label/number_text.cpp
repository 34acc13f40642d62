#include "label/number_text.h"

#include "label/label_file_error.h"
#include "report/format/general_float.h"

#include <charconv>
#include <limits>
#include <optional>

namespace etiket {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// An optional minus sign and at least one decimal digit, with nothing else, whose value
// lies within -maxMagnitude - 1 .. maxMagnitude.
std::optional<qint64> parseSignedDecimal(QStringView text, quint64 maxMagnitude) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    if (i == text.size())
        return std::nullopt;
    const quint64 limit = negative ? maxMagnitude + 1 : maxMagnitude;
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        const auto digit = static_cast<quint64>(text[i].unicode() - u'0');
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return static_cast<qint64>(0 - magnitude);
    return static_cast<qint64>(magnitude);
}

// The decimal exponent of the leading significant digit of a JSON number (1.5e3 gives 3,
// 0.02 gives -2), to tell an overflow from an underflow; the exponent part saturates.
qint64 leadingDigitExponent(QStringView number) {
    qsizetype i = number.startsWith(u'-') ? 1 : 0;
    qint64 exponent = 0;
    bool found = false;
    qint64 integerDigitsAfterLead = -1;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (found)
            ++integerDigitsAfterLead;
        else if (number[i] != u'0') {
            found = true;
            integerDigitsAfterLead = 0;
        }
    }
    if (found)
        exponent = integerDigitsAfterLead;
    if (i < number.size() && number[i] == u'.') {
        ++i;
        qint64 position = 0;
        for (; i < number.size() && isDigit(number[i]); ++i) {
            --position;
            if (!found && number[i] != u'0') {
                found = true;
                exponent = position;
            }
        }
    }
    if (i < number.size() && (number[i] == u'e' || number[i] == u'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == u'-';
        if (i < number.size() && (number[i] == u'-' || number[i] == u'+'))
            ++i;
        qint64 written = 0;
        for (; i < number.size() && isDigit(number[i]); ++i)
            written = std::min<qint64>(written * 10 + (number[i].unicode() - u'0'), 1'000'000'000);
        exponent += negative ? -written : written;
    }
    return exponent;
}

double parseDouble(QStringView writtenNumber) {
    const QByteArray latin1 = writtenNumber.toLatin1();
    double value = 0;
    const auto [end, error] =
        std::from_chars(latin1.constBegin(), latin1.constEnd(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (leadingDigitExponent(writtenNumber) > 0)
            throw LabelFileError::invalidFloat(writtenNumber);
        return 0.0;
    }
    if (error != std::errc() || end != latin1.constEnd())
        throw LabelFileError::invalidFloat(writtenNumber);
    return value;
}

} // namespace

QString jsonNumberText(QStringView writtenNumber, QChar decimalSeparator) {
    if (writtenNumber.size() > 11 && !writtenNumber.contains(u'.')) {
        const std::optional<qint64> value =
            parseSignedDecimal(writtenNumber, std::numeric_limits<qint64>::max());
        if (!value)
            throw LabelFileError::invalidInteger(writtenNumber);
        return QString::number(*value);
    }
    return report::formatGeneralFloat(parseDouble(writtenNumber), decimalSeparator);
}

qint32 jsonNumberToInt32(QStringView writtenNumber) {
    const std::optional<qint64> value =
        parseSignedDecimal(writtenNumber, std::numeric_limits<qint32>::max());
    if (!value)
        throw LabelFileError::invalidInteger(writtenNumber);
    return static_cast<qint32>(*value);
}

} // namespace etiket
