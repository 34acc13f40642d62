// etiket-artwork: the two jobs needed to keep the committed artwork reproducible.
//   etiket-artwork render SOURCE.svg OUTPUT.(png|jpg) WIDTHxHEIGHT [--gray]
//   etiket-artwork outline FONT-FILE PIXEL-SIZE TEXT
#include "rasterise.h"
#include "text_outline.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace {

int usage() {
    QTextStream(stderr) << "usage: etiket-artwork render SOURCE.svg OUTPUT WIDTHxHEIGHT [--gray]\n"
                           "       etiket-artwork outline FONT-FILE PIXEL-SIZE TEXT\n";
    return 2;
}

int fail(const QString& message) {
    QTextStream(stderr) << "etiket-artwork: " << message << '\n';
    return 1;
}

int render(const QStringList& args) {
    if (args.size() < 3 || args.size() > 4)
        return usage();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(args[2]);
    if (!size.hasMatch())
        return fail(QStringLiteral("size must look like 64x64, not %1").arg(args[2]));
    const bool gray = args.size() == 4 && args[3] == QLatin1String("--gray");
    if (args.size() == 4 && !gray)
        return usage();
    const QString error = artwork::rasterise(
        args[0], args[1], QSize(size.captured(1).toInt(), size.captured(2).toInt()),
        gray ? artwork::Output::GrayOnWhite : artwork::Output::Transparent);
    return error.isEmpty() ? 0 : fail(error);
}

int outline(const QStringList& args) {
    if (args.size() != 3)
        return usage();
    bool ok = false;
    const double pixelSize = args[1].toDouble(&ok);
    if (!ok || pixelSize <= 0)
        return fail(QStringLiteral("bad pixel size %1").arg(args[1]));
    const artwork::TextOutline text = artwork::textOutline(args[0], pixelSize, args[2]);
    if (text.pathData.isEmpty())
        return fail(QStringLiteral("cannot read font %1").arg(args[0]));
    const QRectF& ink = text.bounds;
    QTextStream(stdout) << "<!-- advance " << text.advance << ", ink x " << ink.left() << ".."
                        << ink.right() << " y " << ink.top() << ".." << ink.bottom()
                        << " -->\n<path d=\"" << text.pathData << "\"/>\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Fonts and SVG need a GUI application object, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("render"))
        return render(args);
    if (command == QLatin1String("outline"))
        return outline(args);
    return usage();
}
