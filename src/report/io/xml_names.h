#pragma once

#include <QString>
#include <QStringView>

namespace report::xml {

// Element names of the template format (see docs/template-format.md).
inline constexpr QStringView kReport = u"Report";
inline constexpr QStringView kFormatVersion = u"FormatVersion";
inline constexpr int kCurrentFormatVersion = 1;
inline constexpr QStringView kScriptText = u"ScriptText";
inline constexpr QStringView kDataSets = u"DataSets";
inline constexpr QStringView kDataSetItem = u"Item";
inline constexpr QStringView kVariables = u"Variables";
inline constexpr QStringView kVariable = u"Variable";
inline constexpr QStringView kDataPage = u"DataPage";
inline constexpr QStringView kReportPage = u"ReportPage";
inline constexpr QStringView kDialogPage = u"DialogPage";
inline constexpr QStringView kPictureData = u"Data";
inline constexpr QStringView kPictureDataKind = u"Kind";

// Characters XML 1.0 can carry at all (even as references).
bool isXmlChar(char32_t c);
// Whether a name can be written as an element or attribute name.
bool isXmlName(QStringView name);

} // namespace report::xml
