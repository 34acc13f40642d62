#include "report/io/template_writer.h"

#include "report/io/xml_names.h"
#include "report/model/dialog_properties.h"
#include "report/model/properties.h"

#include <QSet>
#include <QXmlStreamWriter>

#include <cmath>

namespace report {

namespace {

class TemplateWriter {
public:
    TemplateWriter(QByteArray* out, QStringList* warnings)
        : m_xml(out)
        , m_warnings(warnings) {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const ReportDefinition& definition) {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(xml::kReport.toString());
        m_xml.writeAttribute(xml::kFormatVersion.toString(),
                             QString::number(xml::kCurrentFormatVersion));
        writeProperties(definition, definition.unknown, QStringLiteral("report"),
                        {xml::kFormatVersion});
        if (!definition.scriptText.isEmpty()) {
            m_xml.writeStartElement(xml::kScriptText.toString());
            writeText(definition.scriptText, QStringLiteral("script"));
            m_xml.writeEndElement();
        }
        if (!definition.dataSets.empty()) {
            m_xml.writeStartElement(xml::kDataSets.toString());
            for (const auto& entry : definition.dataSets)
                writeLeaf(xml::kDataSetItem, entry, QStringLiteral("dataset list"));
            m_xml.writeEndElement();
        }
        if (!definition.variables.empty()) {
            m_xml.writeStartElement(xml::kVariables.toString());
            for (const auto& variable : definition.variables)
                writeLeaf(xml::kVariable, variable, variable.name);
            m_xml.writeEndElement();
        }
        if (!definition.styles.empty()) {
            m_xml.writeStartElement(xml::kStyles.toString());
            for (const auto& style : definition.styles)
                writeLeaf(xml::kStyle, style, style.name);
            m_xml.writeEndElement();
        }
        for (const auto& dataPage : definition.dataPages)
            writeLeaf(xml::kDataPage, dataPage, dataPage.name);
        writePagesInOrder(definition);
        writeUnknownElements(definition.unknown);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    template <class T>
    void writeLeaf(QStringView element, const T& component, const QString& context) {
        m_xml.writeStartElement(element.toString());
        writeProperties(component, component.unknown, context);
        writeUnknownElements(component.unknown);
        m_xml.writeEndElement();
    }

    // Dialog pages go where they stood among the report pages.
    void writePagesInOrder(const ReportDefinition& definition) {
        std::size_t dialog = 0;
        const auto& dialogs = definition.dialogPages;
        for (std::size_t i = 0; i <= definition.pages.size(); ++i) {
            while (dialog < dialogs.size() &&
                   (i == definition.pages.size() || dialogs[dialog].reportPagesBefore <= int(i)))
                writeDialogPage(dialogs[dialog++]);
            if (i < definition.pages.size())
                writePage(definition.pages[i]);
        }
    }

    void writeDialogPage(const DialogPage& page) {
        m_xml.writeStartElement(xml::kDialogPage.toString());
        writeProperties(page, page.unknown, page.name);
        for (const auto& control : page.controls)
            writeDialogControl(control);
        writeUnknownElements(page.unknown);
        m_xml.writeEndElement();
    }

    void writeDialogControl(const DialogControl& control) {
        m_xml.writeStartElement(dialogControlElementName(control.kind));
        writeProperties(control, control.unknown, control.name);
        for (const auto& child : control.children)
            writeDialogControl(child);
        if (!control.picture.isEmpty()) {
            m_xml.writeStartElement(xml::kPictureData.toString());
            m_xml.writeCharacters(QString::fromLatin1(control.picture.toBase64()));
            m_xml.writeEndElement();
        }
        writeUnknownElements(control.unknown);
        m_xml.writeEndElement();
    }

    void writePage(const ReportPage& page) {
        m_xml.writeStartElement(xml::kReportPage.toString());
        writeProperties(page, page.unknown, page.name);
        for (const auto& band : page.bands)
            writeBand(band);
        for (const auto& object : page.objects)
            writeObject(object);
        writeUnknownElements(page.unknown);
        m_xml.writeEndElement();
    }

    void writeBand(const Band& band) {
        m_xml.writeStartElement(bandKindName(band.kind));
        writeProperties(band, band.unknown, band.name);
        for (const auto& object : band.objects)
            writeObject(object);
        writeUnknownElements(band.unknown);
        m_xml.writeEndElement();
    }

    void writeObject(const ReportObject& object) {
        m_xml.writeStartElement(objectElementName(objectKind(object)));
        std::visit(
            [this](const auto& o) {
                writeProperties(o, o.unknown, o.name);
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, PictureObject>)
                    writePictureData(o);
                writeUnknownElements(o.unknown);
            },
            object);
        m_xml.writeEndElement();
    }

    void writePictureData(const PictureObject& picture) {
        if (picture.data.isEmpty() && picture.kind == PictureKind::None)
            return;
        m_xml.writeStartElement(xml::kPictureData.toString());
        m_xml.writeAttribute(xml::kPictureDataKind.toString(),
                             pictureKindTable().nameOf(static_cast<int>(picture.kind)));
        m_xml.writeCharacters(QString::fromLatin1(picture.data.toBase64()));
        m_xml.writeEndElement();
    }

    template <class T>
    void writeProperties(const T& component, const UnknownContent& unknown, const QString& context,
                         std::initializer_list<QStringView> reserved = {}) {
        static const T defaults{};
        // XML names are case-sensitive: an unknown attribute is kept unless one of exactly its
        // name is written. Properties are looked up in any letter case, so no unknown
        // attribute can carry a property's name at all.
        QSet<QString> written;
        QSet<QString> properties;
        for (QStringView r : reserved)
            written.insert(r.toString());
        for (const auto& p : propertiesOf<T>()) {
            properties.insert(p.name.toLower()); // aliases too: an unknown attribute must not clash
            if (p.isAlias())
                continue;
            const QVariant value = p.get(component);
            if (!(p.flags & PropertyAlwaysWritten) && value == p.get(defaults))
                continue;
            QString text = propertyValueToText(p.type, p.enumTable, value);
            if (p.type == PropertyType::Double && !std::isfinite(value.toDouble())) {
                warn(QStringLiteral("%1: %2 is not a finite number; 0 was written")
                         .arg(context, p.name));
                text = QStringLiteral("0");
            }
            m_xml.writeAttribute(p.name, clean(text, context, p.name));
        }
        for (const auto& a : unknown.attributes) {
            if (!xml::isXmlName(a.name)) {
                warn(QStringLiteral("%1: attribute name \"%2\" cannot be written; dropped")
                         .arg(context, a.name));
                continue;
            }
            if (written.contains(a.name) || properties.contains(a.name.toLower()))
                continue;
            written.insert(a.name);
            m_xml.writeAttribute(a.name, clean(a.value, context, a.name));
        }
    }

    void writeUnknownElements(const UnknownContent& unknown) {
        for (const auto& element : unknown.elements)
            writeElement(element);
    }

    void writeElement(const XmlElement& element) {
        if (!xml::isXmlName(element.name)) {
            warn(
                QStringLiteral("element name \"%1\" cannot be written; dropped").arg(element.name));
            return;
        }
        m_xml.writeStartElement(element.name);
        QSet<QString> seen;
        for (const auto& a : element.attributes) {
            if (!xml::isXmlName(a.name) || seen.contains(a.name))
                continue;
            seen.insert(a.name);
            m_xml.writeAttribute(a.name, clean(a.value, element.name, a.name));
        }
        if (!element.text.isEmpty())
            writeText(element.text, element.name);
        for (const auto& child : element.children)
            writeElement(child);
        m_xml.writeEndElement();
    }

    // Element text: a carriage return would come back as a line feed, so it goes as a reference.
    void writeText(const QString& text, const QString& context) {
        const QString cleaned = clean(text, context, QString());
        qsizetype start = 0;
        for (qsizetype i = 0; i <= cleaned.size(); ++i) {
            if (i == cleaned.size() || cleaned[i] == u'\r') {
                if (i > start)
                    m_xml.writeCharacters(cleaned.mid(start, i - start));
                if (i < cleaned.size())
                    m_xml.writeEntityReference(QStringLiteral("#13"));
                start = i + 1;
            }
        }
    }

    QString clean(const QString& text, const QString& context, const QString& property) {
        QString result;
        bool changed = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                result += c;
                result += text[++i];
                continue;
            }
            if (c.isSurrogate() || !xml::isXmlChar(c.unicode())) {
                result += QChar(QChar::ReplacementCharacter);
                changed = true;
                continue;
            }
            result += c;
        }
        if (changed)
            warn(QStringLiteral("%1%2: characters that a template cannot hold were replaced by "
                                "U+FFFD")
                     .arg(context,
                          property.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(property)));
        return result;
    }

    void warn(const QString& message) {
        if (m_warnings)
            m_warnings->append(message);
    }

    QXmlStreamWriter m_xml;
    QStringList* m_warnings;
};

} // namespace

QByteArray writeTemplate(const ReportDefinition& definition, QStringList* warnings) {
    QByteArray bytes;
    TemplateWriter writer(&bytes, warnings);
    writer.write(definition);
    return bytes;
}

} // namespace report
