// The committed artwork: sizes and formats the program relies on, and rasters that still
// match the SVG they were rendered from.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

QString sourceFile(const QString& relative) {
    const QString root = qEnvironmentVariable("ETIKET_SOURCE_DIR");
    return QDir(root).filePath(relative);
}

QImage renderSvg(const QString& path, QSize size, QColor background) {
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

int largestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// Smallest rectangle holding every pixel with some opacity.
QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool cornersTransparent(const QImage& image) {
    const int r = image.width() - 1;
    const int b = image.height() - 1;
    return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(r, 0)) == 0 &&
           qAlpha(image.pixel(0, b)) == 0 && qAlpha(image.pixel(r, b)) == 0;
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rasterMatchesItsSource_data();
    void rasterMatchesItsSource();
    void liraSignIsBlackOnTransparent();
    void badgeIsBlackOnWhite();
    void buttonImage_data();
    void buttonImage();
    void programIcon();
};

void ArtworkTest::initTestCase() {
    QVERIFY2(!qEnvironmentVariable("ETIKET_SOURCE_DIR").isEmpty(), "ETIKET_SOURCE_DIR not set");
}

void ArtworkTest::rasterMatchesItsSource_data() {
    QTest::addColumn<QString>("svg");
    QTest::addColumn<QString>("raster");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("onWhite");
    // Anti-aliased edges may differ a little between Qt versions and JPEG blurs edges;
    // a raster left behind after an edit differs in whole shapes.
    QTest::addColumn<int>("tolerance");

    const QString pictures = QStringLiteral("src/templates/pictures/");
    QTest::newRow("lira") << pictures + "lira.svg" << pictures + "lira.png" << QSize(2000, 2675)
                          << false << 40;
    QTest::newRow("yerli") << pictures + "yerli.svg" << pictures + "yerli.jpg" << QSize(900, 387)
                           << true << 72;
    const QString icons = QStringLiteral("src/ui/icons/");
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("image%1").arg(i);
        QTest::newRow(qPrintable(name))
            << icons + name + ".svg" << icons + name + ".png" << QSize(64, 64) << false << 40;
    }
    QTest::newRow("app") << icons + "app.svg" << icons + "app.png" << QSize(32, 32) << false << 40;
}

void ArtworkTest::rasterMatchesItsSource() {
    QFETCH(QString, svg);
    QFETCH(QString, raster);
    QFETCH(QSize, size);
    QFETCH(bool, onWhite);
    QFETCH(int, tolerance);

    const QImage committed = QImage(sourceFile(raster)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!committed.isNull(), qPrintable(raster));
    QCOMPARE(committed.size(), size);
    QImage rendered = renderSvg(sourceFile(svg), size, onWhite ? Qt::white : Qt::transparent);
    QVERIFY2(!rendered.isNull(), qPrintable(svg));
    if (onWhite)
        rendered = rendered.convertToFormat(QImage::Format_Grayscale8)
                       .convertToFormat(QImage::Format_ARGB32);

    qint64 differing = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (largestChannelDifference(committed.pixel(x, y), rendered.pixel(x, y)) > tolerance)
                ++differing;
    const qint64 allowed = qint64(size.width()) * size.height() / 500;
    QVERIFY2(differing <= allowed, qPrintable(QStringLiteral("%1 pixels of %2 differ from %3; run "
                                                             "tools/artwork/render-all.sh")
                                                  .arg(differing)
                                                  .arg(raster, svg)));
}

void ArtworkTest::liraSignIsBlackOnTransparent() {
    QImageReader reader(sourceFile("src/templates/pictures/lira.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(2000, 2675));
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(cornersTransparent(image));

    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && (qRed(pixel) | qGreen(pixel) | qBlue(pixel)) != 0)
                QFAIL(qPrintable(QStringLiteral("ink at %1,%2 is not black").arg(x).arg(y)));
        }

    // The sign fills the picture with a small margin all round.
    const QRect ink = inkBounds(image);
    QVERIFY(ink.left() > 0 && ink.top() > 0);
    QVERIFY(ink.right() < image.width() - 1 && ink.bottom() < image.height() - 1);
    QVERIFY2(ink.width() > image.width() * 0.85, qPrintable(QString::number(ink.width())));
    QVERIFY2(ink.height() > image.height() * 0.8, qPrintable(QString::number(ink.height())));
}

void ArtworkTest::badgeIsBlackOnWhite() {
    QImageReader reader(sourceFile("src/templates/pictures/yerli.jpg"));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(900, 387));
    QVERIFY(image.allGray());

    // Thermal printers know only black and white: mid-grey must stay confined to edges.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    qint64 black = 0;
    qint64 white = 0;
    qint64 middle = 0;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (line[x] < 64)
                ++black;
            else if (line[x] > 191)
                ++white;
            else
                ++middle;
        }
    }
    const qint64 all = qint64(gray.width()) * gray.height();
    QVERIFY2(middle * 100 < all * 3, qPrintable(QStringLiteral("%1 grey pixels").arg(middle)));
    QVERIFY(black * 100 > all * 15);
    QVERIFY(white * 100 > all * 40);
}

void ArtworkTest::buttonImage_data() {
    QTest::addColumn<int>("index");
    // Rows that must stay transparent: the 57-pixel buttons cut off the three top and the
    // four bottom rows of the images they show.
    QTest::addColumn<bool>("fitsShortButtons");

    QTest::newRow("0 add printer") << 0 << false;
    QTest::newRow("1 print") << 1 << true;
    QTest::newRow("2 line printer") << 2 << false;
    QTest::newRow("3 design") << 3 << true;
    QTest::newRow("4 small printer") << 4 << true;
}

void ArtworkTest::buttonImage() {
    QFETCH(int, index);
    QFETCH(bool, fitsShortButtons);

    const QString svg = sourceFile(QStringLiteral("src/ui/icons/image%1.svg").arg(index));
    QSvgRenderer renderer(svg);
    QVERIFY2(renderer.isValid(), qPrintable(svg));
    QCOMPARE(renderer.defaultSize(), QSize(64, 64));

    const QImage image = QImage(sourceFile(QStringLiteral("src/ui/icons/image%1.png").arg(index)))
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(64, 64));
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(cornersTransparent(image));

    const QRect ink = inkBounds(image);
    if (fitsShortButtons) {
        QVERIFY2(ink.top() >= 3, qPrintable(QString::number(ink.top())));
        QVERIFY2(ink.bottom() <= 59, qPrintable(QString::number(ink.bottom())));
    }
    if (index == 4) {
        // The small one: about 27 x 27 in the middle of the cell.
        QVERIFY2(std::abs(ink.width() - 27) <= 2 && std::abs(ink.height() - 27) <= 2,
                 qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
        QVERIFY(std::abs(ink.center().x() - 31.5) <= 1.5);
        QVERIFY(std::abs(ink.center().y() - 31.5) <= 1.5);
    } else {
        QVERIFY2(ink.width() >= 56, qPrintable(QString::number(ink.width())));
        QVERIFY2(ink.height() >= 50, qPrintable(QString::number(ink.height())));
    }
}

void ArtworkTest::programIcon() {
    const QImage png(sourceFile("src/ui/icons/app.png"));
    QCOMPARE(png.size(), QSize(32, 32));
    QVERIFY(png.hasAlphaChannel());
    QVERIFY(cornersTransparent(png.convertToFormat(QImage::Format_ARGB32)));
    QCOMPARE(QSvgRenderer(sourceFile("src/ui/icons/app.svg")).defaultSize(), QSize(32, 32));

    QImageReader ico(sourceFile("src/ui/icons/app.ico"));
    QVERIFY2(ico.canRead(), qPrintable(ico.errorString()));
    bool has32 = false;
    for (int i = 0; i < ico.imageCount(); ++i) {
        QVERIFY(ico.jumpToImage(i));
        const QImage entry = ico.read();
        has32 = has32 || (entry.size() == QSize(32, 32) && entry.hasAlphaChannel());
    }
    QVERIFY2(has32, "app.ico has no 32 x 32 picture with transparency");
}

QTEST_MAIN(ArtworkTest)
#include "tst_artwork.moc"
