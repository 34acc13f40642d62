#pragma once

#include "report/model/report_definition.h"

#include <QStringView>

#include <variant>

namespace report {

// Names are matched without regard to letter case, as the old templates expect.
// Search order: report pages in order, each page's bands then its objects, each band's objects.

ReportPage* findPage(ReportDefinition& definition, QStringView name);
const ReportPage* findPage(const ReportDefinition& definition, QStringView name);
Band* findBand(ReportDefinition& definition, QStringView name);
const Band* findBand(const ReportDefinition& definition, QStringView name);
ReportObject* findObject(ReportDefinition& definition, QStringView name);
const ReportObject* findObject(const ReportDefinition& definition, QStringView name);

// Any named component: data page, report page, band or object; monostate when none has the name.
using ComponentRef = std::variant<std::monostate, DataPage*, ReportPage*, Band*, ReportObject*>;
ComponentRef findComponent(ReportDefinition& definition, QStringView name);

// Calls fn(ReportObject&) for every object of a page, those on bands included, in stored order.
template <class Page, class Fn> void forEachObject(Page& page, Fn&& fn) {
    for (auto& band : page.bands)
        for (auto& object : band.objects)
            fn(object);
    for (auto& object : page.objects)
        fn(object);
}

} // namespace report
