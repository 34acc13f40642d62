#include "report/output/printer_resolution.h"

#ifdef ETIKET_HAVE_CUPS
#include <QUrl>

#include <cups/cups.h>
#endif

namespace report {

namespace {

// Resolutions a printer could sensibly report; anything else is a broken answer.
constexpr int kMinDpi = 100;
constexpr int kMaxDpi = 2400;

QString fallbackNote(const QString& printerName) {
    return QStringLiteral("\"%1\" yazıcısının çözünürlüğü öğrenilemedi; %2 dpi kabul edildi")
        .arg(printerName)
        .arg(kFallbackPrinterDpi);
}

#ifdef ETIKET_HAVE_CUPS
int askCups(const QString& printerName) {
    const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(printerName);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-resolution-default");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    int dpi = 0;
    if (response) {
        if (ipp_attribute_t* attr =
                ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION)) {
            ipp_res_t units = IPP_RES_PER_INCH;
            int down = 0;
            const int across = ippGetResolution(attr, 0, &down, &units);
            dpi = units == IPP_RES_PER_INCH ? across : int(across * 2.54 + 0.5);
        }
        ippDelete(response);
    }
    return dpi;
}
#endif

} // namespace

PrinterResolution printerResolution(const QString& printerName) {
#ifdef ETIKET_HAVE_CUPS
    const int dpi = askCups(printerName);
    if (dpi >= kMinDpi && dpi <= kMaxDpi)
        return {dpi, {}};
#endif
    return {kFallbackPrinterDpi, fallbackNote(printerName)};
}

} // namespace report
