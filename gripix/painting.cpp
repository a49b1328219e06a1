// The grid on the Parent, and the move panel of every dragged target on the
// Parent's overlay, so that no child control hides it.
#include <gripix/gripix.h>

#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/painthook.h>

namespace gripix {

using namespace platform;

namespace {

// Dots are drawn in the contrast colour only on backgrounds whose blue byte
// is 0 and whose green byte is below 180; system colours never qualify.
TColor GridDotColor(TColor Background, TColor GridColor, TColor GridColorContrast)
{
    return (Background >> 8) >= 180 ? GridColor : GridColorContrast;
}

} // namespace

void TGripix::ParentPaint(QObject* Sender)
{
    if (!FParent || !FEnabled || !FShowGrid || FGridSize < 5)
        return;
    auto* Surface = static_cast<QWidget*>(Sender);
    const int W = Width(FParent);
    const int H = Height(FParent);
    // The dot gets the colour value's low three bytes, untranslated.
    const TColor Dot = GridDotColor(Color(FParent), FGridColor, FGridColorContrast) & 0x00FFFFFF;
    TCanvas& Canvas = ControlCanvas(Surface);
    for (int I = 0; I <= W / FGridSize; ++I)
        for (int J = 0; J <= H / FGridSize; ++J)
            Canvas.SetPixel(I * FGridSize, J * FGridSize, Dot);
}

void TGripix::OverlayPaint(QObject*)
{
    if (FParent && FEnabled)
        PaintFrames();
}

void TGripix::PaintFrames()
{
    for (const auto& Target : TargetList)
        Target->PaintFrame();
}

void TTargetObj::PaintFrame()
{
    if (Tag(Target) == Controller->Tags.BlockAll || !Dragging)
        return;
    QWidget* const Form = Controller->ParentForm();
    QWidget* const Holder = ParentControl(Target);
    const bool Changed = CurRect != PaintedRect;
    if (Changed && Controller->ApplySizes()) {
        SetWidth(Target, Controller->ClampToConstraints(CurRect.Width(), false));
        SetHeight(Target, Controller->ClampToConstraints(CurRect.Height(), true));
        SetLeft(Target, CurRect.Left);
        SetTop(Target, CurRect.Top);
    }
    // The frame's corners in the parent form's client coordinates, and the
    // target's ancestor that lies directly on the form.
    const TPoint A = ScreenToClient(Form, ClientToScreen(Holder, CurRect.TopLeft()));
    const TPoint B = ScreenToClient(Form, ClientToScreen(Holder, CurRect.BottomRight()));
    QWidget* OnForm = Target;
    while (ParentControl(OnForm) && ParentControl(OnForm) != Form)
        OnForm = ParentControl(OnForm);
    if (Changed && Controller->ResizeFrameType() != tszfNone)
        PlaceButtonsOnFrame(A, B, Controller->ResizeFrameType());
    if (Controller->ApplySizes())
        platform::Update(OnForm);
    switch (Controller->CarryFrame()) {
    case Hide:
        return;
    case MovingOnly:
        if (Controller->State() == scsSizing)
            return;
        break;
    case SizingOnly:
        if (Controller->State() == scsMoving)
            return;
        break;
    case Show:
        break;
    }
    // Drawing outside a paint repaints the new panel's area and the old
    // one's, not the whole Parent: with many controls that is what keeps a
    // drag smooth.
    QWidget* const Parent = Controller->Parent();
    TCanvas& Canvas = OverlayCanvas(Parent);
    SavedBrush.Assign(Canvas.Brush());
    SavedPen.Assign(Canvas.Pen());
    Canvas.Brush().Assign(Controller->MovePanelCanvas()->Brush());
    Canvas.Pen().Assign(Controller->MovePanelCanvas()->Pen());
    // The panel lies where the control is, also when the control sits
    // deeper than the Parent's own children.
    const TPoint PanelTopLeft = ScreenToClient(Parent, ClientToScreen(Holder, CurRect.TopLeft()));
    Canvas.Rectangle(TRect::FromBounds(PanelTopLeft.x(), PanelTopLeft.y(), CurRect.Width(), CurRect.Height()));
    Canvas.Brush().Assign(SavedBrush);
    Canvas.Pen().Assign(SavedPen);
    PaintedRect = CurRect;
}

} // namespace gripix
