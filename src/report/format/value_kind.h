#pragma once

namespace report {

// Which values count as numbers for display formats and Format: the integer kinds a value can
// arrive in and the two floating ones.
bool isIntegerType(int typeId);
bool isFloatType(int typeId);
inline bool isNumberType(int typeId) {
    return isIntegerType(typeId) || isFloatType(typeId);
}

} // namespace report
