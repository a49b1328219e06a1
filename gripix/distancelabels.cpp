// Distance labels during a drag: the gaps from the moving selection's
// bounding box to its nearest neighbours, measured and drawn.
#include <gripix/distancelabels_p.h>

#include <gripix/snaplines_p.h>
#include <gripix/platform/canvas.h>
#include <gripix/platform/controls.h>

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace gripix {

using namespace platform;

namespace {

// Labels stand out from the move panels and from the snap guides.
constexpr TColor DistanceColor = 0x0060E0;
constexpr TColor DistanceTextColor = 0xFFFFFF;
// Room around a label's text.
constexpr int LabelPadding = 2;

// Which way a side faces: its sign along its axis, and whether the axis is x.
struct TSideAxis {
    TBtnPos Side;
    bool Horizontal;
    int Sign; // -1 towards smaller coordinates
};
constexpr TSideAxis Sides[] = {{bpLeft, true, -1}, {bpTop, false, -1}, {bpRight, true, 1}, {bpBottom, false, 1}};

// The extent of R along and across an axis.
int Near(const TRect& R, const TSideAxis& S) { return S.Horizontal ? (S.Sign < 0 ? R.Left : R.Right) : (S.Sign < 0 ? R.Top : R.Bottom); }
int Far(const TRect& R, const TSideAxis& S) { return S.Horizontal ? (S.Sign < 0 ? R.Right : R.Left) : (S.Sign < 0 ? R.Bottom : R.Top); }
int CrossFirst(const TRect& R, const TSideAxis& S) { return S.Horizontal ? R.Top : R.Left; }
int CrossLast(const TRect& R, const TSideAxis& S) { return S.Horizontal ? R.Bottom : R.Right; }

} // namespace

std::vector<TDistance> BoxDistances(const TRect& Box, const std::vector<TRect>& Siblings, const TRect& Container)
{
    std::vector<TDistance> Result;
    for (const TSideAxis& S : Sides) {
        const int Edge = Near(Box, S);
        // The nearest facing edge so far: the container's, then any sibling's that lies closer.
        int Facing = Near(Container, S);
        int From = CrossFirst(Box, S);
        int To = CrossLast(Box, S);
        for (const TRect& Sibling : Siblings) {
            const int SiblingEdge = Far(Sibling, S);
            const int First = std::max(CrossFirst(Box, S), CrossFirst(Sibling, S));
            const int Last = std::min(CrossLast(Box, S), CrossLast(Sibling, S));
            // Facing across the gap, wholly beyond Box's edge and nearer than the nearest so far.
            if (First >= Last || S.Sign * (SiblingEdge - Edge) < 0 || S.Sign * (SiblingEdge - Facing) >= 0)
                continue;
            Facing = SiblingEdge;
            From = First;
            To = Last;
        }
        const int Value = S.Sign * (Facing - Edge);
        if (Value <= 0)
            continue;
        const int Across = From + (To - From) / 2;
        const int Low = std::min(Edge, Facing);
        const TRect Line = S.Horizontal ? TRect {Low, Across, Low + Value, Across + 1} : TRect {Across, Low, Across + 1, Low + Value};
        Result.push_back({S.Side, Value, Line});
    }
    return Result;
}

TDistanceLabels::TDistanceLabels(TDistanceHost& Host) : Host(Host) {}

void TDistanceLabels::Begin()
{
    Holder = nullptr;
    Siblings.clear();
    Labels.clear();
    if (!Enabled)
        return;
    Holder = Host.SnapHolder();
    if (!Holder)
        return;
    QWidget* Surface = Host.EditedParent();
    const TPoint Corner = ScreenToClient(Holder, ClientToScreen(Surface, {0, 0}));
    Container = ClientRect(Surface).Offset(Corner.x(), Corner.y());
    ToParent = {-Corner.x(), -Corner.y()};
    Siblings = Host.SnapSiblings(Holder);
    Font = Surface->font();
    Step();
}

void TDistanceLabels::Step()
{
    if (!Enabled || !Holder)
        return;
    const std::optional<TRect> Box = Host.MovingBox(Holder);
    if (!Box)
        return;
    const QFontMetrics Metrics(Font);
    std::vector<TLabel> Shown;
    for (const TDistance& D : BoxDistances(*Box, Siblings, Container)) {
        const TRect Line = D.Line.Offset(ToParent.x(), ToParent.y());
        const QString Text = QString::number(D.Value);
        const int W = Metrics.horizontalAdvance(Text) + 2 * LabelPadding;
        const int H = Metrics.height();
        const int X = Line.Left + Line.Width() / 2 - W / 2;
        const int Y = Line.Top + Line.Height() / 2 - H / 2;
        Shown.push_back({Line, TRect::FromBounds(X, Y, W, H), Text});
    }
    Show(std::move(Shown));
}

void TDistanceLabels::Show(std::vector<TLabel> Shown)
{
    if (Shown == Labels)
        return;
    const auto Lines = [](const std::vector<TLabel>& From) {
        std::vector<TRect> Rects;
        for (const TLabel& L : From)
            Rects.push_back(L.Line);
        return Rects;
    };
    // Of the lines only what comes and goes, as the snap guides repaint
    // theirs; a label in place may have new text, and all of them are small.
    for (const TRect& Area : ChangedAreas(Lines(Labels), Lines(Shown)))
        Host.InvalidateGuides(Area);
    for (const std::vector<TLabel>* Side : {&Labels, &Shown})
        for (const TLabel& L : *Side)
            Host.InvalidateGuides(L.Box);
    Labels = std::move(Shown);
}

void TDistanceLabels::End()
{
    Show({});
    Holder = nullptr;
    Siblings.clear();
}

void TDistanceLabels::Paint(TCanvas& Canvas) const
{
    if (Labels.empty())
        return;
    const TBrush SavedBrush = Canvas.Brush();
    const TPen SavedPen = Canvas.Pen();
    Canvas.Brush().SetColor(DistanceColor);
    Canvas.Pen().SetColor(DistanceTextColor);
    for (const TLabel& L : Labels) {
        Canvas.FillRect(L.Line);
        Canvas.FillRect(L.Box);
        Canvas.TextRect(L.Box, L.Text, Font);
    }
    Canvas.Brush().Assign(SavedBrush);
    Canvas.Pen().Assign(SavedPen);
}

} // namespace gripix
