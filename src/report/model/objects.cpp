#include "report/model/objects.h"

namespace report {

namespace {

constexpr const char* kElementNames[] = {"Memo", "BarCode", "Picture", "Line", "Shape"};

} // namespace

QString objectElementName(ObjectKind kind) {
    return QString::fromLatin1(kElementNames[static_cast<int>(kind)]);
}

std::optional<ObjectKind> objectKindFromElementName(QStringView name) {
    for (int i = 0; i < int(std::size(kElementNames)); ++i)
        if (name == QLatin1StringView(kElementNames[i]))
            return static_cast<ObjectKind>(i);
    return std::nullopt;
}

const DataBinding* objectBinding(const ReportObject& object) {
    if (const auto* m = std::get_if<MemoObject>(&object))
        return &m->binding;
    if (const auto* b = std::get_if<BarcodeObject>(&object))
        return &b->binding;
    if (const auto* p = std::get_if<PictureObject>(&object))
        return &p->binding;
    return nullptr;
}

DataBinding* objectBinding(ReportObject& object) {
    return const_cast<DataBinding*>(objectBinding(std::as_const(object)));
}

} // namespace report
