#include <gripix/platform/application.h>
#include <gripix/platform/graphics.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace gripix::platform {

namespace {

const QVector<QRgb> BlackAndWhite {qRgb(0, 0, 0), qRgb(255, 255, 255)};

QImage::Format BitmapFormat(bool Monochrome)
{
    return Monochrome ? QImage::Format_Mono : QImage::Format_RGB32;
}

QImage Converted(const QImage& Source, bool Monochrome)
{
    if (!Monochrome)
        return Source.convertToFormat(QImage::Format_RGB32);
    return Source.convertToFormat(QImage::Format_Mono, BlackAndWhite, Qt::ThresholdDither);
}

// Extensions whose reader Qt names otherwise; the rest are their own name.
struct TFormatAlias {
    const char* Extension;
    const char* Format;
};
// clang-format off
constexpr TFormatAlias FormatAliases[] = {
    {"jpe", "jpeg"},
    {"jfif", "jpeg"},
    {"tif", "tiff"},
};
// clang-format on

// The Qt reader format for a listed extension, empty when there is none.
QByteArray ReaderFormat(const QString& Extension)
{
    QByteArray Format = Extension.toLatin1();
    for (const TFormatAlias& Alias : FormatAliases)
        if (Format == Alias.Extension)
            Format = Alias.Format;
    const QList<QByteArray> Supported = QImageReader::supportedImageFormats();
    // Qt's icon plugin reads cursors; older builds list it only as "ico".
    if (Format == "cur" && !Supported.contains(Format))
        Format = "ico";
    return Supported.contains(Format) ? Format : QByteArray();
}

[[noreturn]] void Fail(const QString& FileName, const QString& Reason)
{
    throw Exception(QCoreApplication::translate("gripix::platform::TPicture", "Cannot load the picture \"%1\": %2.").arg(FileName, Reason));
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int AWidth, int AHeight)
{
    if (AWidth == Width() && AHeight == Height())
        return;
    QImage Resized(std::max(AWidth, 0), std::max(AHeight, 0), BitmapFormat(FMonochrome));
    if (FMonochrome)
        Resized.setColorTable(BlackAndWhite);
    // A monochrome image is filled by colour index, and index 0 is black.
    Resized.fill(FMonochrome ? 0u : qRgb(0, 0, 0));
    if (!FImage.isNull() && !Resized.isNull()) {
        QPainter Painter(&Resized);
        Painter.drawImage(0, 0, FImage);
    }
    FImage = Resized;
}

void TBitmap::SetMonochrome(bool Value)
{
    if (Value == FMonochrome)
        return;
    FMonochrome = Value;
    if (!FImage.isNull())
        FImage = Converted(FImage, FMonochrome);
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(&FImage);
    return *FCanvas;
}

void TBitmap::Assign(const QImage& Source)
{
    // An image with alpha keeps it: a window shape is then its opaque part.
    FMonochrome = false;
    FImage = Source.hasAlphaChannel() ? Source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                      : Converted(Source, false);
}

void TPicture::LoadFromFile(const QString& FileName)
{
    const QFileInfo Info(FileName);
    if (!Info.exists())
        Fail(FileName, QCoreApplication::translate("gripix::platform::TPicture", "the file does not exist"));
    // A directory, a FIFO or a device would block the reader or mislead it.
    if (!Info.isFile())
        Fail(FileName, QCoreApplication::translate("gripix::platform::TPicture", "it is not a regular file"));
    if (Info.size() == 0)
        Fail(FileName, QCoreApplication::translate("gripix::platform::TPicture", "the file is empty"));

    QImageReader Reader(FileName);
    const QString Extension = Info.suffix().toLower();
    if (!Extension.isEmpty()) {
        const QByteArray Format = PictureFileExtensions().contains(Extension) ? ReaderFormat(Extension) : QByteArray();
        if (Format.isEmpty())
            Fail(FileName, QCoreApplication::translate("gripix::platform::TPicture", "there is no reader for the extension \"%1\"").arg(Extension));
        Reader.setFormat(Format);
        Reader.setAutoDetectImageFormat(false);
    }
    QImage Loaded = Reader.read();
    if (Loaded.isNull())
        Fail(FileName, Reader.errorString());
    FImage = std::move(Loaded);
}

QStringList PictureFileExtensions()
{
    return {"bmp", "xpm", "png", "pbm", "pgm", "ppm", "jpeg", "jpg", "jpe", "jfif",
            "ico", "icns", "cur", "tif", "tiff", "gif"};
}

} // namespace gripix::platform
