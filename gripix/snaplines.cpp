#include <gripix/snaplines_p.h>

#include <gripix/arrangedbounds_p.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace gripix {

namespace {

enum TLine : uint8_t {
    lnNone,
    lnStart,
    lnEnd,
    lnCentre
};

int LineValue(const TRect& R, TGuideAxis Axis, TLine Line)
{
    switch (Line) {
    case lnStart:
        return Axis == gaX ? R.Left : R.Top;
    case lnEnd:
        return Axis == gaX ? R.Right : R.Bottom;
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
// clang-format off
constexpr std::array HandleRows {
    THandleRow {bpLeft, lnStart, lnNone},       THandleRow {bpTop, lnNone, lnStart},
    THandleRow {bpRight, lnEnd, lnNone},        THandleRow {bpBottom, lnNone, lnEnd},
    THandleRow {bpTopLeft, lnStart, lnStart},   THandleRow {bpTopRight, lnEnd, lnStart},
    THandleRow {bpBottomRight, lnEnd, lnEnd},   THandleRow {bpBottomLeft, lnStart, lnEnd},
};
// clang-format on

constexpr std::array AllLines {lnStart, lnEnd, lnCentre};
constexpr std::array EdgeLines {lnStart, lnEnd};

TLine HandleEdge(TBtnPos Handle, TGuideAxis Axis)
{
    for (const THandleRow& Row : HandleRows)
        if (Row.Pos == Handle)
            return Axis == gaX ? Row.X : Row.Y;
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

// The extent of R along a line of Axis: a vertical line runs down, a horizontal one across.
std::pair<int, int> Along(const TRect& R, TGuideAxis Axis)
{
    return Axis == gaX ? std::pair {R.Top, R.Bottom} : std::pair {R.Left, R.Right};
}

using TLineGroup = TSnapLines::TLineGroup;

// The first group at Position or above it.
std::vector<TLineGroup>::const_iterator AtOrAbove(const std::vector<TLineGroup>& Groups, int Position)
{
    return std::lower_bound(Groups.begin(), Groups.end(), Position,
                            [](const TLineGroup& Group, int P) { return Group.Position < P; });
}

// The smallest move within Distance that puts a moving line onto a group's
// position. Only the nearest group on either side of each moving line can
// win; a tie goes to the line the rules find first, and then to the first
// moving line.
std::optional<int> NearestSnap(const std::vector<TLineGroup>& Groups, const TRect& Moving,
                               const std::vector<TLine>& Lines, TGuideAxis Axis, int Distance)
{
    std::optional<std::tuple<int, int, size_t>> Best;
    int BestDelta = 0;
    for (size_t I = 0; I < Lines.size(); ++I) {
        const int From = LineValue(Moving, Axis, Lines[I]);
        const auto Consider = [&](const TLineGroup& Group) {
            const int Delta = Group.Position - From;
            const std::tuple Rank {std::abs(Delta), Group.First, I};
            if (std::abs(Delta) <= Distance && (!Best || Rank < *Best)) {
                Best = Rank;
                BestDelta = Delta;
            }
        };
        const auto Above = AtOrAbove(Groups, From);
        if (Above != Groups.end())
            Consider(*Above);
        if (Above != Groups.begin())
            Consider(*std::prev(Above));
    }
    return Best ? std::optional {BestDelta} : std::nullopt;
}

// Every line that the snapped box now shares with a group, one guide per position.
void AddGuides(const std::vector<TLineGroup>& Groups, const TRect& Snapped, const std::vector<TLine>& Lines,
               TGuideAxis Axis, std::vector<TSnapGuide>& Guides)
{
    const auto [MovingFrom, MovingTo] = Along(Snapped, Axis);
    for (TLine Line : Lines) {
        const int Position = LineValue(Snapped, Axis, Line);
        const auto Group = AtOrAbove(Groups, Position);
        if (Group == Groups.end() || Group->Position != Position)
            continue;
        const bool Shown = std::any_of(Guides.begin(), Guides.end(),
                                       [&](const TSnapGuide& G) { return G.Axis == Axis && G.Position == Position; });
        if (!Shown)
            Guides.push_back({Axis, Position, std::min(MovingFrom, Group->From), std::max(MovingTo, Group->To)});
    }
}

int Size(const TRect& R, TGuideAxis Axis)
{
    return LineValue(R, Axis, lnEnd) - LineValue(R, Axis, lnStart);
}

TGuideAxis Across(TGuideAxis Axis)
{
    return Axis == gaX ? gaY : gaX;
}

int Gap(const TRect& Before, const TRect& After, TGuideAxis Axis)
{
    return LineValue(After, Axis, lnStart) - LineValue(Before, Axis, lnEnd);
}

// Where Box stands among the siblings on Axis: the nearest sibling before and
// after it in its row (a column for gaY), and the pairs of neighbours in the
// row with a gap between them.
struct TSpacing {
    std::optional<TRect> Before;
    std::optional<TRect> After;
    std::vector<std::pair<TRect, TRect>> Pairs;
};

TSpacing SpacingOf(const std::vector<TRect>& Siblings, const TRect& Box, TGuideAxis Axis)
{
    const auto [From, To] = Along(Box, Axis);
    std::vector<TRect> Row;
    std::copy_if(Siblings.begin(), Siblings.end(), std::back_inserter(Row), [&](const TRect& R) {
        const auto [RFrom, RTo] = Along(R, Axis);
        return RFrom < To && From < RTo;
    });
    std::sort(Row.begin(), Row.end(), [&](const TRect& A, const TRect& B) {
        return LineValue(A, Axis, lnStart) < LineValue(B, Axis, lnStart);
    });
    TSpacing Result;
    const int Centre = LineValue(Box, Axis, lnCentre);
    for (const TRect& R : Row) {
        const int RCentre = LineValue(R, Axis, lnCentre);
        if (RCentre < Centre && (!Result.Before || LineValue(R, Axis, lnEnd) > LineValue(*Result.Before, Axis, lnEnd)))
            Result.Before = R;
        if (RCentre > Centre && (!Result.After || LineValue(R, Axis, lnStart) < LineValue(*Result.After, Axis, lnStart)))
            Result.After = R;
    }
    for (size_t I = 0; I + 1 < Row.size(); ++I)
        if (Gap(Row[I], Row[I + 1], Axis) > 0)
            Result.Pairs.emplace_back(Row[I], Row[I + 1]);
    return Result;
}

// The moves of Moving's edge on Axis that make its gap or size equal to a
// sibling's, nearest first: the gap to the neighbour before it, to the one
// after it (a move), or the size the handle changes (a resize).
std::vector<int> EqualDeltas(const std::vector<TRect>& Siblings, const TRect& Moving, TGuideAxis Axis, TBtnPos Handle)
{
    std::vector<int> Deltas;
    if (Handle == bpNone) {
        const TSpacing Spacing = SpacingOf(Siblings, Moving, Axis);
        for (const auto& [A, B] : Spacing.Pairs) {
            if (Spacing.Before)
                Deltas.push_back(Gap(A, B, Axis) - Gap(*Spacing.Before, Moving, Axis));
            if (Spacing.After)
                Deltas.push_back(Gap(Moving, *Spacing.After, Axis) - Gap(A, B, Axis));
        }
        return Deltas;
    }
    const TLine Edge = HandleEdge(Handle, Axis);
    if (Edge == lnNone)
        return Deltas;
    for (const TRect& R : Siblings)
        if (Size(R, Axis) > 0)
            Deltas.push_back((Edge == lnEnd ? 1 : -1) * (Size(R, Axis) - Size(Moving, Axis)));
    return Deltas;
}

// The line across Axis that shows the gap between Before and After.
TSnapGuide GapGuide(const TRect& Before, const TRect& After, TGuideAxis Axis)
{
    const int From = std::max(Along(Before, Axis).first, Along(After, Axis).first);
    const int To = std::min(Along(Before, Axis).second, Along(After, Axis).second);
    return {Across(Axis), (From + To) / 2, LineValue(Before, Axis, lnEnd), LineValue(After, Axis, lnStart)};
}

// The line across Axis through R's middle that shows its size on Axis.
TSnapGuide SizeGuide(const TRect& R, TGuideAxis Axis)
{
    return {Across(Axis), LineValue(R, Across(Axis), lnCentre), LineValue(R, Axis, lnStart), LineValue(R, Axis, lnEnd)};
}

// The gaps or sizes that the snapped box now shares with siblings: its own
// and the first sibling's that matches, side by side.
void AddEqualGuides(const std::vector<TRect>& Siblings, const TRect& Snapped, TGuideAxis Axis, TBtnPos Handle,
                    std::vector<TSnapGuide>& Guides)
{
    if (Handle != bpNone) {
        const auto Same = std::find_if(Siblings.begin(), Siblings.end(),
                                       [&](const TRect& R) { return Size(R, Axis) == Size(Snapped, Axis); });
        if (HandleEdge(Handle, Axis) != lnNone && Same != Siblings.end()) {
            Guides.push_back(SizeGuide(Snapped, Axis));
            Guides.push_back(SizeGuide(*Same, Axis));
        }
        return;
    }
    const TSpacing Spacing = SpacingOf(Siblings, Snapped, Axis);
    const auto Show = [&](const TRect& Before, const TRect& After) {
        const auto Pair = std::find_if(Spacing.Pairs.begin(), Spacing.Pairs.end(), [&](const auto& P) {
            return Gap(P.first, P.second, Axis) == Gap(Before, After, Axis);
        });
        if (Pair == Spacing.Pairs.end())
            return;
        Guides.push_back(GapGuide(Before, After, Axis));
        Guides.push_back(GapGuide(Pair->first, Pair->second, Axis));
    };
    if (Spacing.Before)
        Show(*Spacing.Before, Snapped);
    if (Spacing.After)
        Show(Snapped, *Spacing.After);
}

// The equal spacing snap within Distance that beats Line, the line snap, by
// being nearer; a tie keeps the line.
std::optional<int> NearerEqual(const std::vector<TRect>& Siblings, const TRect& Moving, TGuideAxis Axis, TBtnPos Handle,
                               int Distance, std::optional<int> Line)
{
    std::optional<int> Best = Line;
    for (const int Delta : EqualDeltas(Siblings, Moving, Axis, Handle))
        if (std::abs(Delta) <= Distance && (!Best || std::abs(Delta) < std::abs(*Best)))
            Best = Delta;
    return Best;
}

bool HasArea(const TRect& R)
{
    return R.Width() > 0 && R.Height() > 0;
}

// The parts of A that B does not cover: up to four bands, appended to Parts.
void Subtract(const TRect& A, const TRect& B, std::vector<TRect>& Parts)
{
    const TRect Common {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                        std::min(A.Bottom, B.Bottom)};
    if (!HasArea(Common)) {
        Parts.push_back(A);
        return;
    }
    const auto Keep = [&](const TRect& R) {
        if (HasArea(R))
            Parts.push_back(R);
    };
    Keep({A.Left, A.Top, A.Right, Common.Top});
    Keep({A.Left, Common.Bottom, A.Right, A.Bottom});
    Keep({A.Left, Common.Top, Common.Left, Common.Bottom});
    Keep({Common.Right, Common.Top, A.Right, Common.Bottom});
}

// The parts of the Areas that none of the Covers covers.
std::vector<TRect> Uncovered(const std::vector<TRect>& Areas, const std::vector<TRect>& Covers)
{
    std::vector<TRect> Parts;
    std::copy_if(Areas.begin(), Areas.end(), std::back_inserter(Parts), HasArea);
    for (const TRect& Cover : Covers) {
        std::vector<TRect> Rest;
        for (const TRect& Part : Parts)
            Subtract(Part, Cover, Rest);
        Parts = std::move(Rest);
    }
    return Parts;
}

} // namespace

TSnapLines::TSnapLines(const std::vector<TRect>& Siblings, const TRect& Container, bool EqualSpacing)
{
    if (EqualSpacing)
        Spaced = Siblings;
    for (const TGuideAxis Axis : {gaX, gaY}) {
        // Every line, ranked in the order the rules find them.
        std::vector<TLineGroup> Found;
        Found.reserve(Siblings.size() * AllLines.size() + EdgeLines.size());
        const auto Add = [&](const TRect& R, TLine Line) {
            const auto [From, To] = Along(R, Axis);
            Found.push_back({LineValue(R, Axis, Line), int(Found.size()), From, To});
        };
        for (const TRect& Sibling : Siblings)
            for (TLine Line : AllLines)
                Add(Sibling, Line);
        for (TLine Line : EdgeLines)
            Add(Container, Line);
        std::sort(Found.begin(), Found.end(), [](const TLineGroup& A, const TLineGroup& B) {
            return std::pair {A.Position, A.First} < std::pair {B.Position, B.First};
        });
        // The lines at one position become one group, ranked as the first
        // found there and spanning them all.
        std::vector<TLineGroup> Merged;
        for (const TLineGroup& Line : Found) {
            if (Merged.empty() || Merged.back().Position != Line.Position) {
                Merged.push_back(Line);
                continue;
            }
            Merged.back().From = std::min(Merged.back().From, Line.From);
            Merged.back().To = std::max(Merged.back().To, Line.To);
        }
        Axes[Axis] = std::move(Merged);
    }
}

TSnapResult TSnapLines::Snap(const TRect& Moving, int Distance, TBtnPos Handle) const
{
    TSnapResult Result;
    if (Distance < 0)
        return Result;
    const std::vector<TLine> XLines = MovingLines(Handle, gaX);
    const std::vector<TLine> YLines = MovingLines(Handle, gaY);
    const std::optional<int> DX = NearerEqual(Spaced, Moving, gaX, Handle, Distance, NearestSnap(Axes[gaX], Moving, XLines, gaX, Distance));
    const std::optional<int> DY = NearerEqual(Spaced, Moving, gaY, Handle, Distance, NearestSnap(Axes[gaY], Moving, YLines, gaY, Distance));
    Result.DX = DX.value_or(0);
    Result.DY = DY.value_or(0);
    Result.SnappedX = DX.has_value();
    Result.SnappedY = DY.has_value();
    const TRect Snapped = SnappedBounds(Moving, Result, Handle);
    if (DX)
        AddGuides(Axes[gaX], Snapped, XLines, gaX, Result.Guides);
    if (DY)
        AddGuides(Axes[gaY], Snapped, YLines, gaY, Result.Guides);
    // After the lines: a gap's guide may lie on a line's position.
    if (DX)
        AddEqualGuides(Spaced, Snapped, gaX, Handle, Result.Guides);
    if (DY)
        AddEqualGuides(Spaced, Snapped, gaY, Handle, Result.Guides);
    std::sort(Result.Guides.begin(), Result.Guides.end(), [](const TSnapGuide& A, const TSnapGuide& B) {
        return std::tuple {A.Axis, A.Position, A.From} < std::tuple {B.Axis, B.Position, B.From};
    });
    return Result;
}

TSnapResult SnapBounds(const TRect& Moving, const std::vector<TRect>& Siblings, const TRect& Container, int Distance,
                       TBtnPos Handle, bool EqualSpacing)
{
    return TSnapLines(Siblings, Container, EqualSpacing).Snap(Moving, Distance, Handle);
}

TRect SnappedBounds(const TRect& Moving, const TSnapResult& Snap, TBtnPos Handle)
{
    if (Handle == bpNone)
        return Moving.Offset(Snap.DX, Snap.DY);
    TRect Result = Moving;
    if (int* Edge = EdgeField(Result, gaX, HandleEdge(Handle, gaX)))
        *Edge += Snap.DX;
    if (int* Edge = EdgeField(Result, gaY, HandleEdge(Handle, gaY)))
        *Edge += Snap.DY;
    return Result;
}

TRect GuideRect(const TSnapGuide& Guide)
{
    const int Length = Guide.To - Guide.From;
    return Guide.Axis == gaX ? TRect::FromBounds(Guide.Position, Guide.From, 1, Length)
                             : TRect::FromBounds(Guide.From, Guide.Position, Length, 1);
}

std::vector<TRect> ChangedAreas(const std::vector<TRect>& Before, const std::vector<TRect>& After)
{
    std::vector<TRect> Result = Uncovered(Before, After);
    const std::vector<TRect> Added = Uncovered(After, Before);
    Result.insert(Result.end(), Added.begin(), Added.end());
    return Result;
}

} // namespace gripix
