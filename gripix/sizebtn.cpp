#include <gripix/sizebtn.h>

#include <gripix/gripix.h>
#include <gripix/tags.h>
#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/graphics.h>

#include <cmath>

namespace gripix {

using namespace platform;

namespace {

constexpr std::array<TCursor, bpBottomLeft + 1> EnabledCursors {
    crDefault, crSizeWE, crSizeNS, crSizeWE, crSizeNS, crSizeNWSE, crSizeNESW, crSizeNWSE, crSizeNESW,
};

int HalfDown(int N) { return int(std::floor(N / 2.0)); }
int HalfUp(int N) { return int(std::ceil(N / 2.0)); }

} // namespace

TSizeBtn::TSizeBtn(TTargetObj* ATargetObj, TBtnPos APos)
    : TForm(nullptr)
    , TargetObj(ATargetObj)
    , Pos(APos)
{
    MarkNotAControl(this);
    hide();
    SetPosition(poDesigned);
    SetFormStyle(fsStayOnTop);
    const int Size = Controller()->BtnSize();
    resize(Size, Size);
    OnPaint = [this](QObject* Sender) { PaintHandle(Sender); };
    TForm::OnMouseEnter = [this](QObject* Sender) { BtnMouseEnter(Sender); };
    TForm::OnMouseLeave = [this](QObject* Sender) { BtnMouseLeave(Sender); };
    RefreshLook();
}

TGripix* TSizeBtn::Controller() const
{
    return TargetObj->Controller;
}

void TSizeBtn::RefreshLook()
{
    TGripix* C = Controller();
    const intptr_t TargetTag = Tag(TargetObj->Target);
    const bool Usable = C->EnabledBtns().Contains(Pos)
        && (!C->MoveOnly() || BtnPermittedByTag(C->Tags, C->TargetCount(), Pos, TargetTag))
        && !BtnDisabledByTag(TargetTag, Pos, C->TargetCount(), C->Tags);
    if (!Usable) {
        SetCursor(this, crDefault);
        FillColor = C->DisabledBtnColor();
        FrameColor = C->DisabledBtnFrameColor();
        Image = C->DisabledBtnImage();
    } else {
        SetCursor(this, EnabledCursors[Pos]);
        const bool HoverLook = Hovered || Pressed;
        FillColor = HoverLook ? C->HoverBtnColor() : C->BtnColor();
        FrameColor = HoverLook ? C->HoverBtnFrameColor() : C->BtnFrameColor();
        Image = HoverLook ? C->HoverBtnImage() : C->BtnImage();
    }
    if (parentWidget())
        platform::Update(this);
}

void TSizeBtn::SetBtnLeft(int Value)
{
    if (Value == LastLeft)
        return;
    SetLeft(this, Value);
    LastLeft = Value;
}

void TSizeBtn::SetBtnTop(int Value)
{
    if (Value == LastTop)
        return;
    SetTop(this, Value);
    LastTop = Value;
}

int TSizeBtn::GetBtnLeft()
{
    LastLeft = Left(this);
    return LastLeft;
}

int TSizeBtn::GetBtnTop() const
{
    return Top(this);
}

void TSizeBtn::ApplyBtnSize()
{
    const int Size = Controller()->BtnSize();
    SetBounds(this, GetBtnLeft(), GetBtnTop(), Size, Size);
    platform::Update(this);
}

void TSizeBtn::ReleaseButton()
{
    Hovered = false;
    Pressed = false;
    if (Controller()->onButtonUnhover)
        Controller()->onButtonUnhover(this);
    Controller()->SetDragBtnPos(bpNone);
    RefreshLook();
}

void TSizeBtn::EmbedInto(QWidget* Form)
{
    if (parentWidget() == Form)
        return;
    setParent(Form);
    SetPosition(poDesigned);
}

void TSizeBtn::ShowOnTop()
{
    show();
    raise();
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
    if (!Pressed && Controller()->onButtonHover)
        Controller()->onButtonHover(Sender);
    RefreshLook();
}

void TSizeBtn::BtnMouseLeave(QObject* Sender)
{
    Hovered = false;
    if (!Pressed && Controller()->onButtonUnhover)
        Controller()->onButtonUnhover(Sender);
    RefreshLook();
}

void TSizeBtn::PaintHandle(QObject*)
{
    Canvas().Brush().SetColor(FillColor);
    Canvas().Pen().SetColor(FrameColor == clNone ? FillColor : FrameColor);
    const int Alpha = Controller()->BtnAlphaBlend();
    SetAlphaBlend(Alpha != 255);
    SetAlphaBlendValue(uint8_t(Alpha & 0xFF));
    DrawHandle();
}

void TSizeBtn::DrawHandle()
{
    const int W = width();
    const int H = height();
    if (Image && Image->HasGraphic()) {
        if (Controller()->StretchBtnImage()) {
            Canvas().StretchDraw(TRect {0, 0, W, H}, *Image);
        } else {
            Canvas().Draw(0, 0, *Image);
            TBitmap Shape;
            Shape.Assign(Image->Image());
            SetShape(Shape);
        }
        return;
    }
    if (Controller()->BtnShape() != MaskShape || MaskWidth != W) {
        MaskShape = Controller()->BtnShape();
        MaskWidth = W;
        TBitmap Mask;
        Mask.SetMonochrome(true);
        Mask.SetSize(W, H);
        Mask.Canvas().Brush().SetColor(clWhite);
        Mask.Canvas().Pen().SetColor(clWhite);
        DrawShape(Mask.Canvas());
        SetShape(Mask);
    }
    DrawShape(Canvas());
}

void TSizeBtn::DrawShape(TCanvas& Canvas) const
{
    const int W = width();
    const int H = height();
    switch (Controller()->BtnShape()) {
    case tszbSquare:
        Canvas.Rectangle(0, 0, W, H);
        break;
    case tszbTriangle:
        Canvas.Polygon(TrianglePoints(Pos, W, H));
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
        Canvas.Polygon(TrianglePoints(Pos, W, H));
        break;
    }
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
