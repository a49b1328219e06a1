// Marquee selection: a left drag that starts on the bare Parent draws a
// rubber band; the release selects every registered control it touches.
#include <gripix/gripix.h>

#include <gripix/registeredobj.h>
#include <gripix/screengeometry_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/guard_p.h>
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

bool TGripix::BeginMarquee(bool Adds)
{
    // The button must still be down: a click whose release came first only clears.
    if (!FMarqueeSelect || !FParentForm || GetKeyState(VK_LBUTTON) >= 0 || !ScreenBounds(FParent).contains(DownPos))
        return false;
    Marquee.Pressed = true;
    Marquee.Adds = Adds;
    Marquee.Origin = DownPos;
    // The form is hooked: with the capture, every movement and the release reach the controller.
    SetMouseCapture(FParentForm, true);
    return true;
}

void TGripix::MoveMarquee()
{
    const TPoint P = GetCursorPos();
    if (!Marquee.Band) {
        if ((P - Marquee.Origin).manhattanLength() < BandStartDistance)
            return;
        Marquee.Band = new QRubberBand(QRubberBand::Rectangle, FParent);
        MarkNotAControl(Marquee.Band);
        Marquee.Band->show();
        Marquee.Band->raise();
    }
    // From the press to the pointer, the pointer's pixel excluded.
    const QPoint TopLeft(std::min(P.x(), Marquee.Origin.x()), std::min(P.y(), Marquee.Origin.y()));
    const QSize Size(std::abs(P.x() - Marquee.Origin.x()), std::abs(P.y() - Marquee.Origin.y()));
    Marquee.Band->setGeometry(QRect(FParent->mapFromGlobal(TopLeft), Size));
}

bool TGripix::EndMarquee(bool Apply)
{
    const TMarqueeState Ended = std::exchange(Marquee, {});
    const bool Dragged = Ended.Band;
    const QRect Area = Dragged ? ScreenBounds(Ended.Band) : QRect();
    delete Ended.Band;
    if (FParentForm)
        ReleaseCapture(FParentForm);
    if (!Apply)
        return true;
    // A click on the bare Parent, as without the band.
    if (!Dragged)
        return Ended.Adds || Outlives(this, [this] { ClearTargets(); });
    // Taken before the selection changes: the target events may free or
    // unregister controls, so each is looked up again before it is selected.
    std::vector<QPointer<QWidget>> Touched;
    for (const auto& Registered : RegList) {
        QWidget* C = Registered->Control;
        if (C != FParent && C->isVisible() && Visible(C) && ScreenBounds(C).intersects(Area))
            Touched.emplace_back(C);
    }
    if (!Ended.Adds && !Outlives(this, [this] { ClearTargets(); }))
        return false;
    for (const QPointer<QWidget>& C : Touched)
        if (C && RegisteredIndex(C) >= 0 && !Outlives(this, [&] { AddTarget(C); }))
            return false;
    return true;
}

} // namespace gripix
