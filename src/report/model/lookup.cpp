#include "report/model/lookup.h"

namespace report {

namespace {

bool sameName(const QString& a, QStringView b) {
    return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

template <class Definition> auto* pageIn(Definition& definition, QStringView name) {
    decltype(&definition.pages.front()) found = nullptr;
    for (auto& page : definition.pages)
        if (!found && sameName(page.name, name))
            found = &page;
    return found;
}

template <class Definition> auto* bandIn(Definition& definition, QStringView name) {
    decltype(&definition.pages.front().bands.front()) found = nullptr;
    for (auto& page : definition.pages)
        for (auto& band : page.bands)
            if (!found && sameName(band.name, name))
                found = &band;
    return found;
}

template <class Definition> auto* objectIn(Definition& definition, QStringView name) {
    decltype(&definition.pages.front().objects.front()) found = nullptr;
    for (auto& page : definition.pages)
        forEachObject(page, [&](auto& object) {
            if (!found && sameName(objectBase(object).name, name))
                found = &object;
        });
    return found;
}

} // namespace

ReportPage* findPage(ReportDefinition& definition, QStringView name) {
    return pageIn(definition, name);
}
const ReportPage* findPage(const ReportDefinition& definition, QStringView name) {
    return pageIn(definition, name);
}
Band* findBand(ReportDefinition& definition, QStringView name) {
    return bandIn(definition, name);
}
const Band* findBand(const ReportDefinition& definition, QStringView name) {
    return bandIn(definition, name);
}
ReportObject* findObject(ReportDefinition& definition, QStringView name) {
    return objectIn(definition, name);
}
const ReportObject* findObject(const ReportDefinition& definition, QStringView name) {
    return objectIn(definition, name);
}

ComponentRef findComponent(ReportDefinition& definition, QStringView name) {
    for (auto& dataPage : definition.dataPages)
        if (sameName(dataPage.name, name))
            return &dataPage;
    if (ReportPage* page = findPage(definition, name))
        return page;
    if (Band* band = findBand(definition, name))
        return band;
    if (ReportObject* object = findObject(definition, name))
        return object;
    return std::monostate{};
}

} // namespace report
