/*
 * Implements the demonstration's small controls and the helpers that fit them to a designed
 * layout. Most setters only store a value and ask for a repaint; the paint handlers later draw
 * from the stored fields and the palette. Mouse and resize handlers turn Qt events into signals or
 * new child positions. Anchoring works from outside the controls: a watcher object, owned by the
 * parent widget, hears its resizes and moves the registered children.
 */
#include "widgets.h"

#include <gripix/platform/controls.h>

#include <QEvent>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <optional>

namespace gripix::demo {

namespace {

// Present sans fonts for designed ones that are missing, the narrower first:
// the layouts were designed for a narrow font. DejaVu Sans is always there.
constexpr const char* FallbackFamilies[] = {"Liberation Sans", "Nimbus Sans", "DejaVu Sans Condensed", "DejaVu Sans"};

// A click: the left button released over the control it was pressed on.
bool IsClick(const QWidget* Control, const QMouseEvent* Event)
{
    // Qt sends the release to the control that took the press, even with the mouse elsewhere, so
    // only the position tells whether it ended inside.
    return Event->button() == Qt::LeftButton && Control->rect().contains(Event->position().toPoint());
}

// Anchors: the parent's size and the control's bounds when they were set.
struct TAnchoring {
    // Becomes null when the control is deleted, which lets the watcher skip the entry.
    QPointer<QWidget> Control;
    TAnchors Anchors;
    QSize DesignParent;
    QRect DesignBounds;
};

// One axis: start and length of the control for a parent of the given length.
std::pair<int, int> AnchoredSpan(bool Near, bool Far, int DesignStart, int DesignLength, int DesignParent, int Parent)
{
    // Example: parent 200, start 150, length 40 gives a far gap of 10. In a parent of 300, both
    // anchors give start 150 and length 140, the far one alone start 250, and none start 200.
    const int FarGap = DesignParent - DesignStart - DesignLength;
    if (Near && Far)
        return {DesignStart, Parent - DesignStart - FarGap};
    if (Far)
        return {Parent - FarGap - DesignLength, DesignLength};
    if (Near)
        return {DesignStart, DesignLength};
    return {Parent / 2 - (DesignParent / 2 - DesignStart), DesignLength};
}

// One watcher serves all anchored children of a parent. Being a child of that parent, it is
// deleted with it.
class TAnchorWatcher : public QObject {
public:
    static constexpr char Name[] = "gripixDemoAnchors";

    explicit TAnchorWatcher(QWidget* Parent)
        : QObject(Parent)
    {
        setObjectName(QLatin1String(Name));
        Parent->installEventFilter(this);
    }

    void Add(QWidget* Control, TAnchors Anchors)
    {
        // Anchoring a control again replaces its old entry, and entries of deleted controls are
        // dropped on the way.
        Anchorings.removeIf([Control](const TAnchoring& A) { return !A.Control || A.Control == Control; });
        // The sizes of this moment become the design, so the control and its parent must have
        // their designed geometry before this call.
        Anchorings.append({Control, Anchors, static_cast<QWidget*>(parent())->size(), Control->geometry()});
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // The parent already has its new size when the resize event arrives.
        if (Watched == parent() && Event->type() == QEvent::Resize)
            Place(static_cast<QWidget*>(Watched)->size());
        // The event is only observed; returning true would keep it from the parent.
        return false;
    }

private:
    void Place(QSize Parent)
    {
        // Bounds are computed from the design values, not the current ones, so rounding does not
        // add up over many resizes. A control moved by other code returns to its anchored place at
        // the next resize.
        for (const TAnchoring& A : Anchorings) {
            if (!A.Control)
                continue;
            const auto [X, W] = AnchoredSpan(A.Anchors.Contains(akLeft), A.Anchors.Contains(akRight), A.DesignBounds.x(),
                                             A.DesignBounds.width(), A.DesignParent.width(), Parent.width());
            const auto [Y, H] = AnchoredSpan(A.Anchors.Contains(akTop), A.Anchors.Contains(akBottom), A.DesignBounds.y(),
                                             A.DesignBounds.height(), A.DesignParent.height(), Parent.height());
            A.Control->setGeometry(X, Y, W, H);
        }
    }

    QList<TAnchoring> Anchorings;
};

} // namespace

QFont DesignFont(const QString& Family, int Height)
{
    QString Present = Family;
    // Each round tests the candidate of the round before, so the last fallback is taken without a
    // test.
    for (const char* Fallback : FallbackFamilies) {
        if (QFontDatabase::hasFamily(Present))
            break;
        Present = QLatin1String(Fallback);
    }
    QFont Font(Present);
    // Qt wants a positive pixel size, while designed heights are negative: -11 becomes 11 pixels.
    Font.setPixelSize(std::abs(Height));
    return Font;
}

void FitCaptionToWidth(QWidget* Control)
{
    constexpr int NarrowestStretch = 80;
    QFont Font = Control->font();
    // The size hint is measured again after each step of 2 percent. The loop stops at 80 even if
    // the caption is still too wide, and a caption that fits at once leaves the font untouched.
    for (int Stretch = 100; Control->sizeHint().width() > Control->width() && Stretch > NarrowestStretch;) {
        Stretch -= 2;
        Font.setStretch(Stretch);
        Control->setFont(Font);
    }
}

void SetAnchors(QWidget* Control, TAnchors Anchors)
{
    // Only direct children are searched; otherwise the watcher of a nested container could be
    // taken for this parent's own.
    QWidget* Parent = Control->parentWidget();
    // The watcher has no meta-object of its own: it is found by name.
    auto* Watcher = static_cast<TAnchorWatcher*>(Parent->findChild<QObject*>(QLatin1String(TAnchorWatcher::Name), Qt::FindDirectChildrenOnly));
    if (!Watcher)
        Watcher = new TAnchorWatcher(Parent);
    Watcher->Add(Control, Anchors);
}

// TPanel

TPanel::TPanel(QWidget* Parent)
    : QFrame(Parent)
{
    // A panel paints its own background: what its parent draws (a grid) stays behind it.
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString& Value)
{
    FCaption = Value;
    update();
}

void TPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    if (FBevelOuter != bvNone) {
        // Light falls from the top left: a raised panel has its light edges there, and a lowered
        // one swaps the two colours.
        const bool Raised = FBevelOuter == bvRaised;
        const QColor TopLeft = palette().color(Raised ? QPalette::Light : QPalette::Dark);
        const QColor BottomRight = palette().color(Raised ? QPalette::Dark : QPalette::Light);
        // The last pixel column is at width - 1, so the lines are pulled in by one to stay
        // visible.
        const QRect R = rect().adjusted(0, 0, -1, -1);
        Painter.setPen(TopLeft);
        Painter.drawLine(R.topLeft(), R.topRight());
        Painter.drawLine(R.topLeft(), R.bottomLeft());
        // Drawn second, so the shared corners at bottom left and top right take this colour.
        Painter.setPen(BottomRight);
        Painter.drawLine(R.bottomLeft(), R.bottomRight());
        Painter.drawLine(R.topRight(), R.bottomRight());
    }
    if (!FCaption.isEmpty()) {
        Painter.setPen(palette().color(QPalette::WindowText));
        Painter.drawText(rect(), Qt::AlignCenter, FCaption);
    }
}

void TPanel::mouseReleaseEvent(QMouseEvent* Event)
{
    if (IsClick(this, Event))
        emit Click();
}

void TPanel::enterEvent(QEnterEvent*)
{
    emit MouseEnter();
}

void TPanel::leaveEvent(QEvent*)
{
    emit MouseLeave();
}

void TPanel::resizeEvent(QResizeEvent* Event)
{
    QFrame::resizeEvent(Event);
    emit Resized();
}

// TStatusBar

TStatusBar::TStatusBar(QWidget* Parent)
    : QFrame(Parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void TStatusBar::SetSimpleText(const QString& Value)
{
    FSimpleText = Value;
    update();
}

void TStatusBar::paintEvent(QPaintEvent* Event)
{
    // The frame goes first, so that the text lies on top of it.
    QFrame::paintEvent(Event);
    QPainter Painter(this);
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawText(contentsRect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, FSimpleText);
}

// TRadioGroup

TRadioGroup::TRadioGroup(QWidget* Parent)
    : QGroupBox(Parent) {}

void TRadioGroup::SetItems(const QStringList& Items)
{
    // The old buttons are deleted at once, so pointers taken earlier from Buttons() must not be
    // used after this call. The choice is lost with them.
    qDeleteAll(FButtons);
    FButtons.clear();
    for (const QString& Item : Items) {
        auto* Button = new QRadioButton(Item, this);
        platform::MarkInnerPart(Button);
        // A child added to a parent that is already visible stays hidden until it is shown.
        Button->show();
        FButtons.append(Button);
    }
    PlaceButtons();
}

int TRadioGroup::ItemIndex() const
{
    for (qsizetype Index = 0; Index < FButtons.size(); ++Index)
        if (FButtons[Index]->isChecked())
            return int(Index);
    return -1;
}

void TRadioGroup::resizeEvent(QResizeEvent* Event)
{
    QGroupBox::resizeEvent(Event);
    PlaceButtons();
}

void TRadioGroup::PlaceButtons()
{
    if (FButtons.isEmpty())
        return;
    const QRect Area = contentsRect().adjusted(6, 0, -6, 0);
    const int Count = int(FButtons.size());
    for (int Index = 0; Index < Count; ++Index) {
        // Both edges are computed from the whole height, so the rows meet without gaps and the
        // remainder is used up: height 100 with 3 items gives rows of 33, 33 and 34.
        const int Top = Area.top() + Area.height() * Index / Count;
        const int Bottom = Area.top() + Area.height() * (Index + 1) / Count;
        FButtons[Index]->setGeometry(Area.left(), Top, Area.width(), Bottom - Top);
    }
}

// TImage

TImage::TImage(QWidget* Parent)
    : QWidget(Parent)
{
    platform::MarkGraphicControl(this);
}

void TImage::SetCenter(bool Value)
{
    FCenter = Value;
    update();
}

void TImage::SetStretch(bool Value)
{
    FStretch = Value;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!FPicture.HasGraphic())
        return;
    QPainter Painter(this);
    const QImage& Image = FPicture.Image();
    if (FStretch) {
        Painter.drawImage(rect(), Image);
        return;
    }
    // An image larger than the control gets a negative origin, so both sides are cut alike: 140
    // wide in a control of 100 starts at -20.
    const QPoint Origin = FCenter ? QPoint((width() - Image.width()) / 2, (height() - Image.height()) / 2) : QPoint();
    Painter.drawImage(Origin, Image);
}

// TArrowLabel

TArrowLabel::TArrowLabel(QWidget* Parent)
    : QLabel(Parent) {}

std::optional<TArrowLabel::TGlyph> TArrowLabel::GlyphOf(const QString& Caption)
{
    static const struct {
        QChar Char;
        TGlyph Glyph;
    } Glyphs[] = {{u'p', {true, true}}, {u'q', {true, false}}, {u'r', {false, true}}, {u's', {false, false}}};
    // The whole caption must be that one character; a longer text that merely begins with it does
    // not match.
    for (const auto& Entry : Glyphs)
        if (Caption == Entry.Char)
            return Entry.Glyph;
    return std::nullopt;
}

// The base class is not called, since it would draw the caption's letter as text.
void TArrowLabel::paintEvent(QPaintEvent*)
{
    const std::optional<TGlyph> Glyph = GlyphOf(text());
    if (!Glyph)
        return;
    // The triangle sits in the middle of the designed 11 x 12 cell, base 9 wide.
    const int Left = (width() - 9) / 2;
    const int Top = (height() - 5) / 2;
    // In a cell of 11 x 12, Left is 1 and Top is 3, so the upward arrow has its base from (1, 7)
    // to (9, 7) and its apex at (5, 3). The downward one swaps the two heights.
    const int Base = Glyph->Up ? Top + 4 : Top;
    const int Apex = Glyph->Up ? Top : Top + 4;
    const QPoint Triangle[] = {{Left, Base}, {Left + 8, Base}, {Left + 4, Apex}};
    QPainter Painter(this);
    const QColor Ink = palette().color(QPalette::WindowText);
    Painter.setPen(Ink);
    // A new painter has no brush, so without this the triangle is only an outline.
    if (Glyph->Filled)
        Painter.setBrush(Ink);
    Painter.drawPolygon(Triangle, 3);
}

void TArrowLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    if (IsClick(this, Event))
        emit Click();
}

void TArrowLabel::enterEvent(QEnterEvent*)
{
    emit MouseEnter();
}

void TArrowLabel::leaveEvent(QEvent*)
{
    emit MouseLeave();
}

} // namespace gripix::demo
