// The grid on the Parent, and the move panel of every dragged target on the
// Parent's overlay, so that no child control hides it.
#include <gripix/gripix.h>

#include <gripix/gripix_p.h>
#include <gripix/targetobj.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/painthook_p.h>

#include <algorithm>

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
    TCanvas& Canvas = ControlCanvas(Surface);
    // Only the dots inside the repainted area: a small repaint stays cheap
    // on a large Parent.
    TRect Area = Canvas.PaintArea();
    if (Area.Width() <= 0 || Area.Height() <= 0)
        Area = TRect::FromBounds(0, 0, Width(FParent) + 1, Height(FParent) + 1);
    const int FirstI = std::max(0, (Area.Left + FGridSize - 1) / FGridSize);
    const int FirstJ = std::max(0, (Area.Top + FGridSize - 1) / FGridSize);
    const int LastI = std::min(Width(FParent) / FGridSize, (Area.Right - 1) / FGridSize);
    const int LastJ = std::min(Height(FParent) / FGridSize, (Area.Bottom - 1) / FGridSize);
    QVector<TPoint> Dots;
    Dots.reserve(std::max(0, (LastI - FirstI + 1) * (LastJ - FirstJ + 1)));
    for (int I = FirstI; I <= LastI; ++I)
        for (int J = FirstJ; J <= LastJ; ++J)
            Dots.append({I * FGridSize, J * FGridSize});
    // The dot gets the colour value's low three bytes, untranslated.
    const TColor Dot = GridDotColor(Color(FParent), FGridColor, FGridColorContrast) & 0x00FFFFFF;
    Canvas.SetPixels(Dots, Dot);
}

void TGripix::OverlayPaint(QObject*)
{
    if (!FParent || !FEnabled || FState == scsReady || !d->Overlay)
        return;
    TCanvas& Canvas = d->Overlay->Canvas();
    // Only the panels inside the repainted area: a repaint of a part of a
    // large selection draws few of them.
    const QRect Area = Canvas.PaintArea().ToQRect();
    for (const auto& Target : TargetList)
        if (Area.isEmpty() || Target->PanelArea(Target->CurRect).intersects(Area))
            Target->PaintFrame(Canvas);
    d->Snap.Paint(Canvas);
    d->Distances.Paint(Canvas);
    d->Drop.Paint(Canvas);
}

void TGripix::PaintFrames()
{
    for (const auto& Target : TargetList)
        Target->InvalidateFrame();
}

} // namespace gripix
