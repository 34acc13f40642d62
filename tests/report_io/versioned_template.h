#pragma once

#include "report/io/template_reader.h"
#include "report/io/template_writer.h"

#include <QByteArray>
#include <QRegularExpression>

#include <optional>

// Numbered versions of one template, large enough that saving one takes a while, so a kill
// can land in the middle of any step of a save.
inline report::ReportDefinition versionedDefinition(int version) {
    const QByteArray padding(64 * 1024, 'x');
    const QByteArray xml = "<Report FormatVersion=\"1\"><ReportPage Name=\"Page1\">"
                           "<Memo Name=\"Version\" Text=\"version " +
                           QByteArray::number(version) + "\"/><Memo Name=\"Padding\" Text=\"" +
                           padding + "\"/></ReportPage></Report>";
    return report::readTemplate(xml).definition;
}

inline QByteArray versionedBytes(int version) {
    return report::writeTemplate(versionedDefinition(version));
}

// The version a file holds when it is exactly one of them, complete.
inline std::optional<int> versionOf(const QByteArray& bytes) {
    static const QRegularExpression number(QStringLiteral("version (\\d+)"));
    const QRegularExpressionMatch match = number.match(QString::fromUtf8(bytes.left(4096)));
    if (!match.hasMatch())
        return std::nullopt;
    const int version = match.captured(1).toInt();
    if (bytes != versionedBytes(version))
        return std::nullopt;
    return version;
}
