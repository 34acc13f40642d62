#pragma once

#include "report/barcode/barcode_symbol.h"

#include <QString>

#include <vector>

namespace report {

// Code 128 written out here because zint 2.11 can neither put FNC1 in front of free text nor
// force a code set.

enum class Code128Set { Auto, A, B, C };

// Input: Latin-1 character codes (0..255), and code128Fnc1 where an FNC1 goes.
inline constexpr int code128Fnc1 = -1;

struct Code128Codes {
    std::vector<int> values; // symbol values: start, data, check, stop
    QString error;           // why the data does not fit the set; values are empty then
};

// Auto picks the shortest run of sets, shifts and switches; A, B and C use that set alone.
Code128Codes encodeCode128(const std::vector<int>& data, Code128Set set);

// Widths of the bars and spaces in modules, bar first, for a sequence of symbol values.
std::vector<int> code128Widths(const std::vector<int>& values);

// Geometry for the widths: bars of nominal height `barHeight`, one centred text line.
BarcodeSymbol code128Symbol(const std::vector<int>& values, const QString& humanReadable);

} // namespace report
