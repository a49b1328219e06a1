/*
 * Checks how TPicture loads image files and how TBitmap keeps its image and canvas in step.
 * Fixtures are encoded in memory by Qt's own writers, written into one shared temporary directory
 * and read back through LoadFromFile, after which pixels or the exception's message are compared.
 * Functions ending in _data supply rows that Qt Test feeds to the function of the same name
 * without that suffix. The bitmap tests touch no files and compare what the canvas drew with what
 * Image() returns.
 */
#include <gripix/platform/application.h>
#include <gripix/platform/graphics.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace gripix::platform;

namespace {

// Left half black, right half white: survives every format, even 1-bit ones.
QImage HalfBlack()
{
    QImage Image(16, 16, QImage::Format_RGB32);
    Image.fill(Qt::white);
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 8; ++X)
            Image.setPixel(X, Y, qRgb(0, 0, 0));
    return Image;
}

QByteArray Encoded(const QImage& Image, const char* Format)
{
    // The result of write() is not looked at: a format without a writer leaves Bytes empty, so
    // callers have to check for that.
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter(&Buffer, Format).write(Image);
    return Bytes;
}

QString WriteFile(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Bytes)
{
    const QString Path = Dir.filePath(Name);
    // File is closed, and so flushed, when the function returns; a caller can read the whole
    // content from the returned path.
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        qFatal("cannot write the fixture %s", qPrintable(Path));
    File.write(Bytes);
    return Path;
}

// The smallest GIF: one transparent pixel. Qt has a reader for GIF but no writer.
const QByteArray OnePixelGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Compares against the middle of the range rather than an exact value, so that lossy formats pass:
// a black pixel decoded as gray 5 still counts as dark.
bool IsGray(const QImage& Image, int X, int Y, bool Dark)
{
    return (qGray(Image.pixel(X, Y)) < 128) == Dark;
}

} // namespace

class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(Dir.isValid()); }

    void shouldLoadEveryListedExtension_data()
    {
        QTest::addColumn<QString>("Extension");
        // Rows come from the library's own list, so an extension added there is tested at once and
        // fails below until a fixture exists for it.
        for (const QString& Extension : PictureFileExtensions())
            QTest::newRow(qPrintable(Extension)) << Extension;
    }
    void shouldLoadEveryListedExtension()
    {
        QFETCH(QString, Extension);
        // GIVEN a file written by Qt's writer of that format, or a hand-made one
        static const QHash<QString, QByteArray> WriterNames {{"jpe", "jpeg"}, {"jfif", "jpeg"}, {"tif", "tiff"}};
        // Extensions that differ from the name of Qt's writer are translated; any other is its own
        // writer name, so "jpe" gives "jpeg" and "png" stays "png".
        const QByteArray Writer = WriterNames.value(Extension, Extension.toLatin1());
        const bool Writable = QImageWriter::supportedImageFormats().contains(Writer);
        const QByteArray Bytes = Writable ? Encoded(HalfBlack(), Writer) : Extension == "gif" ? OnePixelGif
                                                                                              : QByteArray();
        QVERIFY2(!Bytes.isEmpty(), "no fixture for this extension");
        // The upper-case suffix, such as picture.PNG, also proves that the extension is matched
        // without regard to case.
        const QString File = WriteFile(Dir, "picture." + Extension.toUpper(), Bytes);

        // WHEN it is loaded
        TPicture Picture;
        Picture.LoadFromFile(File);

        // THEN the picture holds it
        QVERIFY(Picture.HasGraphic());
        // Only the GIF gets here, and its single transparent pixel has no colour worth comparing.
        if (!Writable) {
            QCOMPARE(Picture.Width(), 1);
            return;
        }
        QCOMPARE(Picture.Image().size(), QSize(16, 16));
        // Columns 2 and 13 lie well away from the edge between columns 7 and 8, where lossy
        // compression may smear the two halves.
        QVERIFY(IsGray(Picture.Image(), 2, 8, true));
        QVERIFY(IsGray(Picture.Image(), 13, 8, false));
    }

    void shouldChooseReaderByContentWithoutExtension()
    {
        const QString File = WriteFile(Dir, "no-extension", Encoded(HalfBlack(), "png"));
        TPicture Picture;
        Picture.LoadFromFile(File);
        // PNG is lossless, so the pixels must match exactly; the conversion only evens out the
        // pixel format the reader picked.
        QCOMPARE(Picture.Image().convertToFormat(QImage::Format_RGB32), HalfBlack());
    }

    void shouldRejectBadFileAndKeepPicture_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<int>("AllocationLimit");
        QTest::addColumn<QString>("Reason");
        const QByteArray Png = Encoded(HalfBlack(), "png");
        QImage Large(2048, 2048, QImage::Format_RGB32);
        Large.fill(Qt::gray);
        // A null Bytes is a file that is never written.
        // clang-format off
        QTest::newRow("missing file") << "missing.png" << QByteArray() << 0 << "does not exist";
        QTest::newRow("empty file") << "empty.png" << QByteArray("") << 0 << "empty";
        // The content is a valid PNG, which leaves the name as the only reason to refuse the file.
        QTest::newRow("unknown extension") << "picture.xyz" << Png << 0 << "extension \"xyz\"";
        QTest::newRow("not a picture") << "text.png" << QByteArray("just some text\n") << 0 << "";
        QTest::newRow("truncated file") << "truncated.png" << Png.left(Png.size() / 2) << 0 << "";
        QTest::newRow("garbage without extension") << "garbage" << QByteArray(300, '\x7f') << 0 << "";
        // Decoded at 4 bytes a pixel this image takes 2048 * 2048 * 4 bytes = 16 MB, twice the
        // limit of 8 MB set for this row.
        QTest::newRow("too large to decode") << "large.png" << Encoded(Large, "png") << 8 << "";
        // clang-format on
    }
    // Paths that exist but are no regular file have a message of their own.
    void shouldNameWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::newRow("directory") << "directory";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to a device") << "device link";
    }
    void shouldNameWhatIsNoRegularFile()
    {
        QFETCH(QString, Kind);
        // The .png suffix keeps the extension from being the reason for the refusal.
        const QString Path = Dir.filePath(Kind + ".png");
        // Opening a fifo for reading normally blocks until a writer turns up, so the kind of file
        // has to be checked before it is opened, or this test would hang.
        if (Kind == "directory")
            QVERIFY(QDir().mkpath(Path));
        else if (Kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), Path));
        TPicture Picture;
        QString Message;
        try {
            Picture.LoadFromFile(Path);
        } catch (const Exception& E) {
            Message = E.Message();
        }
        QVERIFY2(Message.contains("not a regular file"), qPrintable(Message));
        QVERIFY(!Picture.HasGraphic());
    }

    void shouldRejectBadFileAndKeepPicture()
    {
        QFETCH(QString, Name);
        QFETCH(QByteArray, Bytes);
        QFETCH(int, AllocationLimit);
        QFETCH(QString, Reason);
        // GIVEN a picture holding an image, and a bad file
        QImage Old(2, 3, QImage::Format_RGB32);
        Old.fill(Qt::red);
        TPicture Picture;
        Picture.SetImage(Old);
        // Tests isNull and not isEmpty, because an array that is empty but not null must still be
        // written as a file of zero bytes.
        const QString File = Bytes.isNull() ? Dir.filePath(Name) : WriteFile(Dir, Name, Bytes);
        // The limit is global to the process. It is put back before the checks below, since a
        // failing QVERIFY2 returns at once and would leave it set for later tests. A 0 in the row
        // means the current limit stays.
        const int OldLimit = QImageReader::allocationLimit();
        if (AllocationLimit)
            QImageReader::setAllocationLimit(AllocationLimit);

        // WHEN it is loaded
        QString Message;
        try {
            Picture.LoadFromFile(File);
        } catch (const Exception& E) {
            Message = E.Message();
        }
        QImageReader::setAllocationLimit(OldLimit);

        // THEN the error names the file and the reason, and the picture is unchanged
        QVERIFY2(Message.contains(File), qPrintable(Message));
        QVERIFY2(Message.contains(Reason), qPrintable(Message));
        // Asks for more than the path: with a path of 40 characters the message needs at least 71,
        // which leaves room for a real explanation.
        QVERIFY2(Message.size() > File.size() + 30, qPrintable(Message));
        QCOMPARE(Picture.Image(), Old);
    }

    void shouldStartMonochromeBitmapBlackAndKeepItBlackAndWhite()
    {
        // GIVEN a monochrome bitmap
        TBitmap Bitmap;
        Bitmap.SetMonochrome(true);
        Bitmap.SetSize(12, 12);
        QVERIFY(Bitmap.Image().allGray());
        QCOMPARE(Bitmap.Image().pixel(5, 5), qRgb(0, 0, 0));

        // WHEN its canvas draws in white and in a colour
        Bitmap.Canvas().Brush().SetColor(clWhite);
        Bitmap.Canvas().Pen().SetColor(clWhite);
        Bitmap.Canvas().Ellipse(0, 0, 12, 12);
        // Red cannot be stored in a monochrome image; the test accepts either black or white for
        // it, but no third colour.
        Bitmap.Canvas().SetPixel(6, 6, clRed);

        // THEN it holds only black and white
        QSet<QRgb> Colors;
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 12; ++X)
                Colors.insert(Bitmap.Image().pixel(X, Y));
        QCOMPARE(Colors, (QSet<QRgb> {qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        // The corner lies outside the ellipse and keeps the initial black, while (3, 6) is 3
        // pixels from the centre, inside the radius of 6, and so has the brush's white.
        QCOMPARE(Bitmap.Image().pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(Bitmap.Image().pixel(3, 6), qRgb(255, 255, 255));
    }

    void shouldDrawOnBitmapImageThroughEarlierCanvas()
    {
        TBitmap Bitmap;
        // The reference is taken before the bitmap has a size, and must still draw on the image
        // that SetSize sets up afterwards.
        TCanvas& Canvas = Bitmap.Canvas();
        Bitmap.SetSize(6, 4);
        Canvas.Brush().SetColor(clBlue);
        // The right and bottom edges are exclusive: columns and rows 1 and 2 are filled, so (2, 2)
        // turns blue and (3, 3) stays black.
        Canvas.FillRect({1, 1, 3, 3});
        QCOMPARE(Bitmap.Image().pixelColor(2, 2), QColor(Qt::blue));
        QCOMPARE(Bitmap.Image().pixelColor(3, 3), QColor(Qt::black));
        QCOMPARE(Canvas.Pixel(1, 1), clBlue);
    }

private:
    // Shared by all test functions and deleted with this object. File names must stay distinct
    // between tests, and missing.png must not be created by any of them.
    QTemporaryDir Dir;
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
