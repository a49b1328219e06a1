// Distance labels during a drag: the gaps from the moving selection's
// bounding box to its nearest neighbours, measured and drawn.
#include <gripix/distancelabels_p.h>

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

// The nearest edge found on one side, and the span across the gap where
// the two face each other.
struct TFacing {
    int Edge;
    int From;
    int To;
};

} // namespace

std::vector<TDistance> BoxDistances(const TRect& Box, const std::vector<TRect>& Siblings, const TRect& Container)
{
    // The container's edges to start with; one pass, as a drag step runs it
    // over every sibling.
    TFacing Left {Container.Left, Box.Top, Box.Bottom};
    TFacing Top {Container.Top, Box.Left, Box.Right};
    TFacing Right {Container.Right, Box.Top, Box.Bottom};
    TFacing Bottom {Container.Bottom, Box.Left, Box.Right};
    for (const TRect& S : Siblings) {
        const int FirstY = std::max(Box.Top, S.Top);
        const int LastY = std::min(Box.Bottom, S.Bottom);
        if (FirstY < LastY) {
            if (S.Right <= Box.Left && S.Right > Left.Edge)
                Left = {S.Right, FirstY, LastY};
            else if (S.Left >= Box.Right && S.Left < Right.Edge)
                Right = {S.Left, FirstY, LastY};
            continue;
        }
        const int FirstX = std::max(Box.Left, S.Left);
        const int LastX = std::min(Box.Right, S.Right);
        if (FirstX >= LastX)
            continue;
        if (S.Bottom <= Box.Top && S.Bottom > Top.Edge)
            Top = {S.Bottom, FirstX, LastX};
        else if (S.Top >= Box.Bottom && S.Top < Bottom.Edge)
            Bottom = {S.Top, FirstX, LastX};
    }
    std::vector<TDistance> Result;
    const auto Add = [&](TBtnPos Side, const TFacing& F, int Value, bool Horizontal) {
        if (Value <= 0)
            return;
        const int Across = F.From + (F.To - F.From) / 2;
        const int Low = Side == bpLeft || Side == bpTop ? F.Edge : F.Edge - Value;
        const TRect Line = Horizontal ? TRect {Low, Across, Low + Value, Across + 1} : TRect {Across, Low, Across + 1, Low + Value};
        Result.push_back({Side, Value, Line});
    };
    Add(bpLeft, Left, Box.Left - Left.Edge, true);
    Add(bpTop, Top, Box.Top - Top.Edge, false);
    Add(bpRight, Right, Right.Edge - Box.Right, true);
    Add(bpBottom, Bottom, Bottom.Edge - Box.Bottom, false);
    return Result;
}

TDistanceLabels::TDistanceLabels(TDistanceHost& Host)
    : Host(Host) {}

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
    if (RenderedFont != Font)
        RenderDigits();
    Step();
}

void TDistanceLabels::Step()
{
    if (!Enabled || !Holder)
        return;
    const std::optional<TRect> Box = Host.MovingBox(Holder);
    if (!Box)
        return;
    std::vector<TLabel> Shown;
    for (const TDistance& D : BoxDistances(*Box, Siblings, Container)) {
        const TRect Line = D.Line.Offset(ToParent.x(), ToParent.y());
        const QString Text = QString::number(D.Value);
        int W = 2 * LabelPadding;
        for (const QChar Digit : Text)
            W += Digits[Digit.digitValue()].Width();
        const int H = Digits[0].Height();
        const int X = Line.Left + Line.Width() / 2 - W / 2;
        const int Y = Line.Top + Line.Height() / 2 - H / 2;
        Shown.push_back({TRect::FromBounds(X, Y, W, H), Text});
    }
    Show(std::move(Shown));
}

void TDistanceLabels::Show(std::vector<TLabel> Shown)
{
    if (Shown == Labels)
        return;
    // Labels only, no lines across the gaps: a repaint behind a long line
    // repaints every control it crosses, at every step. A label in place
    // may have new text.
    for (const std::vector<TLabel>* Side : {&Labels, &Shown})
        for (const TLabel& L : *Side)
            Host.InvalidateGuides(L.Box);
    Labels = std::move(Shown);
}

void TDistanceLabels::RenderDigits()
{
    const QFontMetrics Metrics(Font);
    for (int D = 0; D < int(Digits.size()); ++D) {
        const QString Digit = QString::number(D);
        const TRect Area = TRect::FromBounds(0, 0, Metrics.horizontalAdvance(Digit), Metrics.height());
        TBitmap Bitmap;
        Bitmap.SetSize(Area.Width(), Area.Height());
        TCanvas& Canvas = Bitmap.Canvas();
        Canvas.Brush().SetColor(DistanceColor);
        Canvas.FillRect(Area);
        Canvas.Pen().SetColor(DistanceTextColor);
        Canvas.TextRect(Area, Digit, Font);
        Digits[D].SetImage(Bitmap.Image());
    }
    RenderedFont = Font;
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
    Canvas.Brush().SetColor(DistanceColor);
    for (const TLabel& L : Labels) {
        Canvas.FillRect(L.Box);
        int X = L.Box.Left + LabelPadding;
        for (const QChar Digit : L.Text) {
            const TPicture& Picture = Digits[Digit.digitValue()];
            Canvas.Draw(X, L.Box.Top, Picture);
            X += Picture.Width();
        }
    }
    Canvas.Brush().Assign(SavedBrush);
}

} // namespace gripix
