// Marquee selection: a left drag that starts on the bare Parent draws a
// rubber band; the release selects every registered control it touches.
#include <gripix/gripix.h>
#include <gripix/gripix_p.h>

#include <gripix/registeredobj.h>
#include <gripix/screengeometry_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/input_p.h>

#include <algorithm>
#include <cstdlib>

namespace gripix {

using namespace platform;

namespace {

// A press and release closer than this is a click, not a band.
constexpr int BandStartDistance = 3;

QRect ScreenBounds(const QWidget* Widget)
{
    return QRect(Widget->mapToGlobal(QPoint(0, 0)), Widget->size());
}

} // namespace

bool TGripix::MarqueeSelect() const
{
    return d->MarqueeSelect;
}

void TGripix::SetMarqueeSelect(bool Value)
{
    Change(d->MarqueeSelect, Value, &TGripix::marqueeSelectChanged);
}

bool TGripix::BeginMarquee(bool Adds)
{
    // The button must still be down: a click whose release came first only clears.
    if (!d->MarqueeSelect || !FParentForm || GetKeyState(VK_LBUTTON) >= 0 || !ScreenBounds(FParent).contains(DownPos))
        return false;
    d->Marquee.Pressed = true;
    d->Marquee.Adds = Adds;
    d->Marquee.Origin = DownPos;
    // The form is hooked: with the capture, every movement and the release reach the controller.
    SetMouseCapture(FParentForm, true);
    return true;
}

void TGripix::MoveMarquee()
{
    const TPoint P = GetCursorPos();
    if (!d->Marquee.Band) {
        if ((P - d->Marquee.Origin).manhattanLength() < BandStartDistance)
            return;
        d->Marquee.Band = new QRubberBand(QRubberBand::Rectangle, FParent);
        MarkNotAControl(d->Marquee.Band);
        d->Marquee.Band->show();
        d->Marquee.Band->raise();
    }
    // From the press to the pointer, the pointer's pixel excluded.
    const QPoint TopLeft(std::min(P.x(), d->Marquee.Origin.x()), std::min(P.y(), d->Marquee.Origin.y()));
    const QSize Size(std::abs(P.x() - d->Marquee.Origin.x()), std::abs(P.y() - d->Marquee.Origin.y()));
    d->Marquee.Band->setGeometry(QRect(FParent->mapFromGlobal(TopLeft), Size));
}

void TGripix::EndMarquee(bool Apply)
{
    const TGripixPrivate::TMarqueeState Ended = std::exchange(d->Marquee, {});
    const bool Dragged = Ended.Band;
    const QRect Area = Dragged ? ScreenBounds(Ended.Band) : QRect();
    delete Ended.Band;
    if (FParentForm)
        SetMouseCapture(FParentForm, false);
    if (!Apply)
        return;
    if (!Dragged) {
        // A click on the bare Parent, as without the band.
        if (!Ended.Adds)
            ClearTargets();
        return;
    }
    // Taken before the selection changes: the target events may unregister controls.
    std::vector<QPointer<QWidget>> Touched;
    for (const auto& Registered : RegList) {
        QWidget* C = Registered->Control;
        if (C != FParent && C->isVisible() && Visible(C) && ScreenBounds(C).intersects(Area))
            Touched.emplace_back(C);
    }
    if (!Ended.Adds)
        ClearTargets();
    for (const QPointer<QWidget>& C : Touched)
        if (C)
            AddTarget(C);
}

} // namespace gripix
