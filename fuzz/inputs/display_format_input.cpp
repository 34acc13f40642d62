#include "fuzz_inputs.h"

#include "report/format/display_format.h"
#include "report/format/format_settings.h"

#include <QDateTime>
#include <QVariant>

namespace etiket::fuzz {

namespace {

QVariant valueOf(int how, const QString& text) {
    switch (how) {
    case 1:
        return text.toLongLong();
    case 2:
        return text.toDouble();
    case 3:
        return QDateTime(QDate::fromJulianDay(text.toLongLong() % 10'000'000), QTime(12, 0));
    case 4:
        return !text.isEmpty();
    default:
        return text;
    }
}

} // namespace

QString applyDisplayFormatBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    const quint8 selector = quint8(bytes[0]);
    const QByteArray rest = bytes.mid(1);
    const qsizetype split = rest.indexOf('\0');
    report::DisplayFormat format;
    format.kind = report::DisplayFormatKind(selector & 3);
    format.formatStr = QString::fromUtf8(split < 0 ? rest : rest.left(split));
    const QString valueText = split < 0 ? QString() : QString::fromUtf8(rest.mid(split + 1));
    // Both common separators of the shops' systems.
    const report::FormatSettings settings = report::FormatSettings::fromLocale(
        QLocale((selector & 0x80) ? QLocale::Turkish : QLocale::English));
    QString error;
    report::applyDisplayFormat(valueOf((selector >> 2) & 7, valueText), format, settings, &error);
    return error;
}

} // namespace etiket::fuzz
