#include "report/io/template_reader.h"

#include "report/io/xml_names.h"
#include "report/model/dialog_properties.h"
#include "report/model/picture_kind.h"
#include "report/model/properties.h"

#include <QXmlStreamReader>

namespace report {

namespace {

// Unknown content deeper than this is dropped with an error: it keeps a hostile file from
// exhausting the stack while its tree is kept or freed.
constexpr int kMaxUnknownDepth = 200;
// A file with more problems than this is reported in part.
constexpr std::size_t kMaxErrors = 1000;

class TemplateReader {
public:
    explicit TemplateReader(const QByteArray& bytes)
        : m_xml(bytes) {
        // Prefixes and xmlns declarations stay plain names and attributes, so they are kept as
        // written.
        m_xml.setNamespaceProcessing(false);
    }

    ReadResult read() {
        ReadResult result;
        if (m_xml.readNextStartElement()) {
            if (m_xml.name() == xml::kReport)
                readReport(result.definition);
            else
                error(QStringLiteral("not a report template: the root element is <%1>, not <%2>")
                          .arg(m_xml.name(), xml::kReport));
        }
        // Whatever follows the root must still be well-formed (comments, blanks).
        while (!m_xml.atEnd() && !m_xml.hasError())
            m_xml.readNext();
        if (m_xml.hasError())
            xmlError();
        else if (result.definition.isEmpty() && m_errors.empty() && m_xml.atEnd() && !m_sawReport)
            error(QStringLiteral("the file holds no report template"));
        result.errors = std::move(m_errors);
        return result;
    }

private:
    void readReport(ReportDefinition& definition) {
        m_sawReport = true;
        readAttributes(definition, definition.unknown, QStringLiteral("report"),
                       {xml::kFormatVersion});
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == xml::kScriptText) {
                definition.scriptText = readText();
            } else if (name == xml::kDataSets) {
                readList(xml::kDataSetItem, definition.dataSets, QStringLiteral("dataset list"));
            } else if (name == xml::kVariables) {
                readList(xml::kVariable, definition.variables, QStringLiteral("variables"));
            } else if (name == xml::kDataPage) {
                DataPage page;
                readLeaf(page, QStringLiteral("data page"));
                definition.dataPages.push_back(std::move(page));
            } else if (name == xml::kReportPage) {
                ReportPage page;
                readPage(page);
                definition.pages.push_back(std::move(page));
            } else if (name == xml::kDialogPage) {
                DialogPage page;
                page.reportPagesBefore = int(definition.pages.size());
                readDialogPage(page);
                definition.dialogPages.push_back(std::move(page));
            } else {
                keepUnknown(definition.unknown);
            }
        }
    }

    template <class T>
    void readList(QStringView itemName, std::vector<T>& list, const QString& context) {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == itemName) {
                T item;
                readLeaf(item, context);
                list.push_back(std::move(item));
            } else {
                error(QStringLiteral("%1: unexpected element <%2> skipped")
                          .arg(context, m_xml.name()));
                m_xml.skipCurrentElement();
            }
        }
    }

    // An element whose known content is its attributes alone.
    template <class T> void readLeaf(T& component, const QString& context) {
        readAttributes(component, component.unknown, context);
        while (m_xml.readNextStartElement())
            keepUnknown(component.unknown);
    }

    void readPage(ReportPage& page) {
        readAttributes(page, page.unknown, QStringLiteral("page"));
        while (m_xml.readNextStartElement()) {
            if (const auto kind = bandKindFromElement(m_xml.name())) {
                Band band;
                band.kind = *kind;
                readBand(band);
                page.bands.push_back(std::move(band));
            } else if (const auto objectKind = objectKindFromElementName(m_xml.name())) {
                page.objects.push_back(readObject(*objectKind));
            } else {
                keepUnknown(page.unknown);
            }
        }
    }

    void readDialogPage(DialogPage& page) {
        readAttributes(page, page.unknown, QStringLiteral("dialog page"));
        readDialogControls(page.controls, page.unknown);
    }

    void readDialogControls(std::vector<DialogControl>& controls, UnknownContent& unknown) {
        while (m_xml.readNextStartElement()) {
            const auto kind = dialogControlKindFromElementName(m_xml.name());
            if (!kind) {
                keepUnknown(unknown);
                continue;
            }
            DialogControl control;
            control.kind = *kind;
            readAttributes(control, control.unknown, QStringLiteral("dialog control"));
            if (isDialogContainer(*kind)) {
                readDialogControls(control.children, control.unknown);
                controls.push_back(std::move(control));
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (*kind == DialogControlKind::Image && m_xml.name() == xml::kPictureData)
                    readBase64(control.picture, control.name);
                else
                    keepUnknown(control.unknown);
            }
            controls.push_back(std::move(control));
        }
    }

    // Base64 element text into `bytes`; bad data leaves them empty.
    void readBase64(QByteArray& bytes, const QString& context) {
        const QString text = readText();
        QByteArray base64;
        for (QChar c : text)
            if (!c.isSpace())
                base64.append(c.unicode() < 0x80 ? char(c.unicode()) : '!');
        auto decoded = QByteArray::fromBase64Encoding(
            base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            bytes = std::move(*decoded);
        else
            error(QStringLiteral("%1: the picture data is not valid base64; the picture is "
                                 "left empty")
                      .arg(context));
    }

    static std::optional<BandKind> bandKindFromElement(QStringView name) {
        const auto kind = bandKindFromName(name);
        // Element names are case-sensitive: <memo> is not a band of some kind.
        if (kind && bandKindName(*kind) == name)
            return kind;
        return std::nullopt;
    }

    void readBand(Band& band) {
        readAttributes(band, band.unknown, QStringLiteral("band"));
        while (m_xml.readNextStartElement()) {
            if (const auto objectKind = objectKindFromElementName(m_xml.name()))
                band.objects.push_back(readObject(*objectKind));
            else
                keepUnknown(band.unknown);
        }
    }

    ReportObject readObject(ObjectKind kind) {
        ReportObject object = makeObject(kind);
        std::visit(
            [this](auto& o) {
                using T = std::decay_t<decltype(o)>;
                readAttributes(o, o.unknown, QStringLiteral("object"));
                while (m_xml.readNextStartElement()) {
                    if constexpr (std::is_same_v<T, PictureObject>) {
                        if (m_xml.name() == xml::kPictureData) {
                            readPictureData(o);
                            continue;
                        }
                    }
                    keepUnknown(o.unknown);
                }
            },
            object);
        return object;
    }

    static ReportObject makeObject(ObjectKind kind) {
        switch (kind) {
        case ObjectKind::Memo:
            return MemoObject{};
        case ObjectKind::Barcode:
            return BarcodeObject{};
        case ObjectKind::Picture:
            return PictureObject{};
        case ObjectKind::Line:
            return LineObject{};
        case ObjectKind::Shape:
            return ShapeObject{};
        }
        return MemoObject{};
    }

    void readPictureData(PictureObject& picture) {
        const QString context = picture.name.isEmpty() ? QStringLiteral("picture") : picture.name;
        const QString kindText =
            m_xml.attributes().value(xml::kPictureDataKind.toString()).toString();
        const qint64 line = m_xml.lineNumber();
        const qint64 column = m_xml.columnNumber();
        const QString text = readText();
        QByteArray base64;
        base64.reserve(text.size());
        bool valid = true;
        for (QChar c : text) {
            if (c.isSpace())
                continue;
            if (c.unicode() > 0x7F) {
                valid = false;
                break;
            }
            base64.append(char(c.unicode()));
        }
        auto decoded = QByteArray::fromBase64Encoding(
            base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!valid || !decoded) {
            errorAt(line, column,
                    QStringLiteral("%1: the picture data is not valid base64; the "
                                   "picture is left empty")
                        .arg(context));
            return;
        }
        picture.data = std::move(*decoded);
        const PictureKind detected = detectPictureKind(picture.data);
        if (const auto kind = pictureKindTable().valueOf(kindText)) {
            picture.kind = static_cast<PictureKind>(*kind);
        } else {
            picture.kind = detected;
            if (!kindText.isEmpty())
                errorAt(line, column,
                        QStringLiteral("%1: unknown picture kind \"%2\"").arg(context, kindText));
        }
    }

    // The element's text, child elements skipped.
    QString readText() {
        return checked(m_xml.readElementText(QXmlStreamReader::SkipChildElements));
    }

    // The stream reader lets some characters through that XML does not allow (and that the
    // writer could not write back): they become U+FFFD, reported once per text.
    QString checked(const QString& text) {
        QString result;
        bool changed = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                result += c;
                result += text[++i];
            } else if (c.isSurrogate() || !xml::isXmlChar(c.unicode())) {
                result += QChar(QChar::ReplacementCharacter);
                changed = true;
            } else {
                result += c;
            }
        }
        if (changed)
            error(QStringLiteral("characters that XML does not allow were replaced by U+FFFD"));
        return result;
    }

    bool checkedName(QStringView name) {
        if (xml::isXmlName(name))
            return true;
        error(QStringLiteral("the name \"%1\" is not a valid XML name; dropped").arg(name));
        return false;
    }

    template <class T>
    void readAttributes(T& component, UnknownContent& unknown, const QString& kindContext,
                        std::initializer_list<QStringView> handledElsewhere = {}) {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        QString context = kindContext;
        for (const auto& a : attributes)
            if (a.qualifiedName() == u"Name" && !a.value().isEmpty())
                context = a.value().toString();
        for (const auto& a : attributes) {
            const QStringView name = a.qualifiedName();
            if (!checkedName(name))
                continue;
            bool handled = false;
            for (QStringView h : handledElsewhere)
                handled = handled || name == h;
            if (handled)
                continue;
            const Property<T>* p = findProperty<T>(name);
            const QString text = checked(a.value().toString());
            if (!p) {
                unknown.attributes.push_back({name.toString(), text});
                continue;
            }
            QString why;
            const auto value =
                propertyValueFromText(p->type, p->enumTable, p->minimum, p->maximum, text, &why);
            if (value)
                p->set(component, *value);
            else
                error(QStringLiteral("%1: %2: %3").arg(context, p->name, why));
        }
    }

    void keepUnknown(UnknownContent& unknown) {
        auto element = captureElement(0);
        if (element)
            unknown.elements.push_back(std::move(*element));
    }

    // The current start element and everything in it, as a tree.
    std::optional<XmlElement> captureElement(int depth) {
        if (depth >= kMaxUnknownDepth) {
            error(QStringLiteral("elements nested too deeply; the rest of <%1> is dropped")
                      .arg(m_xml.name()));
            m_xml.skipCurrentElement();
            return std::nullopt;
        }
        if (!checkedName(m_xml.qualifiedName())) {
            m_xml.skipCurrentElement();
            return std::nullopt;
        }
        XmlElement element;
        element.name = m_xml.qualifiedName().toString();
        for (const auto& a : m_xml.attributes())
            if (checkedName(a.qualifiedName()))
                element.attributes.push_back(
                    {a.qualifiedName().toString(), checked(a.value().toString())});
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (auto child = captureElement(depth + 1))
                    element.children.push_back(std::move(*child));
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                element.text += m_xml.text();
                break;
            case QXmlStreamReader::EndElement:
                return normalized(std::move(element));
            default:
                break;
            }
        }
        return normalized(std::move(element)); // cut short by an XML error, reported by the caller
    }

    // Beside child elements, blanks around text are layout, which the writer supplies anew.
    XmlElement normalized(XmlElement element) {
        if (!element.children.empty())
            element.text = element.text.trimmed();
        element.text = checked(element.text);
        return element;
    }

    void error(const QString& message) {
        errorAt(m_xml.lineNumber(), m_xml.columnNumber(), message);
    }

    void errorAt(qint64 line, qint64 column, const QString& message) {
        if (m_errors.size() < kMaxErrors)
            m_errors.push_back({line, column, message});
        else if (m_errors.size() == kMaxErrors)
            m_errors.push_back({line, column, QStringLiteral("more errors follow; not listed")});
    }

    void xmlError() {
        // Always listed, even past the cap: it is why the reading stopped.
        m_errors.push_back({m_xml.lineNumber(), m_xml.columnNumber(),
                            QStringLiteral("the file is damaged: %1").arg(m_xml.errorString())});
    }

    QXmlStreamReader m_xml;
    std::vector<ReadError> m_errors;
    bool m_sawReport = false;
};

} // namespace

ReadResult readTemplate(const QByteArray& bytes) {
    return TemplateReader(bytes).read();
}

} // namespace report
