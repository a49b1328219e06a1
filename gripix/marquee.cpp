// Marquee selection: a left drag that starts on the bare Parent draws a
// rubber band; the release selects every registered control it touches.
#include <gripix/marquee_p.h>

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

// Bounds in the coordinates of a window: within it a map adds the
// positions of the parents, where a map to the screen asks the platform
// window each time, which a release over thousands of controls feels.
QRect WindowBounds(const QWidget* Widget, const QWidget* Window)
{
    if (Widget->window() != Window)
        return ScreenBounds(Widget).translated(-Window->mapToGlobal(QPoint(0, 0)));
    return QRect(Widget->mapTo(Window, QPoint(0, 0)), Widget->size());
}

} // namespace

bool TMarquee::Begin(TPoint At, bool AddsToSelection)
{
    QWidget* Surface = Host.EditedParent();
    QWidget* CaptureWindow = Host.MarqueeCaptureWindow();
    // The button must still be down: a click whose release came first only clears.
    if (!Enabled || !CaptureWindow || GetKeyState(VK_LBUTTON) >= 0 || !ScreenBounds(Surface).contains(At))
        return false;
    FPressed = true;
    Adds = AddsToSelection;
    Origin = At;
    // The form is hooked: with the capture, every movement and the release reach the controller.
    SetMouseCapture(CaptureWindow, true);
    return true;
}

void TMarquee::Move(TPoint P)
{
    QWidget* Surface = Host.EditedParent();
    if (!Band) {
        if ((P - Origin).manhattanLength() < BandStartDistance)
            return;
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
    const QPointer<QRubberBand> Ended = std::exchange(Band, nullptr);
    const bool Dragged = Ended;
    const QRect Area = Dragged ? ScreenBounds(Ended) : QRect();
    delete Ended;
    if (QWidget* CaptureWindow = Host.MarqueeCaptureWindow())
        SetMouseCapture(CaptureWindow, false);
    if (!Apply)
        return true;
    // A click on the bare Parent, as without the band.
    if (!Dragged)
        return Added || Host.ClearSelection();
    // Taken before the selection changes: the target events may free or
    // unregister controls, so each is looked up again before it is selected.
    const QWidget* Surface = Host.EditedParent();
    const QWidget* Window = Surface->window();
    const QRect Band = Area.translated(-Window->mapToGlobal(QPoint(0, 0)));
    std::vector<QPointer<QWidget>> Touched;
    for (QWidget* C : Host.RegisteredControls())
        if (C != Surface && C->isVisible() && WindowBounds(C, Window).intersects(Band) && Visible(C))
            Touched.emplace_back(C);
    if (!Added && !Host.ClearSelection())
        return false;
    for (const QPointer<QWidget>& C : Touched)
        if (C && Host.IsRegistered(C) && !Host.AddToSelection(C))
            return false;
    return true;
}

} // namespace gripix
