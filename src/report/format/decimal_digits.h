#pragma once

#include <string>

namespace report {

// A finite double as decimal digits: |value| = 0.d1 d2 d3 ... x 10^exponent. The digits are
// those of the shortest decimal that reads back as the same double, so a price written as
// 1.005 keeps its digits 1005 instead of the binary neighbour 1.00499999999999989...; all
// rounding then works on these digits, half away from zero, as the runtime rounds.
class DecimalDigits {
public:
    static DecimalDigits fromDouble(double value);

    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative; }
    const std::string& digits() const { return m_digits; }
    int exponent() const { return m_exponent; }

    DecimalDigits roundedToFraction(int fractionDigits) const;
    DecimalDigits roundedToSignificant(int count) const;

    // Digits before the decimal point, without leading zeros ("" below 1).
    std::string integerDigits() const;
    // Exactly count digits after the decimal point, cut (not rounded) and padded with zeros.
    std::string fractionDigits(int count) const;

private:
    DecimalDigits roundedAt(int keptDigits) const;
    void normalize();

    std::string m_digits; // '0'..'9', no leading or trailing zeros; empty for zero
    int m_exponent = 0;
    bool m_negative = false;
};

} // namespace report
