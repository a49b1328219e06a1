#include <gripix/sizebtn.h>

#include <gripix/gripix.h>
#include <gripix/gripix_p.h>
#include <gripix/tags_p.h>
#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/graphics.h>
#include <gripix/platform/guard_p.h>

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QtMath>
#include <array>
#include <vector>
#include <cmath>

namespace gripix {

using namespace platform;

namespace {

constexpr std::array<TCursor, bpBottomLeft + 1> EnabledCursors {
    crDefault,
    crSizeWE,
    crSizeNS,
    crSizeWE,
    crSizeNS,
    crSizeNWSE,
    crSizeNESW,
    crSizeNWSE,
    crSizeNESW,
};

// The accessible names, a whole sentence per position for the translators.
// clang-format off
constexpr std::array<const char*, bpBottomLeft + 1> NamePatterns {
    "",
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Left handle of %1"),
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Top handle of %1"),
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Right handle of %1"),
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Bottom handle of %1"),
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Top-left handle of %1"),
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Top-right handle of %1"),
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Bottom-right handle of %1"),
    QT_TRANSLATE_NOOP("gripix::TSizeBtn", "Bottom-left handle of %1"),
};
// clang-format on

int HalfDown(int N) { return int(std::floor(N / 2.0)); }
int HalfUp(int N) { return int(std::ceil(N / 2.0)); }

void DrawFigure(TCanvas& Canvas, TSizeBtnShapeType Shape, TBtnPos Pos, int W, int H)
{
    switch (Shape) {
    case tszbSquare:
        Canvas.Rectangle(0, 0, W, H);
        break;
    case tszbTriangle:
        Canvas.Polygon(TGrabHandle::TrianglePoints(Pos, W, H));
        break;
    case tszbCircle:
        Canvas.Ellipse(0, 0, W, H);
        break;
    case tszbRoundRect:
        Canvas.RoundRect(0, 0, W, H, (W + H) / 4, (W + H) / 4);
        break;
    case tszbRhombus:
        Canvas.Polygon({{0, HalfUp(H) - 1}, {HalfUp(W) - 1, 0}, {W - 1, HalfUp(H) - 1}, {HalfUp(W) - 1, H - 1}});
        break;
    case tszbMockTube:
        Canvas.Ellipse(0, 0, W, H);
        Canvas.Polygon(TGrabHandle::TrianglePoints(Pos, W, H));
        break;
    }
}

// A handle's figure in its colours and translucency, drawn once at the
// screen's resolution and shared by every handle of that kind: repainting
// many handles (a drag's frames pass under them) then costs one copy each.
struct TFigureKey {
    TSizeBtnShapeType Shape;
    TBtnPos Pos;
    uint8_t Alpha;
    int W;
    int H;
    TColor Fill;
    TColor Frame;
    qreal Ratio;
    bool operator==(const TFigureKey&) const = default;
};

size_t qHash(const TFigureKey& Key, size_t Seed = 0)
{
    return qHashMulti(Seed, Key.Shape, Key.Pos, Key.Alpha, Key.W, Key.H, Key.Fill, Key.Frame, Key.Ratio);
}

const QImage& FigureImage(const TFigureKey& Key, qreal Opacity)
{
    // The last figure of each position answers most handles of a paint.
    static std::array<std::pair<TFigureKey, QImage>, bpBottomLeft + 1> Recent {};
    auto& [RecentKey, RecentImage] = Recent[Key.Pos];
    if (RecentKey == Key && !RecentImage.isNull())
        return RecentImage;
    static QHash<TFigureKey, QImage> Figures;
    if (const auto Found = Figures.constFind(Key); Found != Figures.constEnd()) {
        RecentKey = Key;
        return RecentImage = *Found;
    }
    // Shapes times positions times the three looks, and room for a change of colours.
    constexpr qsizetype Kept = 256;
    if (Figures.size() >= Kept)
        Figures.clear();
    QImage Image(qCeil(Key.W * Key.Ratio), qCeil(Key.H * Key.Ratio), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Key.Ratio);
    Image.fill(Qt::transparent);
    {
        TCanvas Canvas(&Image);
        Canvas.Brush().SetColor(Key.Fill);
        Canvas.Pen().SetColor(Key.Frame);
        DrawFigure(Canvas, Key.Shape, Key.Pos, Key.W, Key.H);
    }
    if (Key.Alpha != 255) {
        // Faded as the painter fades a translucent item, so that the pixels
        // on the screen are the same.
        QImage Faded(Image.size(), Image.format());
        Faded.setDevicePixelRatio(Key.Ratio);
        Faded.fill(Qt::transparent);
        QPainter Painter(&Faded);
        Painter.setOpacity(Opacity);
        Painter.drawImage(0, 0, Image);
        Painter.end();
        Image = Faded;
    }
    RecentKey = Key;
    return RecentImage = *Figures.insert(Key, Image);
}

// The window shape of a figure: inside the figure, not around it. Built
// once per figure, position and size, and shared by every handle of that
// kind, so that selecting many controls builds no shape at all.
const QRegion& FigureShape(TSizeBtnShapeType Shape, TBtnPos Pos, int W, int H)
{
    const quint64 Key = (quint64(Shape) << 48) | (quint64(Pos) << 40) | (quint64(uint16_t(W)) << 16) | uint16_t(H);
    // The last shape of each position answers the handles of a selection.
    static std::array<std::pair<quint64, QRegion>, bpBottomLeft + 1> Recent {};
    auto& [RecentKey, RecentShape] = Recent[Pos];
    if (RecentKey == Key)
        return RecentShape;
    RecentKey = Key;
    static QHash<quint64, QRegion> Shapes;
    if (const auto Found = Shapes.constFind(Key); Found != Shapes.constEnd())
        return RecentShape = *Found;
    TBitmap Mask;
    Mask.SetMonochrome(true);
    Mask.SetSize(W, H);
    Mask.Canvas().Brush().SetColor(clWhite);
    Mask.Canvas().Pen().SetColor(clWhite);
    DrawFigure(Mask.Canvas(), Shape, Pos, W, H);
    return RecentShape = *Shapes.insert(Key, THandleItem::ShapeOf(Mask));
}

} // namespace

TGrabHandle::TGrabHandle(TTargetObj* ATargetObj, TBtnPos APos, THandleLayer* Layer)
    : Pos(APos)
    , TargetObj(ATargetObj)
{
    const int Size = Controller()->BtnSize();
    SetBounds(TRect(0, 0, Size, Size));
    SetLayer(Layer);
    ApplyAlphaBlend();
}

TGrabHandle::TGrabHandle(TGrabHandle& Replaced)
    : THandleItem(Replaced)
    , Pos(Replaced.Pos)
    , MaskShape(Replaced.MaskShape)
    , Pressed(Replaced.Pressed)
    , Hovered(Replaced.Hovered)
    , MaskWidth(Replaced.MaskWidth)
    , TargetObj(Replaced.TargetObj)
    , Image(Replaced.Image)
    , LastLeft(Replaced.LastLeft)
    , LastTop(Replaced.LastTop)
    , FillColor(Replaced.FillColor)
    , FrameColor(Replaced.FrameColor)
{
}

TSizeBtn::TSizeBtn(TGrabHandle& Replaced)
    : TGrabHandle(Replaced)
{
}

QString TGrabHandle::AccessibleName() const
{
    const QWidget* Target = TargetObj->Target;
    QString TargetName = Target->accessibleName();
    if (TargetName.isEmpty())
        TargetName = Target->objectName();
    if (TargetName.isEmpty())
        TargetName = QString::fromLatin1(Target->metaObject()->className());
    return QCoreApplication::translate("gripix::TSizeBtn", NamePatterns[Pos]).arg(TargetName);
}

bool TGrabHandle::Usable() const
{
    return Usable(Tag(TargetObj->Target));
}

bool TGrabHandle::Usable(intptr_t TargetTag) const
{
    const TGripix* C = Controller();
    return C->EnabledBtns().Contains(Pos)
        && (!C->MoveOnly() || BtnPermittedByTag(C->Tags, C->TargetCount(), Pos, TargetTag))
        && !BtnDisabledByTag(TargetTag, Pos, C->TargetCount(), C->Tags);
}

TGripix* TGrabHandle::Controller() const
{
    return TargetObj->Controller;
}

void TGrabHandle::RefreshLook()
{
    RefreshLook(Tag(TargetObj->Target));
}

void TGrabHandle::RefreshLook(intptr_t TargetTag)
{
    TGripix* C = Controller();
    const TColor WasFill = FillColor;
    const TColor WasFrame = FrameColor;
    const TPicture* WasImage = Image;
    if (!Usable(TargetTag)) {
        SetCursor(crDefault);
        FillColor = C->DisabledBtnColor();
        FrameColor = C->DisabledBtnFrameColor();
        Image = C->DisabledBtnImage();
    } else {
        SetCursor(EnabledCursors[Pos]);
        const bool HoverLook = Hovered || Pressed;
        FillColor = HoverLook ? C->HoverBtnColor() : C->BtnColor();
        FrameColor = HoverLook ? C->HoverBtnFrameColor() : C->BtnFrameColor();
        Image = HoverLook ? C->HoverBtnImage() : C->BtnImage();
    }
    UpdateShape();
    // A new picture's contents come through ApplyBtnSize, which repaints.
    if (FillColor != WasFill || FrameColor != WasFrame || Image != WasImage)
        Invalidate();
}

void TGrabHandle::SetBtnLeft(int Value)
{
    SetBtnPos(Value, LastTop);
}

void TGrabHandle::SetBtnTop(int Value)
{
    SetBtnPos(LastLeft, Value);
}

void TGrabHandle::SetBtnPos(int ALeft, int ATop)
{
    if (ALeft == LastLeft && ATop == LastTop)
        return;
    const TRect Now = BoundsRect();
    const int NewLeft = ALeft == LastLeft ? Now.Left : ALeft;
    const int NewTop = ATop == LastTop ? Now.Top : ATop;
    SetBounds(TRect(NewLeft, NewTop, NewLeft + Now.Width(), NewTop + Now.Height()));
    LastLeft = ALeft;
    LastTop = ATop;
}

int TGrabHandle::GetBtnLeft()
{
    LastLeft = BoundsRect().Left;
    return LastLeft;
}

int TGrabHandle::GetBtnTop() const
{
    return BoundsRect().Top;
}

void TGrabHandle::ApplyBtnSize()
{
    const int Size = Controller()->BtnSize();
    const int L = GetBtnLeft();
    const int T = GetBtnTop();
    SetBounds(TRect(L, T, L + Size, T + Size));
    ApplyAlphaBlend();
    UpdateShape();
    Invalidate();
}

void TGrabHandle::LetGo()
{
    Hovered = false;
    Pressed = false;
    RefreshLook();
}

void TGrabHandle::ReleaseButton()
{
    Hovered = false;
    Pressed = false;
    TGripix* C = Controller();
    // The event may change the selection, and so free this handle, or free
    // the controller, which takes its handles along.
    TGrabHandle* Now = RaiseWithButton(C->onButtonUnhover);
    if (!Now)
        return;
    C->FDragBtnPos = bpNone;
    Now->RefreshLook();
}

TGrabHandle* TGrabHandle::RaiseWithButton(const TNotifyEvent& Event)
{
    if (!Event)
        return this;
    TSizeBtn* Btn = TargetObj->Button(Pos);
    return RaiseEvent(Btn, Event, Btn) ? Btn : nullptr;
}

void TGrabHandle::MouseDown(TMouseButton Button, TShiftState Shift, int, int)
{
    if (Button != mbLeft)
        return;
    Pressed = true;
    TSizeBtn* Btn = TargetObj->Button(Pos);
    Btn->Controller()->HandleMouseDown(Btn, Shift);
}

void TGrabHandle::MouseEnter()
{
    Hovered = true;
    TGrabHandle* Now = Pressed ? this : RaiseWithButton(Controller()->onButtonHover);
    if (Now)
        Now->RefreshLook();
}

void TGrabHandle::MouseLeave()
{
    Hovered = false;
    TGrabHandle* Now = Pressed ? this : RaiseWithButton(Controller()->onButtonUnhover);
    if (Now)
        Now->RefreshLook();
}

void TGrabHandle::Paint(TCanvas& Canvas)
{
    if (!Image || !Image->HasGraphic())
        return;
    if (Controller()->StretchBtnImage())
        Canvas.Draw(0, 0, TGripixPrivate::Get(Controller())->ScaledBtnImage(*Image, BoundsRect().Width(), BoundsRect().Height()));
    else
        Canvas.Draw(0, 0, *Image);
}

const QImage* TGrabHandle::Figure(const TCanvas& Canvas) const
{
    if (Image && Image->HasGraphic())
        return nullptr;
    // Drawn at the screen's resolution and never clipped by the shape, whose
    // pixels are the form's: on a HiDPI screen the edges stay smooth. System
    // colours are resolved first, so that a shared figure follows the palette.
    const TColor Fill = Canvas.Resolve(FillColor);
    const TColor Frame = FrameColor == clNone ? Fill : Canvas.Resolve(FrameColor);
    const TFigureKey Key {Controller()->BtnShape(), Pos, AlphaBlendValue(), BoundsRect().Width(), BoundsRect().Height(), Fill, Frame, Canvas.DeviceRatio()};
    return &FigureImage(Key, Opacity());
}

void TGrabHandle::ApplyAlphaBlend()
{
    // Decided with the size, not in the paint: a paint that changes the
    // opacity would schedule the next one.
    SetOpacity(Controller()->BtnAlphaBlend() / 255.0);
}

void TGrabHandle::UpdateShape()
{
    const int W = BoundsRect().Width();
    const int H = BoundsRect().Height();
    const bool Picture = Image && Image->HasGraphic();
    // A picture is cut by the shape as a window's contents would be; a
    // figure is its own shape.
    SetClipToShape(Picture);
    if (Picture) {
        // A stretched picture leaves the shape as it was last built.
        if (!Controller()->StretchBtnImage()) {
            TBitmap Shape;
            Shape.Assign(Image->Image());
            SetShape(Shape);
        }
        return;
    }
    if (Controller()->BtnShape() == MaskShape && MaskWidth == W)
        return;
    MaskShape = Controller()->BtnShape();
    MaskWidth = W;
    SetShape(FigureShape(MaskShape, Pos, W, H));
}

QVector<TPoint> TGrabHandle::TrianglePoints(TBtnPos Pos, int W, int H)
{
    const int f = HalfDown(W);
    const int g = HalfDown(H);
    switch (Pos) {
    case bpLeft: return {{0, g}, {W - 1, 0}, {W - 1, H}};
    case bpTop: return {{0, H - 1}, {f, 0}, {W, H - 1}};
    case bpRight: return {{W, g}, {0, 0}, {0, H - 1}};
    case bpBottom: return {{0, 0}, {f, H - 1}, {W, 0}};
    case bpTopLeft: return {{0, 0}, {W - 1, g}, {f, H - 1}};
    case bpTopRight: return {{0, g}, {f, H - 1}, {W, -1}};
    case bpBottomRight: return {{0, g}, {W, H}, {f, 0}};
    case bpBottomLeft: return {{W - 1, g}, {-1, H}, {f, 0}};
    case bpNone: break;
    }
    return {};
}

} // namespace gripix
