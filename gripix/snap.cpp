/*
 * Works out how far a moved or resized box must shift to line up with nearby rectangles, and which
 * guide lines show that alignment. SnapBounds gathers the candidates, picks a shift for each axis
 * separately with NearestSnap, applies both through SnappedBounds, and then lets AddGuides compare
 * the shifted box with the candidates again. The guides therefore depend on the shifts being
 * settled first. No state is kept between calls.
 */
#include <gripix/snap_p.h>

#include <gripix/arrange_p.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace gripix {

namespace {

enum TLine : uint8_t { lnNone, lnStart, lnEnd, lnCentre };

int LineValue(const TRect& R, TGuideAxis Axis, TLine Line)
{
    switch (Line) {
    case lnStart:
        return Axis == gaX ? R.Left : R.Top;
    case lnEnd:
        return Axis == gaX ? R.Right : R.Bottom;
    // Centre lines are worked out below. lnNone would end up there too, so MovingLines drops it
    // before a line gets this far.
    default:
        break;
    }
    return Axis == gaX ? CentreX(R) : CentreY(R);
}

// The edge a handle moves on each axis.
struct THandleRow {
    TBtnPos Pos;
    TLine X;
    TLine Y;
};
constexpr std::array HandleRows {
    THandleRow {bpLeft, lnStart, lnNone},       THandleRow {bpTop, lnNone, lnStart},
    THandleRow {bpRight, lnEnd, lnNone},        THandleRow {bpBottom, lnNone, lnEnd},
    THandleRow {bpTopLeft, lnStart, lnStart},   THandleRow {bpTopRight, lnEnd, lnStart},
    THandleRow {bpBottomRight, lnEnd, lnEnd},   THandleRow {bpBottomLeft, lnStart, lnEnd},
};

// The order matters: NearestSnap keeps the first of equal moves, so within one candidate the edges
// win over the centre.
constexpr std::array AllLines {lnStart, lnEnd, lnCentre};
constexpr std::array EdgeLines {lnStart, lnEnd};

TLine HandleEdge(TBtnPos Handle, TGuideAxis Axis)
{
    for (const THandleRow& Row : HandleRows)
        if (Row.Pos == Handle)
            return Axis == gaX ? Row.X : Row.Y;
    // bpNone has no row and ends here, as does any other handle missing from the table.
    return lnNone;
}

// The field of R that holds an edge; null for a centre line or none.
int* EdgeField(TRect& R, TGuideAxis Axis, TLine Line)
{
    if (Line == lnStart)
        return Axis == gaX ? &R.Left : &R.Top;
    if (Line == lnEnd)
        return Axis == gaX ? &R.Right : &R.Bottom;
    return nullptr;
}

// The lines of the moving box that snap on one axis.
std::vector<TLine> MovingLines(TBtnPos Handle, TGuideAxis Axis)
{
    if (Handle == bpNone)
        return {AllLines.begin(), AllLines.end()};
    const TLine Edge = HandleEdge(Handle, Axis);
    return Edge == lnNone ? std::vector<TLine> {} : std::vector<TLine> {Edge};
}

// A rectangle that can be snapped onto, with the lines it offers.
struct TCandidate {
    // A reference, not a copy: the caller's siblings and container must outlive the candidate
    // list.
    const TRect& Bounds;
    bool Centres;
};

std::vector<TCandidate> Candidates(const std::vector<TRect>& Siblings, const TRect& Container)
{
    std::vector<TCandidate> Result;
    Result.reserve(Siblings.size() + 1);
    for (const TRect& Sibling : Siblings)
        Result.push_back({Sibling, true});
    // The container goes last so that a sibling at the same distance wins.
    Result.push_back({Container, false});
    return Result;
}

template <typename F>
void ForEachLine(const TCandidate& Candidate, F&& Visit)
{
    if (Candidate.Centres)
        for (TLine Line : AllLines)
            Visit(Line);
    else
        for (TLine Line : EdgeLines)
            Visit(Line);
}

// The smallest move within Distance that puts a moving line onto a candidate's line.
std::optional<int> NearestSnap(const TRect& Moving, const std::vector<TLine>& Lines,
                               const std::vector<TCandidate>& Targets, TGuideAxis Axis, int Distance)
{
    std::optional<int> Best;
    for (const TCandidate& Target : Targets)
        ForEachLine(Target, [&](TLine TargetLine) {
            const int To = LineValue(Target.Bounds, Axis, TargetLine);
            for (TLine Line : Lines) {
                const int Delta = To - LineValue(Moving, Axis, Line);
                // The strict comparison keeps the earlier find on a tie. With a left edge at 103,
                // Distance 5 and sibling lines at 100 and then 106, the moves are -3 and +3, and
                // -3 stays.
                if (std::abs(Delta) <= Distance && (!Best || std::abs(Delta) < std::abs(*Best)))
                    Best = Delta;
            }
        });
    return Best;
}

// Every line that the snapped box now shares with a candidate, one guide per position.
void AddGuides(const TRect& Snapped, const std::vector<TLine>& Lines, const std::vector<TCandidate>& Targets,
               TGuideAxis Axis, std::vector<TSnapGuide>& Guides)
{
    const auto Across = [Axis](const TRect& R) {
        return Axis == gaX ? std::pair {R.Top, R.Bottom} : std::pair {R.Left, R.Right};
    };
    const auto [MovingFrom, MovingTo] = Across(Snapped);
    for (const TCandidate& Target : Targets)
        ForEachLine(Target, [&](TLine TargetLine) {
            const int Position = LineValue(Target.Bounds, Axis, TargetLine);
            // All moving lines are tested, not just the one that decided the move: a box as wide
            // as the sibling it snaps to by the left edge shares the right edge too.
            const bool Shared = std::any_of(Lines.begin(), Lines.end(),
                                            [&](TLine Line) { return LineValue(Snapped, Axis, Line) == Position; });
            if (!Shared)
                return;
            const auto [TargetFrom, TargetTo] = Across(Target.Bounds);
            const TSnapGuide Guide {Axis, Position, std::min(MovingFrom, TargetFrom), std::max(MovingTo, TargetTo)};
            // Both axes fill the same list, so the position alone would not identify a guide.
            auto Same = std::find_if(Guides.begin(), Guides.end(),
                                     [&](const TSnapGuide& G) { return G.Axis == Axis && G.Position == Position; });
            if (Same == Guides.end()) {
                Guides.push_back(Guide);
                return;
            }
            // Another candidate on the same line stretches the guide. A box spanning 10 to 30 and
            // a sibling spanning 50 to 80 give 10 to 80; a further sibling at 0 to 5 makes it 0 to
            // 80.
            Same->From = std::min(Same->From, Guide.From);
            Same->To = std::max(Same->To, Guide.To);
        });
}

} // namespace

TSnapResult SnapBounds(const TRect& Moving, const std::vector<TRect>& Siblings, const TRect& Container, int Distance,
                       TBtnPos Handle)
{
    TSnapResult Result;
    if (Distance < 0)
        return Result;
    const std::vector<TCandidate> Targets = Candidates(Siblings, Container);
    const std::vector<TLine> XLines = MovingLines(Handle, gaX);
    const std::vector<TLine> YLines = MovingLines(Handle, gaY);
    const std::optional<int> DX = NearestSnap(Moving, XLines, Targets, gaX, Distance);
    const std::optional<int> DY = NearestSnap(Moving, YLines, Targets, gaY, Distance);
    Result.DX = DX.value_or(0);
    Result.DY = DY.value_or(0);
    const TRect Snapped = SnappedBounds(Moving, Result, Handle);
    // An empty DX differs from a DX of 0: a box that is already aligned moves by 0 and still gets
    // its guides. Without a value no line is shared, since a difference of 0 would have counted as
    // a snap.
    if (DX)
        AddGuides(Snapped, XLines, Targets, gaX, Result.Guides);
    if (DY)
        AddGuides(Snapped, YLines, Targets, gaY, Result.Guides);
    // AddGuides leaves one guide per axis and position, so no two compare equal and the order is
    // fully determined.
    std::sort(Result.Guides.begin(), Result.Guides.end(), [](const TSnapGuide& A, const TSnapGuide& B) {
        return std::pair {A.Axis, A.Position} < std::pair {B.Axis, B.Position};
    });
    return Result;
}

TRect SnappedBounds(const TRect& Moving, const TSnapResult& Snap, TBtnPos Handle)
{
    // A move shifts opposite edges together, so the size stays the same.
    if (Handle == bpNone)
        return Moving.Offset(Snap.DX, Snap.DY);
    TRect Result = Moving;
    // Null when the handle leaves this axis alone: bpLeft changes Left here, and the step for gaY
    // below does nothing.
    if (int* Edge = EdgeField(Result, gaX, HandleEdge(Handle, gaX)))
        *Edge += Snap.DX;
    if (int* Edge = EdgeField(Result, gaY, HandleEdge(Handle, gaY)))
        *Edge += Snap.DY;
    return Result;
}

} // namespace gripix
