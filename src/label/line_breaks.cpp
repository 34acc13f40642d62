#include "label/line_breaks.h"

namespace etiket {

QString joinLinesWithCrLf(QStringView text) {
    QString joined;
    joined.reserve(text.size() + text.size() / 16 + 2);
    const qsizetype end = text.size();
    qsizetype i = 0;
    while (i < end) {
        const qsizetype lineStart = i;
        while (i < end && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        joined.append(text.sliced(lineStart, i - lineStart));
        joined.append(u"\r\n");
        if (i < end && text[i] == u'\r')
            ++i;
        if (i < end && text[i] == u'\n')
            ++i;
    }
    return joined;
}

} // namespace etiket
