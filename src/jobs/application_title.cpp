#include "jobs/application_title.h"

namespace etiket {

QString applicationTitle(QStringView executableFilePath) {
    const qsizetype lastSeparator =
        std::max(executableFilePath.lastIndexOf(u'/'), executableFilePath.lastIndexOf(u'\\'));
    QStringView name = executableFilePath.mid(lastSeparator + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name = name.left(dot);
    if (name.isEmpty())
        return {};
    return name.left(1).toString() + name.mid(1).toString().toLower();
}

} // namespace etiket
