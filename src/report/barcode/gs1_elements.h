#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace report {

enum class Gs1Brackets { None, Square, Round };

// Whether the data opens with an application identifier in brackets, "[01]..." or "(01)...".
Gs1Brackets gs1Brackets(QStringView data);

// Code 128 data for a bracketed GS1 element string: FNC1 first, then each AI and its value,
// with FNC1 after every value whose length the AI does not fix (except the last). Character
// codes as encodeCode128 takes them. Call after zint has accepted the string.
std::vector<int> gs1Code128Data(QStringView data, Gs1Brackets brackets);

} // namespace report
