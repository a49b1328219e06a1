/*
 * Ties one controller to the sample controls on Panel1 and to the widgets that configure it. The
 * constructor builds the components first, because FormCreate needs the panel, the popup menu, the
 * undo stack and the status bar; FormCreate then makes the controller, connects it, registers the
 * controls and enables it. Settings handlers pass the sender's value on to the controller, and the
 * controller's events and signals lead back to the status bar and the report, mainly through
 * ShowTargetBounds. FormDestroy cuts the signal connections before the window goes.
 */
#include "mainform.h"

#include "imageselect.h"

#include <gripix/platform/controls.h>
#include <gripix/platform/input.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace gripix::demo {

using namespace platform;

namespace {

// "  Label1 -  left:195  top:12, width:187  height:53"
constexpr char ReportFormat[] = "  %s -  left:%d  top:%d, width:%d  height:%d";

QString BoundsReport(const QWidget* Control, qint64 L, qint64 T, qint64 W, qint64 H)
{
    // The sums of a drag report are 64-bit; printf reads them with the long long length.
    const QByteArray Format = QByteArray(ReportFormat).replace("%d", "%lld");
    return QString::asprintf(Format.constData(), qUtf8Printable(Control->objectName()), static_cast<long long>(L),
                             static_cast<long long>(T), static_cast<long long>(W), static_cast<long long>(H));
}

// Like ItemIndex and Value below, this casts without a check, so a handler using it must be called
// with exactly that kind of widget as Sender.
bool Checked(QObject* Sender)
{
    return static_cast<QCheckBox*>(Sender)->isChecked();
}

int ItemIndex(QObject* Sender)
{
    return static_cast<QComboBox*>(Sender)->currentIndex();
}

int Value(QObject* Sender)
{
    return static_cast<QSpinBox*>(Sender)->value();
}

// The colour rows: which value each button edits, through its setter.
struct TColorRow {
    // A pointer to member keeps the table free of any form instance; RowOf applies it to the form
    // at hand.
    QPushButton* TMainForm::*Button;
    TColor (*Get)(TGripix& C);
    void (*Set)(TGripix& C, TColor Value);
};

// clang-format off
const TColorRow ColorRows[] = {
    {&TMainForm::BitBtn1, [](TGripix& C) { return C.BtnColor(); }, [](TGripix& C, TColor V) { C.SetBtnColor(V); }},
    {&TMainForm::BitBtn2, [](TGripix& C) { return C.BtnFrameColor(); }, [](TGripix& C, TColor V) { C.SetBtnFrameColor(V); }},
    {&TMainForm::BitBtn13, [](TGripix& C) { return C.HoverBtnColor(); }, [](TGripix& C, TColor V) { C.SetHoverBtnColor(V); }},
    {&TMainForm::BitBtn12, [](TGripix& C) { return C.HoverBtnFrameColor(); }, [](TGripix& C, TColor V) { C.SetHoverBtnFrameColor(V); }},
    {&TMainForm::BitBtn3, [](TGripix& C) { return C.DisabledBtnColor(); }, [](TGripix& C, TColor V) { C.SetDisabledBtnColor(V); }},
    {&TMainForm::BitBtn4, [](TGripix& C) { return C.DisabledBtnFrameColor(); }, [](TGripix& C, TColor V) { C.SetDisabledBtnFrameColor(V); }},
    {&TMainForm::BitBtn7, [](TGripix& C) { return C.GridColor(); }, [](TGripix& C, TColor V) { C.SetGridColor(V); }},
    {&TMainForm::BitBtn8, [](TGripix& C) { return C.GridColorContrast(); }, [](TGripix& C, TColor V) { C.SetGridColorContrast(V); }},
    {&TMainForm::BitBtn9, [](TGripix& C) { return C.MovePanelCanvas()->Pen().Color(); },
     [](TGripix& C, TColor V) { C.MovePanelCanvas()->Pen().SetColor(V); }},
    {&TMainForm::BitBtn10, [](TGripix& C) { return C.MovePanelCanvas()->Brush().Color(); },
     [](TGripix& C, TColor V) { C.MovePanelCanvas()->Brush().SetColor(V); }},
};
// clang-format on

struct TImageRow {
    QPushButton* TMainForm::*Button;
    // The accessor returns the controller's own picture object, which the image dialog changes in
    // place, so a row needs no setter.
    TPicture* (TGripix::*Picture)();
};

// clang-format off
const TImageRow ImageRows[] = {
    {&TMainForm::BitBtn5, &TGripix::BtnImage},
    {&TMainForm::BitBtn11, &TGripix::HoverBtnImage},
    {&TMainForm::BitBtn6, &TGripix::DisabledBtnImage},
};
// clang-format on

template <typename TRow, size_t N>
const TRow& RowOf(const TRow (&Rows)[N], const TMainForm& Form, const QObject* Sender)
{
    // Sender must be a button of the table, since the result is dereferenced without a test for
    // the end. A button newly connected to a shared handler therefore needs a row as well.
    return *std::find_if(std::begin(Rows), std::end(Rows), [&](const TRow& Row) { return Form.*Row.Button == Sender; });
}

} // namespace

void RegisterChildren(QWidget* Parent, TGripix* Ctrl)
{
    for (QWidget* Child : Controls(Parent)) {
        if (Tag(Child) != 1)
            Ctrl->RegisterControl(Child);
        // The descent does not depend on the tag, so a container tagged 1 still has its children
        // registered.
        if (IsWinControl(Child))
            RegisterChildren(Child, Ctrl);
    }
}

// Tags are not looked at here, so the call is also made for controls that RegisterChildren passed
// over.
void UnRegisterChildren(QWidget* Parent, TGripix* Ctrl)
{
    for (QWidget* Child : Controls(Parent)) {
        Ctrl->UnRegisterControl(Child);
        if (IsWinControl(Child))
            UnRegisterChildren(Child, Ctrl);
    }
}

// MainForm must be set before this is called. Returning AColor on a cancel lets the caller apply
// the result without asking whether the user confirmed.
TColor SelectColor(TColor AColor)
{
    MainForm->ColorDialog1->SetColor(AColor);
    return MainForm->ColorDialog1->Execute() ? MainForm->ColorDialog1->Color() : AColor;
}

TMainForm::TMainForm(QWidget* Parent)
    : TForm(Parent)
{
    CreateComponents();
    FormCreate(this);
}

TMainForm::~TMainForm()
{
    FormDestroy(this);
}

// Window events

void TMainForm::FormCreate(QObject*)
{
    GripixCtrl = new TGripix(Panel1);
    GripixCtrl->SetHoverBtnColor(clYellow);
    GripixCtrl->SetHoverBtnFrameColor(clNavy);
    GripixCtrl->SetSelectionKey(VK_CONTROL);
    GripixCtrl->MovePanelCanvas()->Brush().SetStyle(bsClear);
    GripixCtrl->OnTargetChange = [this](QObject* Sender) { GripixCtrlTargetChange(Sender); };
    GripixCtrl->OnDuringSizeMove = [this](QObject* Sender, int dx, int dy, TSCState State) { GripixCtrlDuringSizeMove(Sender, dx, dy, State); };
    GripixCtrl->OnEndSizeMove = [this](QObject* Sender, TSCState State) { GripixCtrlEndSizeMove(Sender, State); };
    GripixCtrl->SetGridSize(DefaultGridSize);
    GripixCtrl->SetPopupMenu(sizePops);
    GripixCtrl->SetUndoStack(UndoStack);
    GripixCtrl->SetCancelDragKey(VK_ESCAPE);
    GripixCtrl->OnMouseDown = [this](QObject* Sender, QWidget* Target, TPoint TargetPt, bool& handled) {
        GripixCtrlMouseDown(Sender, Target, TargetPt, handled);
    };
    GripixCtrl->OnSetCursor = [this](QObject* Sender, QWidget* Target, TPoint TargetPt, bool& handled) {
        GripixCtrlSetCursor(Sender, Target, TargetPt, handled);
    };
    GripixCtrl->OnKeyDown = [this](QObject* Sender, uint16_t& Key, TShiftState Shift) { GripixCtrlKeyDown(Sender, Key, Shift); };
    // The three events above report only the mouse's changes; arranging, a
    // called-off drag and a loaded layout tell through the signals, undo and
    // redo through the stack.
    connect(UndoStack, &QUndoStack::indexChanged, this, &TMainForm::ShowTargetBounds);
    connect(GripixCtrl, &TGripix::targetsChanged, this, &TMainForm::ShowTargetBounds);
    connect(GripixCtrl, &TGripix::controlGeometryChanged, this, &TMainForm::ShowTargetBounds);
    connect(GripixCtrl, &TGripix::sizeMoveFinished, this, &TMainForm::ShowTargetBounds);
    RegisterChildren(Panel1, GripixCtrl);
    GripixCtrl->SetEnabled(true);
    // The status text has not changed, but the report also carries the enabled state, so it is
    // written directly instead of through SetStatus.
    Report.Write(StatusBar1->SimpleText(), GripixCtrl->Enabled());
}

void TMainForm::FormDestroy(QObject*)
{
    // The children outlive this window's own part, so they may not call it.
    GripixCtrl->disconnect(this);
    UndoStack->disconnect(this);
    // The callbacks set in FormCreate still point at this window, so this has to run from the
    // destructor's body, while the members exist.
    GripixCtrl->SetEnabled(false);
}

// Sender is the widget whose descendants become the new set. A double click passes the window
// itself, so the set then reaches beyond Panel1 to the whole window, except for controls tagged 1.
void TMainForm::FormClick(QObject* Sender)
{
    GripixCtrl->UnRegisterAll();
    RegisterChildren(static_cast<QWidget*>(Sender), GripixCtrl);
}

void TMainForm::FormResize(QObject*)
{
    GripixCtrl->Update();
    // Aligned controls follow the window.
    ShowTargetBounds();
}

void TMainForm::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // Only a double click on the window itself, not one that a child passed on.
    if (!childAt(Event->position().toPoint()))
        FormClick(this);
}

void TMainForm::resizeEvent(QResizeEvent* Event)
{
    // The base class goes first, so that whatever it does on a resize is done before the bounds
    // are read.
    TForm::resizeEvent(Event);
    FormResize(this);
}

// Menus, the settings strip, the embedded form

void TMainForm::Exit1Click(QObject*)
{
    close();
}

// Only the check box is flipped here; switching the controller and ticking the menu item belong to
// cbSizeMoveClick, which keeps the two in step.
void TMainForm::EnableGripix1Click(QObject*)
{
    cbSizeMove->setChecked(!cbSizeMove->isChecked());
}

void TMainForm::SaveLayout1Click(QObject*)
{
    QString FileName = ChooseLayoutFile(lfSave, LayoutFileName);
    if (FileName.isEmpty())
        return;
    // "plan" becomes "plan.json", while "plan.txt" keeps its name.
    if (QFileInfo(FileName).suffix().isEmpty())
        FileName += QStringLiteral(".json");
    QString Error;
    // The name is remembered only after a successful save, so a failed one does not change where
    // the next dialog starts.
    if (GripixCtrl->SaveLayout(FileName, &Error))
        LayoutFileName = FileName;
    else
        ShowWarning(Error);
}

void TMainForm::LoadLayout1Click(QObject*)
{
    const QString FileName = ChooseLayoutFile(lfOpen, LayoutFileName);
    if (FileName.isEmpty())
        return;
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        ShowWarning(tr("Cannot open %1: %2").arg(FileName, File.errorString()));
        return;
    }
    // An empty file gets its own message before the controller tries to read a layout from it.
    if (File.size() == 0) {
        ShowWarning(tr("Cannot load %1: the file is empty").arg(FileName));
        return;
    }
    QString Error;
    if (GripixCtrl->RestoreLayout(&File, &Error))
        LayoutFileName = FileName;
    // Also after a restore: it names what was skipped.
    if (!Error.isEmpty())
        ShowWarning(Error);
}

void TMainForm::cbSizeMoveClick(QObject*)
{
    GripixCtrl->SetEnabled(cbSizeMove->isChecked());
    EnableGripix1->setChecked(cbSizeMove->isChecked());
    SetActiveControl(nullptr);
    Invalidate(this);
    Report.Write(StatusBar1->SimpleText(), GripixCtrl->Enabled());
}

// Panel1 is the new form's parent. Only the form itself is registered, and each click adds another
// one.
void TMainForm::Button5Click(QObject*)
{
    auto* Form = new TForm(Panel1);
    Form->show();
    GripixCtrl->RegisterControl(Form);
}

// In Qt isVisible is also false while a parent is hidden, so the toggle relies on the window being
// shown. The caption and the arrow are set after the switch because both follow the new state.
void TMainForm::Panel3Click(QObject*)
{
    sets->setVisible(!sets->isVisible());
    Panel3->SetCaption(sets->isVisible() ? HideCaption : ShowCaption);
    PlaceArrow();
    GripixCtrl->Update();
}

void TMainForm::Panel3Resize(QObject*)
{
    PlaceArrow();
}

// The letter tells two things: p and q are used under the mouse, r and s otherwise, and the first
// of each pair means that the strip is visible.
void TMainForm::Label26MouseEnter(QObject*)
{
    Label26->setText(sets->isVisible() ? QStringLiteral("p") : QStringLiteral("q"));
    PlaceArrow();
}

void TMainForm::Label26MouseLeave(QObject*)
{
    Label26->setText(sets->isVisible() ? QStringLiteral("r") : QStringLiteral("s"));
    PlaceArrow();
}

// Puts the arrow 3 pixels right of a centred caption. On a panel 400 wide with a caption 80 wide,
// its left edge is 200 + 40 + 3 = 243. The caption is chosen by visibility, so it has to match the
// choice in Panel3Click.
void TMainForm::PlaceArrow()
{
    const QString& Caption = sets->isVisible() ? HideCaption : ShowCaption;
    const int W = QFontMetrics(Panel3->font()).horizontalAdvance(Caption);
    SetLeft(Label26, Panel3->width() / 2 + W / 2 + 3);
}

void TMainForm::sizePopsPopup(QObject*)
{
    // The position is kept when the menu opens, because the pointer has moved onto the menu by the
    // time MenuItem1Click looks for the target.
    PopupPoint = GetCursorPos();
}

void TMainForm::MenuItem1Click(QObject*)
{
    const QWidget* Target = GripixCtrl->TargetCtrlFromPt(PopupPoint);
    ShowMessage(Target ? QStringLiteral("You just clicked - ") + Target->objectName() : QStringLiteral("oops!!!"));
}

void TMainForm::Arrange1Popup(QObject*)
{
    // Lining up needs two targets at least; the z order one.
    const int Count = GripixCtrl->TargetCount();
    for (QAction* Action : Arrange1->actions()) {
        // An action without data keeps its state; its missing value would otherwise read as 0 and
        // pass for a TArrangeKind.
        if (!Action->data().isValid())
            continue;
        const auto Kind = TArrangeKind(Action->data().toInt());
        Action->setEnabled(Count >= (Kind == akBringToFront || Kind == akSendToBack ? 1 : 2));
    }
}

void TMainForm::ArrangeClick(QObject* Sender)
{
    GripixCtrl->Arrange(TArrangeKind(static_cast<QAction*>(Sender)->data().toInt()));
}

// Controller events

void TMainForm::SetStatus(const QString& Text)
{
    StatusBar1->SetSimpleText(Text);
    Report.Write(Text, GripixCtrl->Enabled());
}

// Everything is read afresh from the first target, so it does no harm when one change arrives by
// several of the routes connected in FormCreate. Without a target the text is emptied.
void TMainForm::ShowTargetBounds()
{
    const QWidget* T = GripixCtrl->Targets(0);
    SetStatus(T ? BoundsReport(T, Left(T), Top(T), Width(T), Height(T)) : QString());
}

void TMainForm::GripixCtrlTargetChange(QObject*)
{
    ShowTargetBounds();
}

// Replaces the last forecast of GripixCtrlDuringSizeMove with the bounds the control really has.
void TMainForm::GripixCtrlEndSizeMove(QObject*, TSCState)
{
    ShowTargetBounds();
}

void TMainForm::GripixCtrlDuringSizeMove(QObject*, int dx, int dy, TSCState State)
{
    const QWidget* T = GripixCtrl->Targets(0);
    if (!T)
        return;
    // A move adds the offsets to the position, any other state adds them to the size: left 195
    // with dx 8 reads left:203 in a move, with the width unchanged. The cast comes before the
    // addition, so the sum cannot overflow an int.
    if (State == scsMoving)
        SetStatus(BoundsReport(T, qint64(Left(T)) + dx, qint64(Top(T)) + dy, Width(T), Height(T)));
    else
        SetStatus(BoundsReport(T, Left(T), Top(T), qint64(Width(T)) + dx, qint64(Height(T)) + dy));
}

int TMainForm::InactiveTabAt(QWidget* Target, TPoint TargetPt)
{
    if (!IsPageControl(Target))
        return -1;
    const int I = IndexOfTabAt(Target, TargetPt);
    // With page 0 active, a point on tab 1 gives 1 and a point on tab 0 gives -1, so callers need
    // only test for a negative result.
    return I == PageIndex(ActivePage(Target)) ? -1 : I;
}

void TMainForm::GripixCtrlMouseDown(QObject*, QWidget* Target, TPoint TargetPt, bool& handled)
{
    const int I = InactiveTabAt(Target, TargetPt);
    if (I < 0)
        return;
    handled = true;
    // The descendants are taken out before the page changes and registered again afterwards, with
    // the tags applied anew. PageControl1 itself stays registered, since both helpers touch only
    // what lies below it.
    UnRegisterChildren(PageControl1, GripixCtrl);
    SetActivePage(Target, Page(Target, I));
    RegisterChildren(PageControl1, GripixCtrl);
}

void TMainForm::GripixCtrlSetCursor(QObject*, QWidget* Target, TPoint TargetPt, bool& handled)
{
    // The same test as in GripixCtrlMouseDown, so the default cursor appears just where a press
    // would switch the page.
    if (InactiveTabAt(Target, TargetPt) < 0)
        return;
    handled = true;
    SetCursor(Target, crDefault);
}

void TMainForm::GripixCtrlKeyDown(QObject*, uint16_t& Key, TShiftState)
{
    // VK_CONTROL (17) and VK_ESCAPE (27), the keys given to the controller in FormCreate, lie
    // below the limit and make no sound. Key is left unchanged.
    if (Key > 47)
        Beep();
}

// Settings rows

void TMainForm::CheckBox2Click(QObject* Sender)
{
    GripixCtrl->SetShowGrid(Checked(Sender));
}

void TMainForm::CheckBox3Click(QObject* Sender)
{
    GripixCtrl->SetMoveOnly(Checked(Sender));
}

void TMainForm::CheckBox4Click(QObject* Sender)
{
    GripixCtrl->SetMultiTargetResize(Checked(Sender));
}

void TMainForm::CheckBox6Click(QObject* Sender)
{
    GripixCtrl->SetCarryFrame(Checked(Sender) ? Show : Hide);
}

void TMainForm::CheckBox7Click(QObject* Sender)
{
    GripixCtrl->SetApplySizes(Checked(Sender));
}

void TMainForm::CheckBox8Click(QObject* Sender)
{
    GripixCtrl->SetAlignToGrid(Checked(Sender));
}

void TMainForm::ComboBox1Change(QObject* Sender)
{
    // The list index is cast straight to the enumeration, here and in the other combo box
    // handlers, so the items must stand in the order of the enumerators: the third item, index 2,
    // selects the value 2.
    GripixCtrl->SetBtnCount(TGripixBtnCount(ItemIndex(Sender)));
}

void TMainForm::ComboBox2Change(QObject* Sender)
{
    GripixCtrl->SetBtnShape(TSizeBtnShapeType(ItemIndex(Sender)));
}

void TMainForm::ComboBox4Change(QObject* Sender)
{
    GripixCtrl->SetResizeFrameType(TReSizeFrameType(ItemIndex(Sender)));
}

void TMainForm::ComboBox5Change(QObject* Sender)
{
    // Pen and brush settings go to the canvas the controller returns, not through a setter of the
    // controller.
    GripixCtrl->MovePanelCanvas()->Pen().SetStyle(TPenStyle(ItemIndex(Sender)));
}

void TMainForm::ComboBox6Change(QObject* Sender)
{
    GripixCtrl->MovePanelCanvas()->Pen().SetMode(TPenMode(ItemIndex(Sender)));
}

void TMainForm::ComboBox7Change(QObject* Sender)
{
    GripixCtrl->MovePanelCanvas()->Brush().SetStyle(TBrushStyle(ItemIndex(Sender)));
}

void TMainForm::ComboBox8Change(QObject* Sender)
{
    GripixCtrl->SetResizeIgnoreMethod(TReSizeHideType(ItemIndex(Sender)));
}

void TMainForm::SpinEdit1Change(QObject* Sender)
{
    GripixCtrl->SetBtnSize(Value(Sender));
}

void TMainForm::SpinEdit2Change(QObject* Sender)
{
    GripixCtrl->SetBtnAlphaBlend(Value(Sender));
}

void TMainForm::SpinEdit3Change(QObject* Sender)
{
    GripixCtrl->SetGridSize(Value(Sender));
}

void TMainForm::SpinEdit4Change(QObject* Sender)
{
    // The four limits are written through the reference that Constraints returns. Mind the order
    // of the editors: minimum height, minimum width, maximum width, maximum height.
    GripixCtrl->Constraints().MinHeight = Value(Sender);
}

void TMainForm::SpinEdit5Change(QObject* Sender)
{
    GripixCtrl->Constraints().MinWidth = Value(Sender);
}

void TMainForm::SpinEdit6Change(QObject* Sender)
{
    GripixCtrl->Constraints().MaxWidth = Value(Sender);
}

void TMainForm::SpinEdit7Change(QObject* Sender)
{
    GripixCtrl->Constraints().MaxHeight = Value(Sender);
}

void TMainForm::ColorButtonClick(QObject* Sender)
{
    const TColorRow& Row = RowOf(ColorRows, *this, Sender);
    // The setter also runs after a cancel, with the colour it had before.
    Row.Set(*GripixCtrl, SelectColor(Row.Get(*GripixCtrl)));
    if (Sender == BitBtn10) {
        // The list follows the brush, which a colour makes solid; nothing more is applied.
        const QSignalBlocker Silence(ComboBox7);
        // The style serves as the list index, the reverse of the cast in ComboBox7Change.
        ComboBox7->setCurrentIndex(GripixCtrl->MovePanelCanvas()->Brush().Style());
    }
}

void TMainForm::ImageButtonClick(QObject* Sender)
{
    // ImSelect must exist by now. The result can be ignored, because SelectImage has already
    // written into the controller's picture on Ok and left it alone otherwise.
    ImSelect->SelectImage((GripixCtrl->*RowOf(ImageRows, *this, Sender).Picture)());
}

} // namespace gripix::demo
