#include "definition_parts.h"

#include "report/model/picture_kind.h"

#include <QFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace etiket::templates {

double mm(double millimetres) {
    // Five decimals, as templates store positions; more would only be noise in the files.
    return std::round(millimetres * 96.0 / 25.4 * 1e5) / 1e5;
}

report::DataBinding labelField(const QString& field) {
    return {u"barkodUserDataSet"_s, u"DataEtiket"_s, field};
}

report::DataSetEntry labelDataSetEntry() {
    return {u"barkodUserDataSet"_s, u"DataEtiket"_s, {}};
}

report::MemoObject memo(const QString& name, double left, double top, double width, double height) {
    report::MemoObject m;
    m.name = name;
    m.left = left;
    m.top = top;
    m.width = width;
    m.height = height;
    return m;
}

report::Font arial(int heightPx, bool bold) {
    report::Font f;
    f.name = u"Arial"_s;
    f.height = heightPx;
    f.bold = bold;
    return f;
}

QByteArray pictureBytes(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("picture resource missing: " + resourcePath.toStdString());
    return file.readAll();
}

report::PictureObject picture(const QString& name, const QString& resourcePath, double left,
                              double top, double width, double height) {
    report::PictureObject p;
    p.name = name;
    p.left = left;
    p.top = top;
    p.width = width;
    p.height = height;
    p.data = pictureBytes(resourcePath);
    p.kind = report::detectPictureKind(p.data);
    return p;
}

} // namespace etiket::templates
