#pragma once
// Pictures and bitmaps. A picture holds one image (or none); a bitmap is an
// image with a canvas, monochrome when asked, used for window shapes.

#include <gripix/gripix_export.h>
#include <gripix/platform/canvas.h>

#include <QImage>
#include <QString>
#include <memory>

namespace gripix::platform {

class GRIPIX_EXPORT TBitmap {
public:
    TBitmap();
    ~TBitmap();

    void SetSize(int AWidth, int AHeight);
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    // A monochrome bitmap holds only black and white pixels; it starts black.
    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool Value);
    TCanvas& Canvas();
    const QImage& Image() const { return FImage; }
    void Assign(const QImage& Source);

private:
    QImage FImage;
    bool FMonochrome = false;
    std::unique_ptr<TCanvas> FCanvas;
};

class GRIPIX_EXPORT TPicture {
public:
    // Whether the picture holds a graphic that is not empty.
    bool HasGraphic() const { return !FImage.isNull(); }
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& Value) { FImage = Value; }

    void Assign(const TPicture& Source) { FImage = Source.FImage; }
    // The reader is chosen by the file's extension, else by its content.
    // Throws Exception with a message naming the file and the reason; the
    // picture keeps its graphic then.
    void LoadFromFile(const QString& FileName);
    void Clear() { FImage = QImage(); }

private:
    QImage FImage;
};

// The file extensions the picture loader reads, lower case, without dot.
GRIPIX_EXPORT QStringList PictureFileExtensions();

} // namespace gripix::platform
