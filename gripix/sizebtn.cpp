#include <gripix/sizebtn.h>

#include <gripix/gripix.h>
#include <gripix/gripix_p.h>
#include <gripix/tags_p.h>
#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/graphics.h>
#include <gripix/platform/guard_p.h>

#include <QHash>
#include <QtMath>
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
        Canvas.Polygon(TSizeBtn::TrianglePoints(Pos, W, H));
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
        Canvas.Polygon(TSizeBtn::TrianglePoints(Pos, W, H));
        break;
    }
}

// A handle's figure in its colours, drawn once at the screen's resolution
// and shared by every handle of that kind: repainting many handles (a
// drag's frames pass under them) then costs a copy each.
const TPicture& FigureImage(TSizeBtnShapeType Shape, TBtnPos Pos, int W, int H, TColor Fill, TColor Frame, qreal Ratio)
{
    struct TKey {
        TSizeBtnShapeType Shape;
        TBtnPos Pos;
        int W;
        int H;
        TColor Fill;
        TColor Frame;
        qreal Ratio;
        bool operator==(const TKey&) const = default;
    };
    static std::vector<std::pair<TKey, TPicture>> Figures;
    const TKey Key {Shape, Pos, W, H, Fill, Frame, Ratio};
    for (const auto& [Known, Figure] : Figures)
        if (Known == Key)
            return Figure;
    // Shapes times positions times the three looks, and room for a change of colours.
    constexpr std::size_t Kept = 256;
    if (Figures.size() == Kept)
        Figures.erase(Figures.begin());
    QImage Image(qCeil(W * Ratio), qCeil(H * Ratio), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Qt::transparent);
    TCanvas Canvas(&Image);
    Canvas.Brush().SetColor(Fill);
    Canvas.Pen().SetColor(Frame);
    DrawFigure(Canvas, Shape, Pos, W, H);
    TPicture Figure;
    Figure.SetImage(Image);
    return Figures.emplace_back(Key, Figure).second;
}

// The window shape of a figure: white inside, black around it. Built once
// per figure, position and size, and shared by every handle of that kind,
// so that selecting many controls builds no shape at all.
const QImage& FigureMask(TSizeBtnShapeType Shape, TBtnPos Pos, int W, int H)
{
    static QHash<quint64, QImage> Masks;
    const quint64 Key = (quint64(Shape) << 48) | (quint64(Pos) << 40) | (quint64(uint16_t(W)) << 16) | uint16_t(H);
    auto Found = Masks.find(Key);
    if (Found != Masks.end())
        return *Found;
    TBitmap Mask;
    Mask.SetMonochrome(true);
    Mask.SetSize(W, H);
    Mask.Canvas().Brush().SetColor(clWhite);
    Mask.Canvas().Pen().SetColor(clWhite);
    DrawFigure(Mask.Canvas(), Shape, Pos, W, H);
    TBitmap Shared;
    Shared.Assign(Mask.Image());
    return *Masks.insert(Key, Shared.Image());
}

} // namespace

TSizeBtn::TSizeBtn(TTargetObj* ATargetObj, TBtnPos APos, THandleLayer* Layer)
    : TargetObj(ATargetObj)
    , Pos(APos)
{
    const int Size = Controller()->BtnSize();
    SetBounds(TRect(0, 0, Size, Size));
    SetLayer(Layer);
    ApplyAlphaBlend();
    RefreshLook();
}

QString TSizeBtn::AccessibleName() const
{
    const QWidget* Target = TargetObj->Target;
    QString TargetName = Target->accessibleName();
    if (TargetName.isEmpty())
        TargetName = Target->objectName();
    if (TargetName.isEmpty())
        TargetName = QString::fromLatin1(Target->metaObject()->className());
    return tr(NamePatterns[Pos]).arg(TargetName);
}

bool TSizeBtn::Usable() const
{
    const TGripix* C = Controller();
    const intptr_t TargetTag = Tag(TargetObj->Target);
    return C->EnabledBtns().Contains(Pos)
        && (!C->MoveOnly() || BtnPermittedByTag(C->Tags, C->TargetCount(), Pos, TargetTag))
        && !BtnDisabledByTag(TargetTag, Pos, C->TargetCount(), C->Tags);
}

TGripix* TSizeBtn::Controller() const
{
    return TargetObj->Controller;
}

void TSizeBtn::RefreshLook()
{
    TGripix* C = Controller();
    if (!Usable()) {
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
    Invalidate();
}

void TSizeBtn::SetBtnLeft(int Value)
{
    SetBtnPos(Value, LastTop);
}

void TSizeBtn::SetBtnTop(int Value)
{
    SetBtnPos(LastLeft, Value);
}

void TSizeBtn::SetBtnPos(int ALeft, int ATop)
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

int TSizeBtn::GetBtnLeft()
{
    LastLeft = BoundsRect().Left;
    return LastLeft;
}

int TSizeBtn::GetBtnTop() const
{
    return BoundsRect().Top;
}

void TSizeBtn::ApplyBtnSize()
{
    const int Size = Controller()->BtnSize();
    const int L = GetBtnLeft();
    const int T = GetBtnTop();
    SetBounds(TRect(L, T, L + Size, T + Size));
    ApplyAlphaBlend();
    UpdateShape();
    Invalidate();
}

void TSizeBtn::LetGo()
{
    Hovered = false;
    Pressed = false;
    RefreshLook();
}

void TSizeBtn::ReleaseButton()
{
    Hovered = false;
    Pressed = false;
    TGripix* C = Controller();
    // The event may change the selection, and so free this handle, or free
    // the controller, which takes its handles along.
    if (!RaiseEvent(this, C->onButtonUnhover, this))
        return;
    C->FDragBtnPos = bpNone;
    RefreshLook();
}

void TSizeBtn::MouseDown(TMouseButton Button, TShiftState Shift, int, int)
{
    if (Button != mbLeft)
        return;
    Pressed = true;
    Controller()->HandleMouseDown(this, Shift);
}

void TSizeBtn::BtnMouseEnter(QObject* Sender)
{
    Hovered = true;
    if (!Pressed && !RaiseEvent(this, Controller()->onButtonHover, Sender))
        return;
    RefreshLook();
}

void TSizeBtn::BtnMouseLeave(QObject* Sender)
{
    Hovered = false;
    if (!Pressed && !RaiseEvent(this, Controller()->onButtonUnhover, Sender))
        return;
    RefreshLook();
}

void TSizeBtn::Paint(TCanvas& Canvas)
{
    Canvas.Brush().SetColor(FillColor);
    Canvas.Pen().SetColor(FrameColor == clNone ? FillColor : FrameColor);
    DrawHandle(Canvas);
}

void TSizeBtn::DrawHandle(TCanvas& Canvas)
{
    const int W = BoundsRect().Width();
    const int H = BoundsRect().Height();
    if (Image && Image->HasGraphic()) {
        if (Controller()->StretchBtnImage())
            Canvas.Draw(0, 0, TGripixPrivate::Get(Controller())->ScaledBtnImage(*Image, W, H));
        else
            Canvas.Draw(0, 0, *Image);
        return;
    }
    // Drawn at the screen's resolution and never clipped by the shape, whose
    // pixels are the form's: on a HiDPI screen the edges stay smooth. System
    // colours are resolved first, so that a shared figure follows the palette.
    Canvas.Draw(0, 0, FigureImage(Controller()->BtnShape(), Pos, W, H, Canvas.Resolve(Canvas.Brush().Color()), Canvas.Resolve(Canvas.Pen().Color()), Canvas.DeviceRatio()));
}

void TSizeBtn::ApplyAlphaBlend()
{
    // Decided with the size, not in the paint: a paint that changes the
    // opacity would schedule the next one.
    const int Alpha = Controller()->BtnAlphaBlend();
    FAlphaBlend = Alpha != 255;
    FAlphaBlendValue = uint8_t(Alpha & 0xFF);
    SetOpacity(FAlphaBlend ? FAlphaBlendValue / 255.0 : 1.0);
}

void TSizeBtn::UpdateShape()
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
    TBitmap Mask;
    Mask.Assign(FigureMask(MaskShape, Pos, W, H));
    SetShape(Mask);
}

QVector<TPoint> TSizeBtn::TrianglePoints(TBtnPos Pos, int W, int H)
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
