#include "report/designer/design_commands.h"

#include "report/designer/band_arrangement.h"
#include "report/designer/event_procedures.h"
#include "report/designer/object_factory.h"
#include "report/designer/snapping.h"
#include "report/io/template_reader.h"
#include "report/io/template_writer.h"
#include "report/model/enums.h"
#include "report/model/lookup.h"
#include "report/model/paper.h"
#include "report/model/properties.h"

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The container an object belongs in when its rectangle lies at `pageRect`: the band under its
// centre, or the page.
int containerFor(const ReportPage& page, const QRectF& pageRect) {
    if (page.bands.empty())
        return kPageLevel;
    return containerAt(page, pageRect.center());
}

// Puts the object at `pageRect`'s top-left, moving it between containers when needed.
void placeObject(ReportPage& page, const ObjectLocation& location, const QRectF& pageRect) {
    const int target = containerFor(page, pageRect);
    auto& from = objectsOf(page, location.band);
    if (target == location.band) {
        ObjectBase& o = objectBase(from[size_t(location.index)]);
        const QPointF local = pageRect.topLeft() - containerOrigin(page, location.band);
        o.left = local.x();
        o.top = local.y();
        return;
    }
    ReportObject object = std::move(from[size_t(location.index)]);
    from.erase(from.begin() + location.index);
    ObjectBase& o = objectBase(object);
    const QPointF local = pageRect.topLeft() - containerOrigin(page, target);
    o.left = local.x();
    o.top = local.y();
    objectsOf(page, target).push_back(std::move(object));
}

std::vector<ObjectLocation> locationsOn(const ReportDefinition& d, int page,
                                        const QStringList& names) {
    std::vector<ObjectLocation> result;
    for (const QString& name : names)
        if (const auto l = locateObject(d, name); l && l->page == page)
            result.push_back(*l);
    return result;
}

QStringList selectedObjectNames(const DesignDocument& document) {
    QStringList names;
    for (const ObjectLocation& l : selectedObjects(document))
        names << objectBase(objectAt(document.definition(), l)).name;
    return names;
}

bool isGeometryProperty(const QString& property) {
    return sameName(property, QStringLiteral("Height")) ||
           sameName(property, QStringLiteral("Width")) ||
           sameName(property, QStringLiteral("PaperWidth")) ||
           sameName(property, QStringLiteral("PaperHeight")) ||
           sameName(property, QStringLiteral("LeftMargin")) ||
           sameName(property, QStringLiteral("RightMargin")) ||
           sameName(property, QStringLiteral("Orientation")) ||
           sameName(property, QStringLiteral("PaperSize"));
}

// Renames one component, checking the new name.
bool renameComponent(ReportDefinition& d, const QString& oldName, const QString& newName,
                     QString* error) {
    if (!isValidComponentName(newName)) {
        if (error)
            *error = QStringLiteral("\"%1\" geçerli bir ad değil: harfle ya da _ ile başlamalı, "
                                    "yalnızca harf, rakam ve _ içermeli.")
                         .arg(newName);
        return false;
    }
    if (!sameName(oldName, newName) && isNameTaken(d, newName)) {
        if (error)
            *error = QStringLiteral("\"%1\" adı zaten kullanılıyor.").arg(newName);
        return false;
    }
    const ComponentRef ref = findComponent(d, oldName);
    if (auto* object = std::get_if<ReportObject*>(&ref))
        objectBase(**object).name = newName;
    else if (auto* band = std::get_if<Band*>(&ref))
        (*band)->name = newName;
    else if (auto* page = std::get_if<ReportPage*>(&ref))
        (*page)->name = newName;
    else if (auto* dataPage = std::get_if<DataPage*>(&ref))
        (*dataPage)->name = newName;
    else
        return false;
    return true;
}

template <class T>
bool setTyped(T& component, const QString& property, const QVariant& value, bool& found,
              QString* error) {
    if (!findProperty<T>(property))
        return true;
    found = true;
    return setProperty(component, property, value, error);
}

QString propertyLabel(const QString& property) {
    return QStringLiteral("Özellik: %1").arg(property);
}

} // namespace

std::vector<ObjectLocation> selectedObjects(const DesignDocument& document) {
    return locationsOn(document.definition(), document.currentPageIndex(), document.selection());
}

QString insertObject(DesignDocument& document, ReportObject object, QPointF pagePoint) {
    const int pageIndex = document.currentPageIndex();
    QString name;
    const QString label = QStringLiteral("Ekle: %1").arg(objectKindCaption(objectKind(object)));
    document.edit(label, [&](ReportDefinition& d) {
        ReportPage& page = d.pages[size_t(pageIndex)];
        ObjectBase& base = objectBase(object);
        base.name = base.name.isEmpty() ? uniqueName(d, nameStem(objectKind(object)))
                                        : nameForCopy(d, base.name);
        name = base.name;
        const int band = page.bands.empty() ? kPageLevel : containerAt(page, pagePoint);
        const QPointF local = pagePoint - containerOrigin(page, band);
        base.left = local.x();
        base.top = local.y();
        objectsOf(page, band).push_back(std::move(object));
        return true;
    });
    if (!name.isEmpty())
        document.setSelection({name});
    return name;
}

QString insertFieldText(DesignDocument& document, const QString& dataSetComponent,
                        const QString& dataSetName, const QString& field, QPointF pagePoint) {
    const int pageIndex = document.currentPageIndex();
    QString name;
    document.edit(QStringLiteral("Alan ekle: %1").arg(field), [&](ReportDefinition& d) {
        const bool listed = std::any_of(d.dataSets.begin(), d.dataSets.end(), [&](const auto& e) {
            return sameName(e.dataSetName, dataSetName) ||
                   (!dataSetComponent.isEmpty() && sameName(e.dataSet, dataSetComponent));
        });
        if (!listed)
            d.dataSets.push_back(DataSetEntry{dataSetComponent, dataSetName, {}});
        MemoObject memo = newFieldTextObject(dataSetComponent, dataSetName, field);
        memo.name = uniqueName(d, nameStem(ObjectKind::Memo));
        name = memo.name;
        ReportPage& page = d.pages[size_t(pageIndex)];
        const int band = page.bands.empty() ? kPageLevel : containerAt(page, pagePoint);
        const QPointF local = pagePoint - containerOrigin(page, band);
        memo.left = local.x();
        memo.top = local.y();
        objectsOf(page, band).push_back(std::move(memo));
        return true;
    });
    if (!name.isEmpty())
        document.setSelection({name});
    return name;
}

bool moveObjects(ReportDefinition& definition, int page, const QStringList& names, QPointF delta) {
    if (delta.isNull())
        return false;
    bool moved = false;
    ReportPage& p = definition.pages[size_t(page)];
    for (const QString& name : names) {
        const auto l = locateObject(definition, name);
        if (!l || l->page != page)
            continue;
        const QRectF target =
            objectRectOnPage(p, l->band, objectAt(definition, *l)).translated(delta);
        placeObject(p, *l, target);
        moved = true;
    }
    return moved;
}

bool moveSelection(DesignDocument& document, QPointF delta) {
    const QStringList names = selectedObjectNames(document);
    const int page = document.currentPageIndex();
    return document.edit(QStringLiteral("Taşı"),
                         [&](ReportDefinition& d) { return moveObjects(d, page, names, delta); });
}

bool nudgeSelection(DesignDocument& document, int dx, int dy, bool fine, double gridPx) {
    const auto selected = selectedObjects(document);
    if (selected.empty())
        return false;
    const ObjectBase& first = objectBase(objectAt(document.definition(), selected.front()));
    QPointF delta;
    if (fine || gridPx <= 0) {
        delta = QPointF(dx, dy);
    } else {
        if (dx != 0)
            delta.setX(nextGridLine(first.left, 0, gridPx, dx) - first.left);
        if (dy != 0)
            delta.setY(nextGridLine(first.top, 0, gridPx, dy) - first.top);
    }
    return moveSelection(document, delta);
}

bool nudgeSelectionSize(DesignDocument& document, int dx, int dy, bool fine, double gridPx) {
    const auto selected = selectedObjects(document);
    if (selected.empty())
        return false;
    const ObjectBase& first = objectBase(objectAt(document.definition(), selected.front()));
    double dw = dx, dh = dy;
    if (!fine && gridPx > 0) {
        if (dx != 0)
            dw = nextGridLine(first.left + first.width, 0, gridPx, dx) - first.left - first.width;
        if (dy != 0)
            dh = nextGridLine(first.top + first.height, 0, gridPx, dy) - first.top - first.height;
    }
    const QStringList names = selectedObjectNames(document);
    return document.edit(QStringLiteral("Boyutlandır"), [&](ReportDefinition& d) {
        for (const QString& name : names) {
            const auto l = locateObject(d, name);
            if (!l)
                continue;
            ReportObject& object = objectAt(d, *l);
            ObjectBase& o = objectBase(object);
            const double minimum = objectKind(object) == ObjectKind::Line ? 0 : 1;
            o.width = std::max(minimum, o.width + dw);
            o.height = std::max(minimum, o.height + dh);
        }
        return true;
    });
}

bool setComponentRect(ReportDefinition& definition, int page, const QString& name,
                      const QRectF& pageRect) {
    ReportPage& p = definition.pages[size_t(page)];
    if (const auto l = locateObject(definition, name); l && l->page == page) {
        ObjectBase& o = objectBase(objectAt(definition, *l));
        o.width = pageRect.width();
        o.height = pageRect.height();
        placeObject(p, *l, pageRect);
        return true;
    }
    if (const auto b = locateBand(definition, name); b && b->page == page) {
        p.bands[size_t(b->band)].height = std::max(0.0, pageRect.height());
        arrangeBands(p);
        return true;
    }
    return false;
}

bool resizeObject(DesignDocument& document, const QString& name, const QRectF& pageRect) {
    const int page = document.currentPageIndex();
    return document.edit(QStringLiteral("Boyutlandır"), [&](ReportDefinition& d) {
        return setComponentRect(d, page, name, pageRect);
    });
}

bool setComponentsProperty(DesignDocument& document, const QStringList& names,
                           const QString& property, const QVariant& value, QString* error) {
    if (names.isEmpty())
        return false;
    if (sameName(property, QStringLiteral("Name"))) {
        if (names.size() > 1) {
            if (error)
                *error = QStringLiteral("Birden çok nesneye aynı ad verilemez.");
            return false;
        }
        const QString newName = value.toString().trimmed();
        QStringList selection = document.selection();
        for (QString& s : selection)
            if (sameName(s, names.front()))
                s = newName;
        const bool changed = document.edit(
            propertyLabel(property),
            [&](ReportDefinition& d) { return renameComponent(d, names.front(), newName, error); },
            selection);
        return changed;
    }

    return setComponentsProperties(document, names, {{property, value}}, error);
}

bool setComponentsProperties(DesignDocument& document, const QStringList& names,
                             const PropertyValues& values, QString* error) {
    if (names.isEmpty() || values.empty())
        return false;
    bool ok = true;
    QString why;
    const QString label = propertyLabel(values.front().first);
    const bool changed = document.edit(label, [&](ReportDefinition& d) {
        for (const auto& entry : values) {
            // Named, not a structured binding: lambdas below capture them.
            const auto& property = entry.first;
            const auto& value = entry.second;
            bool found = false;
            for (const QString& name : names) {
                const ComponentRef ref = findComponent(d, name);
                if (auto* object = std::get_if<ReportObject*>(&ref)) {
                    ok = std::visit(
                        [&](auto& o) { return setTyped(o, property, value, found, &why); },
                        **object);
                } else if (auto* band = std::get_if<Band*>(&ref)) {
                    ok = setTyped(**band, property, value, found, &why);
                    if (ok && isGeometryProperty(property))
                        if (const auto b = locateBand(d, name))
                            arrangeBands(d.pages[size_t(b->page)]);
                } else if (auto* page = std::get_if<ReportPage*>(&ref)) {
                    ok = setTyped(**page, property, value, found, &why);
                    if (ok && isGeometryProperty(property) && !(*page)->bands.empty())
                        arrangeBands(**page);
                } else if (auto* dataPage = std::get_if<DataPage*>(&ref)) {
                    ok = setTyped(**dataPage, property, value, found, &why);
                }
                if (!ok)
                    return false;
            }
            if (!found) {
                ok = false;
                why = QStringLiteral("Seçili nesnelerde %1 özelliği yok.").arg(property);
                return false;
            }
        }
        return true;
    });
    if (!ok && error)
        *error = why;
    return changed;
}

bool setSelectionProperty(DesignDocument& document, const QString& property, const QVariant& value,
                          QString* error) {
    QStringList names = selectedObjectNames(document);
    if (names.isEmpty() && !document.selection().isEmpty())
        names = document.selection(); // a band
    if (names.isEmpty())
        names << document.currentPage().name;
    return setComponentsProperty(document, names, property, value, error);
}

bool setReportProperty(DesignDocument& document, const QString& property, const QVariant& value,
                       QString* error) {
    return document.edit(propertyLabel(property), [&](ReportDefinition& d) {
        return setProperty(d, property, value, error);
    });
}

bool setPictureData(DesignDocument& document, const QString& name, const QByteArray& bytes,
                    QString* error) {
    const auto picture = newPictureObject(bytes, error);
    if (!picture)
        return false;
    return document.edit(QStringLiteral("Resim"), [&](ReportDefinition& d) {
        const auto l = locateObject(d, name);
        if (!l)
            return false;
        auto* target = std::get_if<PictureObject>(&objectAt(d, *l));
        if (!target)
            return false;
        target->data = picture->data;
        target->kind = picture->kind;
        return true;
    });
}

bool deleteSelection(DesignDocument& document) {
    const QStringList names = document.selection();
    if (names.isEmpty())
        return false;
    return document.edit(
        QStringLiteral("Sil"),
        [&](ReportDefinition& d) {
            bool removed = false;
            for (const QString& name : names) {
                if (const auto l = locateObject(d, name)) {
                    auto& objects = objectsOf(d.pages[size_t(l->page)], l->band);
                    objects.erase(objects.begin() + l->index);
                    removed = true;
                } else if (const auto b = locateBand(d, name)) {
                    ReportPage& page = d.pages[size_t(b->page)];
                    page.bands.erase(page.bands.begin() + b->band);
                    arrangeBands(page);
                    removed = true;
                }
            }
            return removed;
        },
        QStringList());
}

void selectAll(DesignDocument& document) {
    QStringList names;
    forEachObject(document.currentPage(),
                  [&](const ReportObject& object) { names << objectBase(object).name; });
    document.setSelection(names);
}

QByteArray copySelection(const DesignDocument& document) {
    const auto selected = selectedObjects(document);
    if (selected.empty())
        return {};
    const ReportPage& page = document.currentPage();
    const QPointF area = printableRect(page).topLeft();
    ReportDefinition clip;
    ReportPage holder;
    holder.name = QStringLiteral("Clipboard");
    for (const ObjectLocation& l : selected) {
        ReportObject object = objectAt(document.definition(), l);
        const QRectF r = objectRectOnPage(page, l.band, object).translated(-area);
        objectBase(object).left = r.left();
        objectBase(object).top = r.top();
        holder.objects.push_back(std::move(object));
    }
    clip.pages.push_back(std::move(holder));
    return writeTemplate(clip);
}

QByteArray cutSelection(DesignDocument& document) {
    QByteArray bytes = copySelection(document);
    if (!bytes.isEmpty())
        deleteSelection(document);
    return bytes;
}

QStringList pasteObjects(DesignDocument& document, const QByteArray& bytes, QPointF offset) {
    if (bytes.isEmpty())
        return {};
    const ReadResult read = readTemplate(bytes);
    if (read.definition.pages.empty() || read.definition.pages.front().objects.empty())
        return {};
    const auto& incoming = read.definition.pages.front().objects;
    const int pageIndex = document.currentPageIndex();
    QStringList names;
    document.edit(QStringLiteral("Yapıştır"), [&](ReportDefinition& d) {
        ReportPage& page = d.pages[size_t(pageIndex)];
        const QPointF area = printableRect(page).topLeft();
        std::vector<QRectF> existing;
        for (size_t b = 0; b < page.bands.size(); ++b)
            for (const auto& o : page.bands[b].objects)
                existing.push_back(objectRectOnPage(page, int(b), o).translated(-area));
        for (const auto& o : page.objects)
            existing.push_back(objectRect(o));
        auto covers = [&](QPointF shift) {
            return std::all_of(incoming.begin(), incoming.end(), [&](const ReportObject& o) {
                const QRectF r = objectRect(o).translated(shift);
                return std::any_of(existing.begin(), existing.end(), [&](const QRectF& e) {
                    return std::fabs(e.left() - r.left()) < 0.01 &&
                           std::fabs(e.top() - r.top()) < 0.01 &&
                           std::fabs(e.width() - r.width()) < 0.01 &&
                           std::fabs(e.height() - r.height()) < 0.01;
                });
            });
        };
        QPointF shift;
        for (int k = 0; k < 100 && covers(shift); ++k)
            shift += offset;
        for (ReportObject object : incoming) {
            ObjectBase& base = objectBase(object);
            base.name =
                nameForCopy(d, base.name.isEmpty() ? nameStem(objectKind(object)) : base.name);
            names << base.name;
            const QRectF pageRect = objectRect(object).translated(area + shift);
            const int band = containerFor(page, pageRect);
            const QPointF local = pageRect.topLeft() - containerOrigin(page, band);
            base.left = local.x();
            base.top = local.y();
            objectsOf(page, band).push_back(std::move(object));
        }
        return true;
    });
    if (!names.isEmpty())
        document.setSelection(names);
    return names;
}

QStringList duplicateSelection(DesignDocument& document, QPointF offset) {
    return pasteObjects(document, copySelection(document), offset);
}

bool alignSelection(DesignDocument& document, Alignment alignment) {
    const auto selected = selectedObjects(document);
    if (selected.empty())
        return false;
    const ReportDefinition& current = document.definition();
    const ReportPage& page = document.currentPage();
    const bool toParent = selected.size() == 1 ||
                          alignment == Alignment::CentreInParentHorizontally ||
                          alignment == Alignment::CentreInParentVertically;
    const QRectF reference =
        objectRectOnPage(page, selected.front().band, objectAt(current, selected.front()));
    const QStringList names = selectedObjectNames(document);
    const int pageIndex = document.currentPageIndex();
    return document.edit(QStringLiteral("Hizala"), [&](ReportDefinition& d) {
        ReportPage& p = d.pages[size_t(pageIndex)];
        for (const QString& name : names) {
            const auto l = locateObject(d, name);
            if (!l)
                continue;
            ObjectBase& o = objectBase(objectAt(d, *l));
            const QRectF r = objectRectOnPage(p, l->band, objectAt(d, *l));
            const QRectF ref =
                toParent ? (l->band == kPageLevel ? printableRect(p) : bandRect(p, l->band))
                         : reference;
            QPointF delta;
            switch (alignment) {
            case Alignment::Lefts:
                delta.setX(ref.left() - r.left());
                break;
            case Alignment::HorizontalCentres:
            case Alignment::CentreInParentHorizontally:
                delta.setX(ref.center().x() - r.center().x());
                break;
            case Alignment::Rights:
                delta.setX(ref.right() - r.right());
                break;
            case Alignment::Tops:
                delta.setY(ref.top() - r.top());
                break;
            case Alignment::VerticalCentres:
            case Alignment::CentreInParentVertically:
                delta.setY(ref.center().y() - r.center().y());
                break;
            case Alignment::Bottoms:
                delta.setY(ref.bottom() - r.bottom());
                break;
            }
            o.left += delta.x();
            o.top += delta.y();
        }
        return true;
    });
}

bool distributeSelection(DesignDocument& document, Qt::Orientation orientation) {
    auto selected = selectedObjects(document);
    if (selected.size() < 3)
        return false;
    const ReportDefinition& current = document.definition();
    const ReportPage& page = document.currentPage();
    const bool horizontal = orientation == Qt::Horizontal;
    struct Item {
        QString name;
        QRectF rect;
    };
    std::vector<Item> items;
    for (const ObjectLocation& l : selected)
        items.push_back({objectBase(objectAt(current, l)).name,
                         objectRectOnPage(page, l.band, objectAt(current, l))});
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return horizontal ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
    });
    double span = horizontal ? items.back().rect.right() - items.front().rect.left()
                             : items.back().rect.bottom() - items.front().rect.top();
    for (const Item& item : items)
        span -= horizontal ? item.rect.width() : item.rect.height();
    const double gap = span / double(items.size() - 1);
    double position = horizontal ? items.front().rect.left() : items.front().rect.top();
    const int pageIndex = document.currentPageIndex();
    return document.edit(QStringLiteral("Dağıt"), [&](ReportDefinition& d) {
        ReportPage& p = d.pages[size_t(pageIndex)];
        for (const Item& item : items) {
            const auto l = locateObject(d, item.name);
            if (!l)
                continue;
            ObjectBase& o = objectBase(objectAt(d, *l));
            const QPointF origin = containerOrigin(p, l->band);
            if (horizontal) {
                o.left = position - origin.x();
                position += item.rect.width() + gap;
            } else {
                o.top = position - origin.y();
                position += item.rect.height() + gap;
            }
        }
        return true;
    });
}

bool sameSizeSelection(DesignDocument& document, bool width, bool height) {
    const auto selected = selectedObjects(document);
    if (selected.size() < 2)
        return false;
    const ObjectBase first = objectBase(objectAt(document.definition(), selected.front()));
    const QStringList names = selectedObjectNames(document);
    return document.edit(QStringLiteral("Aynı boyut"), [&](ReportDefinition& d) {
        for (const QString& name : names)
            if (const auto l = locateObject(d, name)) {
                ObjectBase& o = objectBase(objectAt(d, *l));
                if (width)
                    o.width = first.width;
                if (height)
                    o.height = first.height;
            }
        return true;
    });
}

namespace {

bool restack(DesignDocument& document, bool toFront) {
    const QStringList names = selectedObjectNames(document);
    if (names.isEmpty())
        return false;
    return document.edit(toFront ? QStringLiteral("Öne getir") : QStringLiteral("Arkaya gönder"),
                         [&](ReportDefinition& d) {
                             QStringList order = names;
                             if (!toFront)
                                 std::reverse(order.begin(), order.end());
                             for (const QString& name : order) {
                                 const auto l = locateObject(d, name);
                                 if (!l)
                                     continue;
                                 auto& objects = objectsOf(d.pages[size_t(l->page)], l->band);
                                 ReportObject object = std::move(objects[size_t(l->index)]);
                                 objects.erase(objects.begin() + l->index);
                                 if (toFront)
                                     objects.push_back(std::move(object));
                                 else
                                     objects.insert(objects.begin(), std::move(object));
                             }
                             return true;
                         });
}

} // namespace

bool bringSelectionToFront(DesignDocument& document) {
    return restack(document, true);
}

bool sendSelectionToBack(DesignDocument& document) {
    return restack(document, false);
}

QString insertBand(DesignDocument& document, BandKind kind, const QString& dataSet,
                   const QString& dataSetName, int columns) {
    const int pageIndex = document.currentPageIndex();
    QString name;
    document.edit(QStringLiteral("Bant ekle: %1").arg(bandKindCaption(kind)),
                  [&](ReportDefinition& d) {
                      Band band;
                      band.kind = kind;
                      band.name = uniqueName(d, bandKindName(kind));
                      band.height = defaultBandHeight(kind);
                      if (isDataBand(kind)) {
                          band.dataSet = dataSet;
                          band.dataSetName = dataSetName;
                          band.columns = std::max(0, columns);
                      }
                      name = band.name;
                      ReportPage& page = d.pages[size_t(pageIndex)];
                      page.bands.push_back(std::move(band));
                      arrangeBands(page);
                      return true;
                  });
    if (!name.isEmpty())
        document.setSelection({name});
    return name;
}

PageSettings pageSettingsOf(const ReportPage& page) {
    PageSettings s;
    s.paperSize = page.paperSize;
    s.paperWidth = page.paperWidth;
    s.paperHeight = page.paperHeight;
    s.orientation = page.orientation;
    s.leftMargin = page.leftMargin;
    s.rightMargin = page.rightMargin;
    s.topMargin = page.topMargin;
    s.bottomMargin = page.bottomMargin;
    s.columns = page.columns;
    s.columnWidth = page.columnWidth;
    return s;
}

bool applyPageSettings(DesignDocument& document, const PageSettings& s, QString* error) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const bool finite = std::isfinite(s.paperWidth) && std::isfinite(s.paperHeight) &&
                        std::isfinite(s.leftMargin) && std::isfinite(s.rightMargin) &&
                        std::isfinite(s.topMargin) && std::isfinite(s.bottomMargin) &&
                        std::isfinite(s.columnWidth);
    if (!finite || s.paperWidth <= 0 || s.paperHeight <= 0)
        return fail(QStringLiteral("Kağıt genişliği ve yüksekliği sıfırdan büyük olmalı."));
    if (s.leftMargin < 0 || s.rightMargin < 0 || s.topMargin < 0 || s.bottomMargin < 0)
        return fail(QStringLiteral("Kenar boşlukları eksi olamaz."));
    if (s.leftMargin + s.rightMargin >= s.paperWidth ||
        s.topMargin + s.bottomMargin >= s.paperHeight)
        return fail(QStringLiteral("Kenar boşlukları kağıttan büyük: yazdırılacak alan kalmıyor."));
    if (s.columns < 0 || s.columnWidth < 0)
        return fail(QStringLiteral("Sütun sayısı ve genişliği eksi olamaz."));
    const int pageIndex = document.currentPageIndex();
    return document.edit(QStringLiteral("Sayfa ayarları"), [&](ReportDefinition& d) {
        ReportPage& page = d.pages[size_t(pageIndex)];
        if (paperSizeMm(s.paperSize)) {
            applyPaper(page, s.paperSize, s.orientation);
        } else {
            page.paperSize = kCustomPaperSize;
            page.orientation = s.orientation;
            page.paperWidth = s.paperWidth;
            page.paperHeight = s.paperHeight;
        }
        page.leftMargin = s.leftMargin;
        page.rightMargin = s.rightMargin;
        page.topMargin = s.topMargin;
        page.bottomMargin = s.bottomMargin;
        page.columns = s.columns;
        page.columnWidth = s.columnWidth;
        if (!page.bands.empty())
            arrangeBands(page);
        return true;
    });
}

bool setReportDataSets(DesignDocument& document, const std::vector<DataSetEntry>& dataSets) {
    return document.edit(QStringLiteral("Veri kümeleri"), [&](ReportDefinition& d) {
        d.dataSets = dataSets;
        return true;
    });
}

bool setPrintSettings(DesignDocument& document, const PrintSettings& settings) {
    return document.edit(QStringLiteral("Yazdırma ayarları"), [&](ReportDefinition& d) {
        d.print = settings;
        return true;
    });
}

bool setScriptText(DesignDocument& document, const QString& script) {
    return document.edit(QStringLiteral("Betik"), [&](ReportDefinition& d) {
        d.scriptText = script;
        return true;
    });
}

bool setVariables(DesignDocument& document, const std::vector<Variable>& variables) {
    return document.edit(QStringLiteral("Değişkenler"), [&](ReportDefinition& d) {
        d.variables = variables;
        return true;
    });
}

std::optional<EventHandlerResult> createEventHandler(DesignDocument& document,
                                                     const QString& component,
                                                     const QString& eventProperty) {
    if (!sameName(eventProperty, QStringLiteral("OnBeforePrint")) &&
        !sameName(eventProperty, QStringLiteral("OnAfterPrint")))
        return std::nullopt;
    auto& d = const_cast<ReportDefinition&>(document.definition()); // lookup only
    const ComponentRef ref = findComponent(d, component);
    QString realName;
    if (auto* object = std::get_if<ReportObject*>(&ref))
        realName = objectBase(**object).name;
    else if (auto* band = std::get_if<Band*>(&ref))
        realName = (*band)->name;
    else if (auto* page = std::get_if<ReportPage*>(&ref))
        realName = (*page)->name;
    else
        return std::nullopt;
    const QString property = sameName(eventProperty, QStringLiteral("OnAfterPrint"))
                                 ? QStringLiteral("OnAfterPrint")
                                 : QStringLiteral("OnBeforePrint");
    EventHandlerResult result;
    result.procedure = eventProcedureName(realName, property);
    document.edit(QStringLiteral("Olay: %1").arg(result.procedure), [&](ReportDefinition& def) {
        const ScriptInsertion insertion = addEventProcedure(def.scriptText, result.procedure);
        def.scriptText = insertion.script;
        result.cursor = insertion.cursor;
        const ComponentRef target = findComponent(def, realName);
        if (auto* object = std::get_if<ReportObject*>(&target))
            return setProperty(**object, property, result.procedure);
        if (auto* band = std::get_if<Band*>(&target))
            return setProperty(**band, property, QVariant(result.procedure));
        if (auto* page = std::get_if<ReportPage*>(&target))
            return setProperty(**page, property, QVariant(result.procedure));
        return false;
    });
    return result;
}

QString addReportPage(DesignDocument& document) {
    const int pageIndex = document.currentPageIndex();
    QString name;
    const bool added = document.edit(QStringLiteral("Sayfa ekle"), [&](ReportDefinition& d) {
        const ReportPage& current = d.pages[size_t(pageIndex)];
        ReportPage page;
        page.name = uniqueName(d, u"Page");
        page.paperSize = current.paperSize;
        page.paperWidth = current.paperWidth;
        page.paperHeight = current.paperHeight;
        page.orientation = current.orientation;
        page.leftMargin = current.leftMargin;
        page.rightMargin = current.rightMargin;
        page.topMargin = current.topMargin;
        page.bottomMargin = current.bottomMargin;
        name = page.name;
        d.pages.push_back(std::move(page));
        return true;
    });
    if (added)
        document.setCurrentPage(int(document.definition().pages.size()) - 1);
    return name;
}

bool deleteCurrentPage(DesignDocument& document) {
    if (document.definition().pages.size() < 2)
        return false;
    const int pageIndex = document.currentPageIndex();
    return document.edit(
        QStringLiteral("Sayfayı sil"),
        [&](ReportDefinition& d) {
            d.pages.erase(d.pages.begin() + pageIndex);
            return true;
        },
        QStringList());
}

} // namespace report::designer
