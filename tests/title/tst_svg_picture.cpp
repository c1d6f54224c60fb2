#include "svg_picture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The title picture is drawn straight into its widget, stretched to it: a file that claims an
// enormous size costs no more than one the size of the widget.
class TestSvgPicture : public QObject {
    Q_OBJECT
private slots:
    void hugePictureIsDrawnAtTheShownSize();
};

void TestSvgPicture::hugePictureIsDrawnAtTheShownSize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hyosi.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Red in the top-left quarter, green elsewhere, at 25000 × 25000.
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='25000' height='25000'"
               " viewBox='0 0 25000 25000'>"
               "<rect width='25000' height='25000' fill='#00FF00'/>"
               "<rect width='12500' height='12500' fill='#FF0000'/></svg>");
    file.close();
    SvgPicture picture(path);
    picture.resize(200, 150);
    picture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    QTRY_VERIFY(picture.hasPicture());
    const QImage image = picture.grab().toImage();
    QCOMPARE(image.size(), QSize(200, 150) * picture.devicePixelRatio());
    QCOMPARE(image.pixelColor(image.width() / 4, image.height() / 4), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(image.pixelColor(image.width() * 3 / 4, image.height() * 3 / 4),
             QColor(0x00, 0xFF, 0x00));
}

QTEST_MAIN(TestSvgPicture)
#include "tst_svg_picture.moc"
