// Snap guides during a drag: the moving selection's bounding box snaps onto
// the unselected registered siblings and the Parent's edges, and the lines
// it snapped along are drawn on the overlay until the drop.
#include <gripix/snapguides_p.h>

#include <gripix/platform/canvas.h>
#include <gripix/platform/controls.h>

namespace gripix {

using namespace platform;

namespace {

// Guides stand out from the dotted move panels.
constexpr TColor SnapGuideColor = 0xFF00FF;

} // namespace

TSnapGuides::TSnapGuides(TSnapHost& Host)
    : Host(Host) {}

TSnapGuides::~TSnapGuides() = default;

void TSnapGuides::Begin()
{
    Holder = nullptr;
    Lines.reset();
    Guides.clear();
    if (!Enabled)
        return;
    Holder = Host.SnapHolder();
    if (!Holder)
        return;
    QWidget* Surface = Host.EditedParent();
    const TPoint Corner = ScreenToClient(Holder, ClientToScreen(Surface, {0, 0}));
    Lines = std::make_unique<TSnapLines>(Host.SnapSiblings(Holder), ClientRect(Surface).Offset(Corner.x(), Corner.y()),
                                         EqualSpacing);
}

void TSnapGuides::Step(int& dx, int& dy, TBtnPos Pos, bool& SnappedX, bool& SnappedY)
{
    if (!Enabled || !Lines)
        return;
    // The holder may go with the first target in the middle of the drag,
    // which then goes on without snapping.
    if (!Holder) {
        ShowGuides({});
        return;
    }
    const std::optional<TRect> Box = Host.DraggedBox(Holder, dx, dy);
    if (!Box)
        return;
    const TSnapResult Result = Lines->Snap(*Box, Distance, Pos);
    dx += Result.DX;
    dy += Result.DY;
    SnappedX = Result.SnappedX;
    SnappedY = Result.SnappedY;
    const TPoint Offset = ScreenToClient(Host.EditedParent(), ClientToScreen(Holder, {0, 0}));
    std::vector<TRect> Shown;
    for (const TSnapGuide& Guide : Result.Guides)
        Shown.push_back(GuideRect(Guide).Offset(Offset.x(), Offset.y()));
    ShowGuides(std::move(Shown));
}

void TSnapGuides::ShowGuides(std::vector<TRect> Shown)
{
    if (Shown == Guides)
        return;
    // Only what comes and goes: a repaint behind a long line repaints every
    // control it crosses.
    for (const TRect& Area : ChangedAreas(Guides, Shown))
        Host.InvalidateGuides(Area);
    Guides = std::move(Shown);
}

void TSnapGuides::End()
{
    ShowGuides({});
    Holder = nullptr;
    Lines.reset();
}

void TSnapGuides::Paint(TCanvas& Canvas) const
{
    if (Guides.empty())
        return;
    const TBrush Saved = Canvas.Brush();
    Canvas.Brush().SetColor(SnapGuideColor);
    for (const TRect& Line : Guides)
        Canvas.FillRect(Line);
    Canvas.Brush().Assign(Saved);
}

} // namespace gripix
