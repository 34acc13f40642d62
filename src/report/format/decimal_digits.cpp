#include "report/format/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace report {

DecimalDigits DecimalDigits::fromDouble(double value) {
    DecimalDigits result;
    result.m_negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude))
        return result;

    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    if (ec != std::errc())
        return result;
    // "d.ddde+XX" or "de-XX"
    const char* p = buffer;
    while (p < end && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            result.m_digits += *p;
        ++p;
    }
    // The buffer is not terminated: read the exponent within it.
    int exponent = 0;
    if (p < end) {
        const char* first = p + 1;
        if (first < end && *first == '+')
            ++first;
        std::from_chars(first, end, exponent);
    }
    result.m_exponent = exponent + 1;
    result.normalize();
    return result;
}

void DecimalDigits::normalize() {
    std::size_t leading = 0;
    while (leading < m_digits.size() && m_digits[leading] == '0')
        ++leading;
    m_digits.erase(0, leading);
    m_exponent -= int(leading);
    while (!m_digits.empty() && m_digits.back() == '0')
        m_digits.pop_back();
    if (m_digits.empty())
        m_exponent = 0;
}

DecimalDigits DecimalDigits::roundedAt(int keptDigits) const {
    if (keptDigits >= int(m_digits.size()))
        return *this;
    DecimalDigits result = *this;
    if (keptDigits < 0) {
        result.m_digits.clear();
        result.m_exponent = 0;
        return result;
    }
    const bool roundUp = m_digits[std::size_t(keptDigits)] >= '5';
    result.m_digits.resize(std::size_t(keptDigits));
    if (roundUp) {
        int i = keptDigits - 1;
        while (i >= 0 && result.m_digits[std::size_t(i)] == '9') {
            result.m_digits[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++result.m_digits[std::size_t(i)];
        } else {
            result.m_digits.insert(result.m_digits.begin(), '1');
            ++result.m_exponent;
        }
    }
    result.normalize();
    return result;
}

DecimalDigits DecimalDigits::roundedToFraction(int fractionDigits) const {
    if (isZero())
        return *this;
    return roundedAt(m_exponent + fractionDigits);
}

DecimalDigits DecimalDigits::roundedToSignificant(int count) const {
    return roundedAt(count < 1 ? 1 : count);
}

std::string DecimalDigits::integerDigits() const {
    if (isZero() || m_exponent <= 0)
        return {};
    std::string result = m_digits.substr(0, std::size_t(m_exponent));
    result.append(std::size_t(m_exponent) - result.size(), '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int count) const {
    std::string result;
    result.reserve(std::size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const int index = m_exponent + i; // digit index of the (i+1)-th fraction place
        if (index >= 0 && index < int(m_digits.size()))
            result += m_digits[std::size_t(index)];
        else
            result += '0';
    }
    return result;
}

} // namespace report
