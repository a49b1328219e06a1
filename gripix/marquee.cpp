// Marquee selection: a left drag that starts on the bare Parent or on a
// container's bare area draws a rubber band; the release selects every
// registered control inside it that the band touches.
#include <gripix/marquee_p.h>

#include <gripix/platform/controls.h>
#include <gripix/platform/input_p.h>
#include <gripix/platform/splitterpane_p.h>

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

// Where the origin of Widget, a widget inside Surface, lies in Surface:
// within one window a map adds the positions of the parents, where a map
// to the screen asks the platform window each time.
QPoint OriginIn(const QWidget* Surface, const QWidget* Widget)
{
    if (Widget == Surface)
        return {};
    if (Widget->window() != Surface->window())
        return Surface->mapFromGlobal(Widget->mapToGlobal(QPoint(0, 0)));
    return Widget->mapTo(Surface, QPoint(0, 0));
}

} // namespace

bool TMarquee::HoldsRegistered(const QWidget* Container) const
{
    const QList<QWidget*> Registered = Host.RegisteredControls();
    return std::any_of(Registered.begin(), Registered.end(), [&](const QWidget* C) { return IsAncestorOf(Container, C); });
}

bool TMarquee::Begin(QWidget* PressedControl, TPoint At, bool AddsToSelection)
{
    QWidget* CaptureWindow = Host.MarqueeCaptureWindow();
    // The button must still be down: a click whose release came first only selects.
    if (!Enabled || !CaptureWindow || GetKeyState(VK_LBUTTON) >= 0)
        return false;
    QWidget* On = !PressedControl ? Host.EditedParent() : IsPageControl(PressedControl) ? ActivePage(PressedControl)
                                                                                        : PressedControl;
    if (!On || !ScreenBounds(On).contains(At) || (PressedControl && !HoldsRegistered(On)))
        return false;
    FPressed = true;
    Adds = AddsToSelection;
    Origin = At;
    Surface = On;
    ClickSelects = PressedControl;
    // The form is hooked: with the capture, every movement and the release reach the controller.
    SetMouseCapture(CaptureWindow, true);
    return true;
}

void TMarquee::Move(TPoint P)
{
    if (!Surface)
        return;
    if (!Band) {
        if ((P - Origin).manhattanLength() < BandStartDistance)
            return;
        const TNoPane Block(Surface);
        Band = new QRubberBand(QRubberBand::Rectangle, Surface);
        MarkNotAControl(Band);
        Band->show();
        Band->raise();
    }
    // From the press to the pointer, the pointer's pixel excluded.
    const QPoint TopLeft(std::min(P.x(), Origin.x()), std::min(P.y(), Origin.y()));
    const QSize Size(std::abs(P.x() - Origin.x()), std::abs(P.y() - Origin.y()));
    Band->setGeometry(QRect(Surface->mapFromGlobal(TopLeft), Size));
}

bool TMarquee::End(bool Apply)
{
    if (!std::exchange(FPressed, false))
        return true;
    const bool Added = std::exchange(Adds, false);
    Origin = {};
    const QPointer<QWidget> On = std::exchange(Surface, nullptr);
    const QPointer<QWidget> Clicked = std::exchange(ClickSelects, nullptr);
    const QPointer<QRubberBand> Ended = std::exchange(Band, nullptr);
    const bool Dragged = Ended && On;
    // The band shows inside what it is drawn on, its parent.
    const QRect Area = Dragged ? Ended->geometry() & On->rect() : QRect();
    delete Ended;
    if (QWidget* CaptureWindow = Host.MarqueeCaptureWindow())
        Host.ReleaseCapture(CaptureWindow);
    if (!Apply)
        return true;
    // A click, as without the band: on the bare Parent it clears, on a
    // container it selects the container.
    if (!Dragged) {
        if (!Added && !Host.ClearSelection())
            return false;
        return !Clicked || !Host.IsRegistered(Clicked) || Host.AddToSelection(Clicked);
    }
    // Taken before the selection changes: the target events may free or
    // unregister controls, so each is looked up again before it is selected.
    // Siblings follow each other: their parent is mapped once for them.
    std::vector<QPointer<QWidget>> Touched;
    const QWidget* Mapped = nullptr;
    QPoint Offset;
    for (QWidget* C : Host.RegisteredControlsNear(On, Area)) {
        if (!C->isVisible() || !IsAncestorOf(On, C))
            continue;
        if (C->parentWidget() != Mapped) {
            Mapped = C->parentWidget();
            Offset = OriginIn(On, Mapped);
        }
        if (C->geometry().translated(Offset).intersects(Area) && Visible(C))
            Touched.emplace_back(C);
    }
    if (!Added && !Host.ClearSelection())
        return false;
    for (const QPointer<QWidget>& C : Touched)
        if (C && Host.IsRegistered(C) && !Host.AddToSelection(C))
            return false;
    return true;
}

} // namespace gripix
