/*
 * Runs the image dialog through its own buttons and compares the caller's picture before and
 * after. init() gives each test a new demo and a blue 4 x 3 picture in Caller. Choose() replaces
 * the file dialog by a fixed answer, and Select() queues the test's clicks and then enters
 * SelectImage(), so the clicks run while the dialog is modal. Each set of steps has to end by
 * closing the dialog, because SelectImage() returns only then. Its result tells whether the
 * picture was accepted, and Caller may differ only in that case.
 */
#include "demofixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace fixture;

namespace {

QImage Filled(QSize Size, QColor Colour)
{
    // The constructor leaves the pixels uninitialised, so the fill must follow. The format has no
    // alpha, so the pixels read back as opaque colours.
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Colour);
    return Image;
}

} // namespace

class TestImageSelect : public QObject {
    Q_OBJECT

    std::unique_ptr<TDemo> D;
    // Shared by the tests and rows of one run; the directory and its files go when the test object
    // is destroyed.
    QTemporaryDir Dir;
    TPicture Caller;

    TImSelect& Dialog() const { return *D->Dialog; }
    // The file dialog answers with this file.
    void Choose(const QString& File)
    {
        // File is captured by value because the dialog keeps the function after Choose() has
        // returned. It serves later calls of Select() in the same test too.
        Dialog().opd1->ExecuteProc = [File](TOpenPictureDialog& Opd) {
            Opd.SetFileName(File);
            return true;
        };
    }
    // Runs SelectImage; Steps runs inside the modal dialog.
    bool Select(std::function<void()> Steps)
    {
        // A zero timer fires once an event loop runs, here the one of the modal dialog. It must be
        // queued first, since the next line blocks.
        QTimer::singleShot(0, &Dialog(), std::move(Steps));
        return Dialog().SelectImage(&Caller);
    }
    QString PngFile(const QString& Name, QSize Size, QColor Colour)
    {
        const QString File = Dir.filePath(Name);
        Filled(Size, Colour).save(File, "png");
        return File;
    }

private slots:
    void init()
    {
        D = std::make_unique<TDemo>();
        // No test loads a picture of 4 x 3, so the size alone tells whether Caller was replaced.
        Caller.SetImage(Filled({4, 3}, Qt::blue));
    }
    void cleanup() { D.reset(); }

    void shouldHandBackAnEqualCopyOnOk()
    {
        const QImage Before = Caller.Image();
        QVERIFY(Select([this] {
            QCOMPARE(Dialog().Image1->Picture().Image(), Caller.Image());
            Dialog().BitBtn3->click();
        }));
        QCOMPARE(Caller.Image(), Before);
        QVERIFY(!Dialog().isVisible());
    }

    void shouldHandBackTheLoadedPictureOnOkOnly()
    {
        const QString File = PngFile("red.png", {6, 2}, Qt::red);
        Choose(File);
        // Leaves by the window frame after loading: the preview has the 6 x 2 picture, but Caller
        // must keep its 4 x 3 one.
        QVERIFY(!Select([this] {
            Dialog().BitBtn1->click();
            QCOMPARE(Dialog().Image1->Picture().Image().size(), QSize(6, 2));
            Dialog().close(); // the window frame's close button
        }));
        QCOMPARE(Caller.Image().size(), QSize(4, 3));

        QVERIFY(Select([this] {
            Dialog().BitBtn1->click();
            Dialog().BitBtn3->click();
        }));
        QCOMPARE(Caller.Image().size(), QSize(6, 2));
        QCOMPARE(Dialog().opd1->FileName(), File);
    }

    void shouldClearOnlyWhenConfirmed()
    {
        QVERIFY(!Select([this] {
            Dialog().BitBtn2->click();
            QVERIFY(!Dialog().Image1->Picture().HasGraphic());
            Dialog().BitBtn4->click();
        }));
        QVERIFY(Caller.HasGraphic());

        // Caller still has its picture after the refused round, so this round shows that BitBtn3
        // is what passes the clearing on.
        QVERIFY(Select([this] {
            Dialog().BitBtn2->click();
            Dialog().BitBtn3->click();
        }));
        QVERIFY(!Caller.HasGraphic());
    }

    void shouldReportABadFileAndKeepThePreview_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QByteArray>("Content");
        QByteArray Png;
        {
            // The inner block closes the buffer before Png is read by the rows below.
            QBuffer Buffer(&Png);
            Buffer.open(QIODevice::WriteOnly);
            Filled({64, 64}, Qt::green).save(&Buffer, "png");
        }
        // A bitmap header that claims 60000 x 60000 pixels of 32 bits.
        QByteArray Huge(54, '\0');
        // Writes Value with its lowest byte first: 60000 is 0xEA60 and becomes 60 EA 00 00.
        const auto Put = [&Huge](int At, quint32 Value, int Bytes) {
            for (int I = 0; I < Bytes; ++I)
                Huge[At + I] = char((Value >> (8 * I)) & 0xFF);
        };
        Huge[0] = 'B';
        Huge[1] = 'M';
        Put(2, 54, 4);
        Put(10, 54, 4);
        Put(14, 40, 4);
        // Width and height claim 60000 x 60000 x 4 = 14,400,000,000 bytes of pixels, while the
        // file is only its 54 bytes of header.
        Put(18, 60000, 4);
        Put(22, 60000, 4);
        Put(26, 1, 2);
        Put(28, 32, 2);
        // clang-format off
        QTest::newRow("unknown extension") << "picture.txt" << Png;
        QTest::newRow("empty file") << "empty.png" << QByteArray();
        QTest::newRow("truncated file") << "truncated.png" << Png.left(Png.size() / 2);
        QTest::newRow("not a picture") << "text.png" << QByteArray("just some words\n");
        QTest::newRow("too large") << "huge.bmp" << Huge;
        QTest::newRow("missing file") << "" << QByteArray();
        // clang-format on
    }
    void shouldReportABadFileAndKeepThePreview()
    {
        QFETCH(QString, Name);
        QFETCH(QByteArray, Content);
        QString File = Dir.filePath(Name.isEmpty() ? QString("gone.png") : Name);
        // An empty name stands for the missing file: nothing is written and the dialog is given a
        // path that does not exist.
        if (!Name.isEmpty()) {
            QFile Out(File);
            QVERIFY(Out.open(QIODevice::WriteOnly));
            Out.write(Content);
        }
        QStringList Errors;
        Application::SetExceptionHandler([&Errors](QObject*, const std::exception& E) { Errors << QString::fromUtf8(E.what()); });
        Choose(File);
        // The failed load must leave the dialog open with the old preview, so accepting afterwards
        // hands back the 4 x 3 picture.
        QVERIFY(Select([this] {
            Dialog().BitBtn1->click();
            QVERIFY(Dialog().isVisible());
            QCOMPARE(Dialog().Image1->Picture().Image().size(), QSize(4, 3));
            Dialog().BitBtn3->click();
        }));
        QCOMPARE(Errors.size(), 1);
        QVERIFY2(Errors.first().contains(File), qPrintable(Errors.first()));
        QCOMPARE(Caller.Image().size(), QSize(4, 3));
    }

    void shouldIgnoreACancelledFileDialog()
    {
        Dialog().opd1->ExecuteProc = [](TOpenPictureDialog&) { return false; };
        QVERIFY(Select([this] {
            Dialog().BitBtn1->click();
            Dialog().BitBtn3->click();
        }));
        QCOMPARE(Caller.Image().size(), QSize(4, 3));
    }

    void shouldKeepResizeImageFromCallToCall()
    {
        QVERIFY(Select([this] {
            Dialog().CheckBox1->setChecked(true);
            Dialog().BitBtn3->click();
        }));
        // The second call reads what the first one left in the same dialog object, then ends with
        // a refusal.
        QVERIFY(!Select([this] {
            QVERIFY(Dialog().CheckBox1->isChecked());
            QVERIFY(Dialog().Image1->Stretch());
            Dialog().BitBtn4->click();
        }));
    }

    void shouldStretchOrCentreThePreview()
    {
        TImage Image;
        Image.SetCenter(true);
        Image.resize(40, 30);
        Image.Picture().SetImage(Filled({2, 2}, Qt::red));
        const QRgb Red = QColor(Qt::red).rgb();
        QImage Shown = Image.grab().toImage();
        // Centred, the 2 x 2 picture covers x 19 to 20 and y 14 to 15 of the 40 x 30 control, so
        // (20, 15) is red and (1, 1) is not.
        QCOMPARE(Shown.pixel(20, 15), Red);
        QVERIFY(Shown.pixel(1, 1) != Red);
        Image.SetStretch(true);
        Shown = Image.grab().toImage();
        QCOMPARE(Shown.pixel(1, 1), Red);
        QCOMPARE(Shown.pixel(38, 28), Red);
    }

    void shouldKeepItsSmallestSizeAndTheButtonsAtTheRightEdge()
    {
        TImSelect& S = Dialog();
        S.show();
        QVERIFY(QTest::qWaitForWindowExposed(&S));
        QCOMPARE(S.size(), QSize(368, 327));
        S.resize(300, 200);
        // Both sides are limited separately: 300 is raised to 368 and 200 to 248.
        QCOMPARE(S.size(), QSize(368, 248));
        S.resize(468, 327);
        // At a width of 468 the button ends at 393 + 75 = 468, the right edge, while BitBtn1 stays
        // at the left.
        QCOMPARE(S.BitBtn3->geometry(), QRect(393, 23, 75, 25));
        QCOMPARE(S.BitBtn4->geometry(), QRect(312, 23, 75, 25));
        QCOMPARE(S.BitBtn1->geometry(), QRect(8, 23, 75, 25));
        QCOMPARE(S.Panel1->geometry(), QRect(0, 272, 468, 55));
    }

    void shouldOfferEveryPictureFormatByDefault()
    {
        const QString Filter = TOpenPictureDialog::DefaultFilter();
        // Filter entries are separated by two semicolons; the first has to cover each extension
        // that can be read.
        const QString AllPictures = Filter.section(";;", 0, 0);
        for (const QString& Extension : PictureFileExtensions())
            QVERIFY2(AllPictures.contains("*." + Extension), qPrintable(Extension));
        QVERIFY(Dialog().opd1->Filter().isEmpty());
    }
};

QTEST_MAIN(TestImageSelect)
#include "tst_imageselect.moc"
