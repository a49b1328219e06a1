#include <gripix/targetobj.h>

#include <gripix/gripix.h>
#include <gripix/screengeometry.h>
#include <gripix/sizebtn.h>
#include <gripix/platform/controls.h>

namespace gripix {

using namespace platform;

namespace {

// Where a handle sits on a W x H rectangle: on the first pixel, the middle
// or the last pixel of each axis.
enum TAnchor : uint8_t { First, Middle, Last };
struct TButtonPlace {
    TAnchor X;
    TAnchor Y;
};
constexpr std::array<TButtonPlace, bpBottomLeft + 1> ButtonPlaces {{
    {First, First},   // bpNone, never placed
    {First, Middle},  // bpLeft
    {Middle, First},  // bpTop
    {Last, Middle},   // bpRight
    {Middle, Last},   // bpBottom
    {First, First},   // bpTopLeft
    {Last, First},    // bpTopRight
    {Last, Last},     // bpBottomRight
    {First, Last},    // bpBottomLeft
}};

constexpr int AnchorOffset(TAnchor Anchor, int Size)
{
    switch (Anchor) {
    case First: return 0;
    case Middle: return Size / 2;
    case Last: return Size - 1;
    }
    return 0;
}

// The handles that follow the frame with tzfRButtons: an edge handle takes
// the handles of its edge along, a corner handle those of both its edges.
constexpr std::array<TBtnPosSet, bpBottomLeft + 1> RelatedButtons {{
    {},
    {bpLeft, bpTopLeft, bpBottomLeft},
    {bpTop, bpTopLeft, bpTopRight},
    {bpRight, bpTopRight, bpBottomRight},
    {bpBottom, bpBottomRight, bpBottomLeft},
    {bpLeft, bpTop, bpTopLeft, bpTopRight, bpBottomLeft},
    {bpTop, bpRight, bpTopLeft, bpTopRight, bpBottomRight},
    {bpRight, bpBottom, bpTopRight, bpBottomRight, bpBottomLeft},
    {bpLeft, bpBottom, bpTopLeft, bpBottomRight, bpBottomLeft},
}};

TBtnPos PosAt(int Ordinal) { return TBtnPos(Ordinal); }

} // namespace

TTargetObj::TTargetObj(TGripix* AController, QWidget* ATarget)
    : Controller(AController)
    , Target(ATarget)
{
    for (int P = bpLeft; P <= bpBottomLeft; ++P)
        Buttons[P] = new TSizeBtn(this, PosAt(P));
}

TTargetObj::~TTargetObj()
{
    QObject::disconnect(DestroyWatch);
    for (int P = bpLeft; P <= bpBottomLeft; ++P)
        delete Buttons[P];
}

void TTargetObj::ShowButtonsByCount()
{
    for (int P = bpLeft; P <= bpBottomLeft; ++P) {
        if (P > Controller->BtnNum())
            Buttons[P]->hide();
        else
            Buttons[P]->ShowOnTop();
    }
}

void TTargetObj::PlaceButton(TBtnPos Pos, TPoint Origin, int W, int H)
{
    const int h = Controller->BtnSize() / 2;
    TSizeBtn* Btn = Buttons[Pos];
    Btn->SetBtnLeft(Origin.x() - h + AnchorOffset(ButtonPlaces[Pos].X, W));
    Btn->SetBtnTop(Origin.y() - h + AnchorOffset(ButtonPlaces[Pos].Y, H));
}

void TTargetObj::PlaceButtons()
{
    QWidget* Form = Controller->ParentForm();
    if (!Form)
        return;
    const TPoint Origin = ScreenToClient(Form, ControlScreenRect(Target).TopLeft());
    for (int P = bpLeft; P <= Controller->BtnNum(); ++P) {
        TSizeBtn* Btn = Buttons[P];
        Btn->EmbedInto(Form);
        PlaceButton(PosAt(P), Origin, Width(Target), Height(Target));
        if (!Visible(Btn))
            Btn->ShowOnTop();
        platform::Update(Btn);
    }
}

void TTargetObj::BeginDrag()
{
    CurRect = BoundsRect(Target);
    Dragging = true;
    platform::Update(Controller->Parent());
    StartRect = CurRect;
}

void TTargetObj::DragMove(int dx, int dy)
{
    if (Tag(Target) == Controller->Tags.BlockAll)
        return;
    CurRect = StartRect.Offset(dx, dy);
}

void TTargetObj::DragSize(int dx, int dy, TBtnPos Pos)
{
    if (Tag(Target) == Controller->Tags.BlockAll)
        return;
    CurRect = StartRect;
    if (Pos == bpNone)
        return;
    // Left or right edge, and top or bottom edge, that the handle moves.
    const TButtonPlace Place = ButtonPlaces[Pos];
    if (Place.X == First)
        CurRect.Left += dx;
    else if (Place.X == Last)
        CurRect.Right += dx;
    if (Place.Y == First)
        CurRect.Top += dy;
    else if (Place.Y == Last)
        CurRect.Bottom += dy;
}

void TTargetObj::EndDrag()
{
    for (int P = bpLeft; P <= Controller->BtnNum(); ++P)
        Buttons[P]->ReleaseButton();
    if (!Controller->ApplySizes()) {
        // The control did not follow the drag: keep the dragged size and
        // offset on the control's present place.
        const int W = CurRect.Width();
        const int H = CurRect.Height();
        CurRect.Left = Left(Target) + (CurRect.Left - StartRect.Left);
        CurRect.Top = Top(Target) + (CurRect.Top - StartRect.Top);
        CurRect.Right = CurRect.Left + W;
        CurRect.Bottom = CurRect.Top + H;
    }
    const int NewHeight = Controller->ClampToConstraints(CurRect.Height(), true);
    const int NewWidth = Controller->ClampToConstraints(CurRect.Width(), false);
    SetBounds(Target, CurRect.Left, CurRect.Top, NewWidth, NewHeight);
    Dragging = false;
    PlaceButtons();
    Invalidate(Target);
    // The last move panel goes with the next paint.
    Invalidate(Controller->Parent());
}

void TTargetObj::PlaceButtonsOnFrame(TPoint A, TPoint B, TReSizeFrameType Kind)
{
    const TBtnPosSet InUse = Controller->BtnCount() == gripix4btns ? TBtnPosSet {bpLeft, bpTop, bpRight, bpBottom} : AllBtnPositions;
    const TBtnPos Dragged = Controller->DragBtnPos();
    TBtnPosSet Following;
    switch (Kind) {
    case tszfButtons:
        Following = InUse;
        break;
    case tzfRButtons:
        Following = Dragged == bpNone ? InUse : RelatedButtons[Dragged];
        break;
    case tszfRButton:
        if (Dragged != bpNone)
            Following = {Dragged};
        else if (Controller->ResizeIgnoreMethod() == tszhMove)
            Following = InUse;
        else
            return;
        break;
    case tszfNone:
        return;
    }
    const int W = B.x() - A.x();
    const int H = B.y() - A.y();
    for (int P = bpLeft; P <= bpBottomLeft; ++P) {
        const TBtnPos Pos = PosAt(P);
        if (!InUse.Contains(Pos))
            continue;
        TSizeBtn* Btn = Buttons[P];
        if (Following.Contains(Pos)) {
            if (!Visible(Btn))
                Btn->ShowOnTop();
        } else if (Controller->ResizeIgnoreMethod() == tszhHide) {
            Btn->hide();
        } else {
            continue;
        }
        PlaceButton(Pos, A, W, H);
        platform::Update(Btn);
    }
    platform::Update(Controller->Parent());
}

} // namespace gripix
