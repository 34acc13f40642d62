#include "report/io/xml_names.h"

namespace report::xml {

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isXmlName(QStringView name) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
                            c == u':' || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0xD800) ||
                            (c >= 0xF900 && c <= 0xFFFD);
        const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7;
        if (!(letter || (i > 0 && other)))
            return false;
    }
    return true;
}

} // namespace report::xml
