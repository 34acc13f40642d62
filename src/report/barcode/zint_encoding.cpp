#include "report/barcode/zint_encoding.h"

#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace report {

namespace {

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using ZintPtr = std::unique_ptr<zint_symbol, ZintDeleter>;

ZintPtr newSymbol(int symbology, int inputMode) {
    ZintPtr symbol(ZBarcode_Create());
    if (!symbol)
        return symbol;
    symbol->symbology = symbology;
    symbol->input_mode = inputMode;
    symbol->warn_level = WARN_FAIL_ALL;
    symbol->show_hrt = 1;
    symbol->scale = 0.5f; // one vector unit per module
    return symbol;
}

QString zintReason(const zint_symbol& symbol) {
    static const QRegularExpression prefix(QStringLiteral("^(Error|Warning) \\d+: "));
    QString text = QString::fromUtf8(symbol.errtxt);
    text.remove(prefix);
    return text.isEmpty() ? QStringLiteral("the data cannot be encoded") : text;
}

// EAN/UPC digits printed outside the bars get this much room, in modules.
constexpr double outsideTextMargin = 9;

void takeLinearGeometry(const zint_symbol& zint, BarcodeSymbol& out) {
    const zint_vector& vector = *zint.vector;
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::max();
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        left = std::min(left, double(r->x));
        right = std::max(right, double(r->x + r->width));
        top = std::min(top, double(r->y));
    }
    if (!vector.rectangles)
        left = right = top = 0;

    bool textLeftOfBars = false;
    bool textRightOfBars = false;
    double largestFont = 0;
    for (const zint_vector_string* s = vector.strings; s; s = s->next) {
        textLeftOfBars = textLeftOfBars || s->x < left;
        textRightOfBars = textRightOfBars || s->x > right;
        largestFont = std::max(largestFont, double(s->fsize));
    }
    const double leftMargin = textLeftOfBars ? outsideTextMargin : 0;
    const double rightMargin = textRightOfBars ? outsideTextMargin : 0;
    const double barsWidth = right - left;

    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        if (r->colour != -1)
            continue; // zint paints only foreground for the kinds used here
        out.rects.push_back({r->x - left + leftMargin, r->y - top, r->width, r->height});
    }
    for (const zint_vector_string* s = vector.strings; s; s = s->next) {
        BarcodeText text;
        text.text = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
        text.relativeSize = largestFont > 0 ? s->fsize / largestFont : 1.0;
        if (s->x < left) {
            text.x = leftMargin / 2;
        } else if (s->x > right) {
            text.x = leftMargin + barsWidth + rightMargin / 2;
        } else {
            text.x = s->x - left + leftMargin;
            text.align = s->halign == 1   ? BarcodeText::Align::Left
                         : s->halign == 2 ? BarcodeText::Align::Right
                                          : BarcodeText::Align::Centre;
        }
        out.texts.push_back(text);
    }
    out.width = leftMargin + barsWidth + rightMargin;
    out.height = zint.height;
}

void takeMatrixGeometry(const zint_symbol& zint, BarcodeSymbol& out) {
    const zint_vector& vector = *zint.vector;
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        if (r->colour == -1)
            out.rects.push_back({r->x, r->y, r->width, r->height});
    }
    for (const zint_vector_hexagon* h = vector.hexagons; h; h = h->next)
        out.hexagons.push_back({h->x, h->y, h->diameter});
    for (const zint_vector_circle* c = vector.circles; c; c = c->next) {
        if (c->colour == 0)
            out.circles.push_back({c->x, c->y, c->diameter, c->width});
    }
    out.width = vector.width;
    out.height = vector.height;
}

} // namespace

BarcodeSymbol encodeWithZint(const ZintRequest& request) {
    BarcodeSymbol out;
    out.layout = request.layout;
    ZintPtr symbol = newSymbol(request.symbology, request.inputMode);
    if (!symbol) {
        out.error = QStringLiteral("out of memory");
        return out;
    }
    symbol->option_2 = request.option2;
    symbol->eci = request.eci;
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(request.data.constData()),
        static_cast<int>(request.data.size()), 0);
    if (result != 0 || !symbol->vector) {
        out.error = zintReason(*symbol);
        return out;
    }
    out.humanReadable = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    if (request.layout == BarcodeLayout::Linear)
        takeLinearGeometry(*symbol, out);
    else
        takeMatrixGeometry(*symbol, out);
    return out;
}

Gs1Check checkGs1WithZint(const QByteArray& data, bool parentheses) {
    ZintPtr symbol = newSymbol(BARCODE_GS1_128, GS1_MODE | (parentheses ? GS1PARENS_MODE : 0));
    if (!symbol)
        return {QStringLiteral("out of memory"), {}};
    const int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                        static_cast<int>(data.size()));
    if (result != 0)
        return {zintReason(*symbol), {}};
    return {{}, QString::fromUtf8(reinterpret_cast<const char*>(symbol->text))};
}

} // namespace report
