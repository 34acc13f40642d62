#include "report/model/picture_kind.h"

namespace report {

PictureKind detectPictureKind(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureKind::Png;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return PictureKind::Jpeg;
    if (bytes.startsWith("BM") && bytes.size() >= 26)
        return PictureKind::Bmp;
    // SVG is text: look for its root element near the start, after any prolog or comments.
    const QByteArray head = bytes.left(4096);
    if (head.contains("<svg") &&
        (head.trimmed().startsWith('<') || head.startsWith("\xEF\xBB\xBF")))
        return PictureKind::Svg;
    return PictureKind::None;
}

} // namespace report
