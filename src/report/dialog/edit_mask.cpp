#include "report/dialog/edit_mask.h"

#include <QStringList>

namespace report {

QString qtInputMask(const QString& editMask) {
    if (editMask.isEmpty())
        return {};
    const QStringList parts = editMask.split(u';');
    QString mask;
    bool escaped = false;
    for (QChar c : parts[0]) {
        if (escaped) {
            mask += c;
            escaped = false;
            continue;
        }
        switch (c.unicode()) {
        case u'\\':
            mask += c;
            escaped = true;
            break;
        case u'0':
            mask += u'9';
            break;
        case u'9':
            mask += u'0';
            break;
        case u'C':
            mask += u'X';
            break;
        case u'c':
            mask += u'x';
            break;
        case u'!':
            break;
        default:
            mask += c;
        }
    }
    const QString blank =
        parts.size() > 2 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    return mask + u';' + blank;
}

} // namespace report
