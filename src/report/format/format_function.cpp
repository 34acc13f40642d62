#include "report/format/format_function.h"

#include "report/format/format_error.h"
#include "report/format/number_layout.h"
#include "report/format/value_kind.h"

#include <QMetaType>

#include <algorithm>
#include <limits>
#include <optional>

namespace report {

namespace {

// A width or precision beyond this is taken as this: no field of a page is that wide.
constexpr int kMaxWidth = 1'000'000;
// One formatted text: a megabyte of characters is far more than a page can show, and a
// format of many wide fields stops here instead of filling the memory.
constexpr qsizetype kMaxResultLength = qsizetype(1) << 20;

bool isStringType(int typeId) {
    return typeId == QMetaType::QString || typeId == QMetaType::QChar;
}

// One specifier as written, kept for the error messages.
struct Specifier {
    QString text;
    bool leftAligned = false;
    std::optional<int> width;
    std::optional<int> precision;
    QChar type;
};

class Formatter {
public:
    Formatter(const QString& format, const QVariantList& args, const FormatSettings& settings)
        : m_format(format)
        , m_args(args)
        , m_settings(settings) {}

    QString run() {
        QString out;
        const qsizetype n = m_format.size();
        while (m_pos < n) {
            const QChar c = m_format.at(m_pos);
            if (c != u'%') {
                out += c;
                ++m_pos;
                continue;
            }
            if (m_pos + 1 < n && m_format.at(m_pos + 1) == u'%') {
                out += u'%';
                m_pos += 2;
                continue;
            }
            const Specifier item = parseSpecifier();
            if (out.size() + item.width.value_or(0) > kMaxResultLength)
                tooLong();
            out += convert(item);
            if (out.size() > kMaxResultLength)
                tooLong();
        }
        return out;
    }

private:
    [[noreturn]] static void tooLong() {
        throw FormatError(QStringLiteral("Format result too long (more than %1 characters)")
                              .arg(kMaxResultLength));
    }

    [[noreturn]] void invalid(const QString& specifier) const {
        throw FormatError(
            QStringLiteral("Format '%1' invalid or incompatible with argument").arg(specifier));
    }

    const QVariant& nextArgument(const QString& specifier) {
        if (m_argIndex < 0 || m_argIndex >= m_args.size())
            throw FormatError(QStringLiteral("No argument for format '%1'").arg(specifier));
        return m_args.at(m_argIndex++);
    }

    QString specifierSoFar(qsizetype start) const {
        return m_format.mid(start, qMin(m_pos + 1, m_format.size()) - start);
    }

    // A decimal number or '*' (an integer argument); nothing when neither is there.
    std::optional<int> parseNumber(qsizetype start) {
        const qsizetype n = m_format.size();
        if (m_pos < n && m_format.at(m_pos) == u'*') {
            ++m_pos;
            const QVariant& arg = nextArgument(specifierSoFar(start));
            if (!isIntegerType(arg.typeId()))
                invalid(specifierSoFar(start));
            const qint64 value = arg.toLongLong();
            return int(std::clamp<qint64>(value, -kMaxWidth, kMaxWidth));
        }
        if (m_pos >= n || m_format.at(m_pos) < u'0' || m_format.at(m_pos) > u'9')
            return std::nullopt;
        qint64 value = 0;
        while (m_pos < n && m_format.at(m_pos) >= u'0' && m_format.at(m_pos) <= u'9') {
            value = qMin<qint64>(value * 10 + (m_format.at(m_pos).unicode() - '0'), kMaxWidth);
            ++m_pos;
        }
        return int(value);
    }

    Specifier parseSpecifier() {
        const qsizetype start = m_pos;
        const qsizetype n = m_format.size();
        ++m_pos; // '%'
        Specifier item;
        std::optional<int> number = parseNumber(start);
        if (number && m_pos < n && m_format.at(m_pos) == u':') {
            m_argIndex = *number;
            ++m_pos;
            number.reset();
        }
        if (!number) {
            if (m_pos < n && m_format.at(m_pos) == u'-') {
                item.leftAligned = true;
                ++m_pos;
            }
            number = parseNumber(start);
        }
        if (number && *number < 0) {
            item.leftAligned = true;
            number = -*number;
        }
        item.width = number;
        if (m_pos < n && m_format.at(m_pos) == u'.') {
            ++m_pos;
            item.precision = parseNumber(start).value_or(0);
            if (*item.precision < 0)
                item.precision.reset();
        }
        if (m_pos >= n)
            invalid(m_format.mid(start));
        item.type = m_format.at(m_pos).toLower();
        ++m_pos;
        item.text = m_format.mid(start, m_pos - start);
        return item;
    }

    QString convert(const Specifier& item) {
        const QString body = convertBody(item);
        const int width = item.width.value_or(0);
        if (body.size() >= width)
            return body;
        const QString padding(width - body.size(), u' ');
        return item.leftAligned ? body + padding : padding + body;
    }

    QString convertBody(const Specifier& item) {
        switch (item.type.unicode()) {
        case 'd':
            return decimalText(item);
        case 'u':
            return withMinimumDigits(QString::number(unsignedBits(item)), item.precision);
        case 'x':
            return withMinimumDigits(QString::number(unsignedBits(item), 16).toUpper(),
                                     item.precision);
        case 'p':
            return withMinimumDigits(QString::number(unsignedBits(item), 16).toUpper(), 8);
        case 'e':
            return exponentNumberText(floatArgument(item), clampedPrecision(item, 15), m_settings);
        case 'f':
            return fixedNumberText(floatArgument(item), decimals(item, 2), false, m_settings);
        case 'g':
            return generalNumberText(floatArgument(item), clampedPrecision(item, 15), 3,
                                     m_settings);
        case 'n':
            return fixedNumberText(floatArgument(item), decimals(item, 2), true, m_settings);
        case 'm':
            return currencyNumberText(floatArgument(item),
                                      decimals(item, m_settings.currencyDecimals), m_settings);
        case 's':
            return stringText(item);
        default:
            invalid(item.text);
        }
    }

    static int clampedPrecision(const Specifier& item, int fallback) {
        return qBound(1, item.precision.value_or(fallback), 18);
    }

    static int decimals(const Specifier& item, int fallback) {
        return qBound(0, item.precision.value_or(fallback), 18);
    }

    static QString withMinimumDigits(QString digits, std::optional<int> minimum) {
        const int wanted = qMin(minimum.value_or(0), 1000);
        if (digits.size() < wanted)
            digits.prepend(QString(wanted - digits.size(), u'0'));
        return digits;
    }

    const QVariant& integerArgument(const Specifier& item) {
        const QVariant& arg = nextArgument(item.text);
        if (!isIntegerType(arg.typeId()))
            invalid(item.text);
        return arg;
    }

    QString decimalText(const Specifier& item) {
        const QVariant& arg = integerArgument(item);
        if (arg.typeId() == QMetaType::ULongLong || arg.typeId() == QMetaType::ULong)
            return withMinimumDigits(QString::number(arg.toULongLong()), item.precision);
        const qint64 value = arg.toLongLong();
        // The magnitude of the most negative value still fits an unsigned 64-bit number.
        const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        const QString digits = withMinimumDigits(QString::number(magnitude), item.precision);
        return value < 0 ? u'-' + digits : digits;
    }

    // Negative values show as the two's-complement pattern of a 32-bit integer when they
    // fit one, of a 64-bit integer otherwise.
    quint64 unsignedBits(const Specifier& item) {
        const QVariant& arg = integerArgument(item);
        if (arg.typeId() == QMetaType::ULongLong || arg.typeId() == QMetaType::ULong)
            return arg.toULongLong();
        const qint64 value = arg.toLongLong();
        if (value >= std::numeric_limits<qint32>::min() && value < 0)
            return quint32(qint32(value));
        return quint64(value);
    }

    double floatArgument(const Specifier& item) {
        const QVariant& arg = nextArgument(item.text);
        const int type = arg.typeId();
        if (isFloatType(type))
            return arg.toDouble();
        if (type == QMetaType::ULongLong || type == QMetaType::ULong)
            return double(arg.toULongLong());
        if (isIntegerType(type))
            return double(arg.toLongLong());
        invalid(item.text);
    }

    QString stringText(const Specifier& item) {
        const QVariant& arg = nextArgument(item.text);
        if (!isStringType(arg.typeId()))
            invalid(item.text);
        const QString text = arg.toString();
        if (item.precision && *item.precision < text.size())
            return text.left(*item.precision);
        return text;
    }

    const QString& m_format;
    const QVariantList& m_args;
    const FormatSettings& m_settings;
    qsizetype m_pos = 0;
    qsizetype m_argIndex = 0;
};

} // namespace

QString formatDelphi(const QString& format, const QVariantList& args,
                     const FormatSettings& settings) {
    return Formatter(format, args, settings).run();
}

} // namespace report
