#include "ui/image_caption_button.h"

#include <QPainter>
#include <QTest>

using namespace etiket;

namespace {

// Each row of the test image has its own colour, so a grabbed pixel tells which row it is.
QPixmap rowCodedImage() {
    QImage image(64, 64, QImage::Format_ARGB32);
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, row, qRgb(row * 4, 255 - row * 4, 128));
    return QPixmap::fromImage(image);
}

int imageRowAt(const QImage& shot, int x, int y) {
    return qRed(shot.pixel(x, y)) / 4;
}

} // namespace

class ImageCaptionButtonTest : public QObject {
    Q_OBJECT

private slots:
    // The image stands left of the caption with 4 pixels between them; both are centred
    // together across the width.
    void imageAndCaptionCentredTogether_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("YAZDIR") << "YAZDIR";
        QTest::newRow("leading blank widens the gap") << " DİZAYN Dikey";
    }
    void imageAndCaptionCentredTogether() {
        QFETCH(QString, caption);
        ImageCaptionButton button;
        QFont font;
        font.setPixelSize(27);
        font.setBold(true);
        button.setFont(font);
        button.setText(caption);
        button.setImage(rowCodedImage());
        button.resize(407, 57);

        const int captionWidth = button.fontMetrics().horizontalAdvance(caption);
        const QRect image = button.imageRect();
        const QRect text = button.captionRect();
        QCOMPARE(image.left(), (407 - (64 + 4 + captionWidth)) / 2);
        QCOMPARE(text.left(), image.right() + 1 + 4);
        QCOMPARE(text.width(), captionWidth);
        QVERIFY(qAbs(image.left() - (407 - (text.right() + 1))) <= 1);
        QVERIFY(qAbs(text.top() - (57 - (text.bottom() + 1))) <= 1);
    }

    // A 57-pixel button loses the image's top 3 and bottom 4 rows; a 67-pixel one shows all.
    void imageRowsShown_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("firstRowShown");
        QTest::addColumn<int>("lastRowShown");
        QTest::addColumn<int>("imageTop");
        QTest::newRow("57") << 57 << 3 << 59 << -3;
        QTest::newRow("67") << 67 << 0 << 63 << 2;
    }
    void imageRowsShown() {
        QFETCH(int, height);
        QFETCH(int, firstRowShown);
        QFETCH(int, lastRowShown);
        QFETCH(int, imageTop);

        ImageCaptionButton button;
        button.setText("YAZDIR");
        button.setImage(rowCodedImage());
        button.resize(407, height);
        QCOMPARE(button.imageRect().top(), imageTop);

        const QImage shot = button.grab().toImage();
        const int x = button.imageRect().center().x();
        const int firstY = qMax(imageTop, 0);
        const int lastY = qMin(imageTop + 63, height - 1);
        QCOMPARE(imageRowAt(shot, x, firstY), firstRowShown);
        QCOMPARE(imageRowAt(shot, x, lastY), lastRowShown);
    }

    void clickWithoutImage() {
        ImageCaptionButton button;
        button.setText(QStringLiteral("\u2715"));
        button.resize(65, 62);
        int clicks = 0;
        connect(&button, &QAbstractButton::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(button.imageRect().isNull());
        const QRect text = button.captionRect();
        QVERIFY(qAbs(text.left() - (65 - (text.right() + 1))) <= 1);
    }
};

QTEST_MAIN(ImageCaptionButtonTest)
#include "tst_image_caption_button.moc"
