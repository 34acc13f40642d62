#include "report/barcode/barcode_encoder.h"

#include "report/barcode/check_digits.h"
#include "report/barcode/code128.h"
#include "report/barcode/gs1_elements.h"
#include "report/barcode/wide_bars.h"
#include "report/barcode/zint_encoding.h"

#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <optional>

namespace report {

namespace {

using namespace Qt::Literals::StringLiterals;

// Longest text handed to the Code 128 encoder; far beyond what any reader takes in one symbol.
constexpr qsizetype code128MaxLength = 500;

QString quoted(QChar c) {
    if (c.unicode() < 32 || c.unicode() == 127)
        return u"control character 0x%1"_s.arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
    return u"'%1'"_s.arg(c);
}

// The character at `i` as a message shows it, a surrogate pair taken whole.
QString quotedAt(QStringView data, qsizetype i) {
    if (data[i].isHighSurrogate() && i + 1 < data.size() && data[i + 1].isLowSurrogate())
        return u"'%1'"_s.arg(data.mid(i, 2));
    return quoted(data[i]);
}

// The first character not in `allowed`, described, or nothing.
std::optional<QString> firstOutside(QStringView data, QStringView allowed) {
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (!allowed.contains(data[i]))
            return quotedAt(data, i);
    }
    return std::nullopt;
}

std::optional<QString> firstNonDigit(QStringView data) {
    return firstOutside(data, u"0123456789");
}

std::optional<QString> firstNonAscii(QStringView data) {
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i].unicode() > 127)
            return quotedAt(data, i);
    }
    return std::nullopt;
}

BarcodeSymbol failed(QString reason) {
    BarcodeSymbol symbol;
    symbol.error = std::move(reason);
    return symbol;
}

ZintRequest linear(int symbology, const QString& data, int option2 = 0) {
    return ZintRequest{symbology, data.toUtf8(), UNICODE_MODE, option2, 0, BarcodeLayout::Linear};
}

// --- EAN / UPC ---------------------------------------------------------------------------

struct GtinRule {
    QString name; // "EAN-13"
    int length;   // with the check digit
};

// Checks digits and length; returns the full number with its check digit.
std::optional<QString> completeGtin(const GtinRule& rule, const QString& data, bool calc,
                                    QString& error) {
    if (auto bad = firstNonDigit(data)) {
        error = u"%1 takes digits only, found %2"_s.arg(rule.name, *bad);
        return std::nullopt;
    }
    if (calc) {
        if (data.size() != rule.length - 1) {
            error =
                u"%1 needs %2 digits when the check digit is calculated, got %3"_s.arg(rule.name)
                    .arg(rule.length - 1)
                    .arg(data.size());
            return std::nullopt;
        }
        return data + QString::number(gs1CheckDigit(data));
    }
    if (data.size() != rule.length) {
        error = u"%1 needs %2 digits including the check digit, got %3"_s.arg(rule.name)
                    .arg(rule.length)
                    .arg(data.size());
        return std::nullopt;
    }
    const int expected = gs1CheckDigit(QStringView(data).left(rule.length - 1));
    if (data.back().unicode() - '0' != expected) {
        error = u"%1 check digit is %2, should be %3"_s.arg(rule.name, QString(data.back()))
                    .arg(expected);
        return std::nullopt;
    }
    return data;
}

BarcodeSymbol encodeGtin(const GtinRule& rule, int symbology, const QString& data, bool calc) {
    QString error;
    const auto full = completeGtin(rule, data, calc, error);
    if (!full)
        return failed(error);
    return encodeWithZint(linear(symbology, *full));
}

BarcodeSymbol encodeUpcE(QChar numberSystem, const QString& data, bool calc) {
    const QString name = u"UPC-E"_s;
    if (auto bad = firstNonDigit(data))
        return failed(u"%1 takes digits only, found %2"_s.arg(name, *bad));
    // The number system digit may be left out; the kind fixes it.
    const qsizetype withSystem = calc ? 7 : 8;
    QString full = data;
    if (full.size() == withSystem - 1)
        full.prepend(numberSystem);
    if (full.size() != withSystem) {
        return failed(calc ? u"%1 needs 6 digits (or 7 with the number system) when the check "
                             "digit is calculated, got %2"_s.arg(name)
                                 .arg(data.size())
                           : u"%1 needs 7 digits and the check digit (or 8 with the number "
                             "system), got %2"_s.arg(name)
                                 .arg(data.size()));
    }
    if (full[0] != numberSystem)
        return failed(u"%1 number system must be %2 for this kind, got %3"_s.arg(
            name, QString(numberSystem), QString(full[0])));
    const int expected = gs1CheckDigit(upcEToUpcA(numberSystem, QStringView(full).mid(1, 6)));
    if (calc) {
        full += QString::number(expected);
    } else if (full.back().unicode() - '0' != expected) {
        return failed(
            u"%1 check digit is %2, should be %3"_s.arg(name, QString(full.back())).arg(expected));
    }
    return encodeWithZint(linear(BARCODE_UPCE_CHK, full));
}

BarcodeSymbol encodeAddOn(int digits, const QString& data) {
    const QString name = u"UPC add-on"_s;
    if (auto bad = firstNonDigit(data))
        return failed(u"%1 takes digits only, found %2"_s.arg(name, *bad));
    if (data.size() != digits)
        return failed(u"%1 needs %2 digits, got %3"_s.arg(name).arg(digits).arg(data.size()));
    return encodeWithZint(linear(BARCODE_EANX, data));
}

// --- Code 128 family -----------------------------------------------------------------------

BarcodeSymbol encodeCode128Family(const QString& data, Code128Set set, bool fnc1First) {
    if (data.size() > code128MaxLength)
        return failed(u"Code 128 data is too long: %1 characters, at most %2"_s.arg(data.size())
                          .arg(code128MaxLength));
    std::vector<int> codes;
    QString humanReadable;
    const Gs1Brackets brackets = fnc1First ? gs1Brackets(data) : Gs1Brackets::None;
    if (brackets != Gs1Brackets::None) {
        const Gs1Check check = checkGs1WithZint(data.toUtf8(), brackets == Gs1Brackets::Round);
        if (!check.error.isEmpty())
            return failed(check.error);
        codes = gs1Code128Data(data, brackets);
        humanReadable = check.humanReadable;
    } else {
        if (fnc1First)
            codes.push_back(code128Fnc1);
        for (qsizetype i = 0; i < data.size(); ++i) {
            const QChar c = data[i];
            if (c.unicode() > 255)
                return failed(u"Code 128 cannot encode %1"_s.arg(quotedAt(data, i)));
            codes.push_back(c.unicode());
            humanReadable += c.unicode() < 32 || c.unicode() == 127 ? u' ' : c;
        }
    }
    const Code128Codes encoded = encodeCode128(codes, set);
    if (!encoded.error.isEmpty())
        return failed(encoded.error);
    return code128Symbol(encoded.values, humanReadable);
}

// --- the rest ----------------------------------------------------------------------------

constexpr QStringView code39Characters = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%";

BarcodeSymbol encodeCode39Like(int symbology, const QString& name, const QString& data,
                               bool extended, int option2) {
    if (extended) {
        if (auto bad = firstNonAscii(data))
            return failed(u"%1 takes ASCII characters only, found %2"_s.arg(name, *bad));
    } else if (auto bad = firstOutside(data, code39Characters)) {
        const bool lower =
            std::any_of(data.begin(), data.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
        return failed(lower
                          ? u"%1 has no lower-case letters (its Extended kind has), found %2"_s.arg(
                                name, *bad)
                          : u"%1 cannot encode %2"_s.arg(name, *bad));
    }
    return encodeWithZint(linear(symbology, data, option2));
}

BarcodeSymbol encodeDigits(int symbology, const QString& name, const QString& data,
                           int option2 = 0) {
    if (auto bad = firstNonDigit(data))
        return failed(u"%1 takes digits only, found %2"_s.arg(name, *bad));
    return encodeWithZint(linear(symbology, data, option2));
}

// The 20-digit tracking code, then the routing ZIP code of 5, 9 or 11 digits, given after a
// dash or a blank, or straight after the tracking code.
BarcodeSymbol encodeIntelligentMail(const QString& data) {
    const QString name = u"USPS Intelligent Mail"_s;
    constexpr qsizetype kTrackingDigits = 20;
    QString tracking = data;
    QString routing;
    const qsizetype split = data.indexOf(QRegularExpression(u"[- ]"_s));
    if (split >= 0) {
        tracking = data.left(split);
        routing = data.mid(split + 1).trimmed();
    } else if (data.size() > kTrackingDigits) {
        tracking = data.left(kTrackingDigits);
        routing = data.mid(kTrackingDigits);
    }
    if (auto bad = firstNonDigit(tracking + routing))
        return failed(
            u"%1 takes digits, and a dash before the routing code, found %2"_s.arg(name, *bad));
    if (tracking.size() != kTrackingDigits)
        return failed(u"%1 needs a tracking code of 20 digits, got a length of %2"_s.arg(name).arg(
            tracking.size()));
    if (!routing.isEmpty() && routing.size() != 5 && routing.size() != 9 && routing.size() != 11)
        return failed(u"%1 takes a routing code of 5, 9 or 11 digits, got %2"_s.arg(name).arg(
            routing.size()));
    return encodeWithZint(
        linear(BARCODE_USPS_IMAIL, routing.isEmpty() ? tracking : tracking + u'-' + routing));
}

BarcodeSymbol encodeInterleaved(const QString& data, bool calc) {
    const QString name = u"Interleaved 2 of 5"_s;
    if (auto bad = firstNonDigit(data))
        return failed(u"%1 takes digits only, found %2"_s.arg(name, *bad));
    const qsizetype count = data.size() + (calc ? 1 : 0);
    if (count % 2 != 0) {
        return failed(
            calc ? u"%1 needs an odd number of digits when the check digit is "
                   "calculated, got %2"_s.arg(name)
                       .arg(data.size())
                 : u"%1 needs an even number of digits, got %2"_s.arg(name).arg(data.size()));
    }
    return encodeWithZint(linear(BARCODE_C25INTER, data, calc ? 1 : 0));
}

BarcodeSymbol encodeFixedDigits(int symbology, const QString& name, int digits,
                                const QString& data) {
    if (auto bad = firstNonDigit(data))
        return failed(u"%1 takes digits only, found %2"_s.arg(name, *bad));
    if (data.size() != digits)
        return failed(
            u"%1 needs %2 digits (its check digit is added), got %3"_s.arg(name).arg(digits).arg(
                data.size()));
    return encodeWithZint(linear(symbology, data));
}

BarcodeSymbol encodeCodabar(const QString& data, bool calc) {
    const QString name = u"Codabar"_s;
    auto isStartStop = [](QChar c) { return QStringView(u"ABCDabcd").contains(c); };
    QString body = data;
    QString start = u"A"_s;
    QString stop = u"B"_s;
    const bool framedLeft = isStartStop(data.front());
    const bool framedRight = data.size() > 1 && isStartStop(data.back());
    if (framedLeft != framedRight)
        return failed(
            u"%1 needs start and stop characters (A to D) at both ends or at neither"_s.arg(name));
    if (framedLeft) {
        start = data.front().toUpper();
        stop = data.back().toUpper();
        body = data.mid(1, data.size() - 2);
    }
    if (auto bad = firstOutside(body, u"0123456789-$:/.+"))
        return failed(u"%1 cannot encode %2"_s.arg(name, *bad));
    return encodeWithZint(linear(BARCODE_CODABAR, start + body + stop, calc ? 1 : 0));
}

BarcodeSymbol encodeMatrix(int symbology, const QString& data) {
    ZintRequest request{symbology, data.toUtf8(), UNICODE_MODE, 0, 0, BarcodeLayout::Matrix};
    // Non-ASCII text goes as UTF-8 with its ECI said out loud rather than by zint's guess.
    if (firstNonAscii(data))
        request.eci = 26;
    return encodeWithZint(request);
}

BarcodeSymbol encodeDataBar(int symbology, const QString& data) {
    const Gs1Brackets brackets = gs1Brackets(data);
    if (brackets == Gs1Brackets::None)
        return failed(u"GS1 DataBar needs GS1 data with its AIs in brackets, such as "
                      "(01)98898765432106"_s);
    const int mode = GS1_MODE | (brackets == Gs1Brackets::Round ? GS1PARENS_MODE : 0);
    return encodeWithZint(ZintRequest{symbology, data.toUtf8(), mode, 0, 0, BarcodeLayout::Linear});
}

BarcodeSymbol encodeKind(BarcodeKind kind, const QString& data, bool calc) {
    const int check = calc ? 1 : 0;
    switch (kind) {
    case BarcodeKind::Code25Interleaved:
        return encodeInterleaved(data, calc);
    case BarcodeKind::Code25Industrial:
        return encodeDigits(BARCODE_C25IND, u"Industrial 2 of 5"_s, data, check);
    case BarcodeKind::Code25Matrix:
        return encodeDigits(BARCODE_C25STANDARD, u"Matrix 2 of 5"_s, data, check);
    case BarcodeKind::Code39:
        return encodeCode39Like(BARCODE_CODE39, u"Code 39"_s, data, false, check);
    case BarcodeKind::Code39Extended:
        return encodeCode39Like(BARCODE_EXCODE39, u"Code 39 Extended"_s, data, true, check);
    case BarcodeKind::Code93:
        return encodeCode39Like(BARCODE_CODE93, u"Code 93"_s, data, false, 0);
    case BarcodeKind::Code93Extended:
        return encodeCode39Like(BARCODE_CODE93, u"Code 93 Extended"_s, data, true, 0);
    case BarcodeKind::Code128:
        return encodeCode128Family(data, Code128Set::Auto, false);
    case BarcodeKind::Code128A:
        return encodeCode128Family(data, Code128Set::A, false);
    case BarcodeKind::Code128B:
        return encodeCode128Family(data, Code128Set::B, false);
    case BarcodeKind::Code128C:
        return encodeCode128Family(data, Code128Set::C, false);
    case BarcodeKind::Ean128:
    case BarcodeKind::Gs1Code128:
        return encodeCode128Family(data, Code128Set::Auto, true);
    case BarcodeKind::Ean128A:
        return encodeCode128Family(data, Code128Set::A, true);
    case BarcodeKind::Ean128B:
        return encodeCode128Family(data, Code128Set::B, true);
    case BarcodeKind::Ean128C:
        return encodeCode128Family(data, Code128Set::C, true);
    case BarcodeKind::Msi:
        return encodeDigits(BARCODE_MSI_PLESSEY, u"MSI"_s, data, check);
    case BarcodeKind::PostNet:
        return encodeDigits(BARCODE_POSTNET, u"PostNet"_s, data);
    case BarcodeKind::Codabar:
        return encodeCodabar(data, calc);
    case BarcodeKind::Ean8:
        return encodeGtin({u"EAN-8"_s, 8}, BARCODE_EANX_CHK, data, calc);
    case BarcodeKind::Ean13:
        return encodeGtin({u"EAN-13"_s, 13}, BARCODE_EANX_CHK, data, calc);
    case BarcodeKind::UpcA:
        return encodeGtin({u"UPC-A"_s, 12}, BARCODE_UPCA_CHK, data, calc);
    case BarcodeKind::UpcE0:
        return encodeUpcE(u'0', data, calc);
    case BarcodeKind::UpcE1:
        return encodeUpcE(u'1', data, calc);
    case BarcodeKind::UpcSupp2:
        return encodeAddOn(2, data);
    case BarcodeKind::UpcSupp5:
        return encodeAddOn(5, data);
    case BarcodeKind::UspsIntelligentMail:
        return encodeIntelligentMail(data);
    case BarcodeKind::Pharmacode:
        return encodeDigits(BARCODE_PHARMA, u"Pharmacode"_s, data);
    case BarcodeKind::DeutschePostIdentcode:
        return encodeFixedDigits(BARCODE_DPIDENT, u"Identcode"_s, 11, data);
    case BarcodeKind::DeutschePostLeitcode:
        return encodeFixedDigits(BARCODE_DPLEIT, u"Leitcode"_s, 13, data);
    case BarcodeKind::Pdf417:
        return encodeMatrix(BARCODE_PDF417, data);
    case BarcodeKind::DataMatrix:
        return encodeMatrix(BARCODE_DATAMATRIX, data);
    case BarcodeKind::QrCode:
        return encodeMatrix(BARCODE_QRCODE, data);
    case BarcodeKind::Aztec:
        return encodeMatrix(BARCODE_AZTEC, data);
    case BarcodeKind::MaxiCode:
        return encodeMatrix(BARCODE_MAXICODE, data);
    case BarcodeKind::Gs1DataBarExpanded:
        return encodeDataBar(BARCODE_DBAR_EXP, data);
    case BarcodeKind::Gs1DataBarExpandedStacked:
        return encodeDataBar(BARCODE_DBAR_EXPSTK, data);
    }
    return failed(u"unknown barcode kind"_s);
}

} // namespace

BarcodeSymbol encodeBarcodeUncached(BarcodeKind kind, const QString& data,
                                    const BarcodeOptions& options) {
    BarcodeSymbol symbol = data.isEmpty()         ? failed(u"no data to encode"_s)
                           : !data.isValidUtf16() ? failed(u"the text is not valid Unicode"_s)
                                                  : encodeKind(kind, data, options.calcCheckSum);
    symbol.kind = kind;
    applyWideBarRatio(symbol, options.wideBarRatio);
    if (!symbol.error.isEmpty()) {
        symbol.error.prepend(barcodeKindInfo(kind).displayName + u": "_s);
        symbol.rects.clear();
        symbol.hexagons.clear();
        symbol.circles.clear();
        symbol.texts.clear();
        symbol.width = symbol.height = 0;
    }
    return symbol;
}

} // namespace report
