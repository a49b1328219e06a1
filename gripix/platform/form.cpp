/*
 * Implements a form that works as a top-level window or as a child of another widget; isWindow()
 * decides whether window flags, centring and modality apply. Mouse events are translated into the
 * controller's buttons and shift states, and paint, mouse and enabled hooks run through
 * RunGuarded. ShowModal waits in a nested loop that ModalLoop points to, and SetModalResult, a
 * close or the destructor ends it. A menu bar takes the top strip of the form, and PlaceMenu moves
 * the client origin below it.
 */
#include <gripix/platform/form.h>
#include <gripix/platform/form_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/guard_p.h>

#include <QCloseEvent>
#include <QEventLoop>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <iterator>

namespace gripix::platform {

namespace {

template <typename TQt, typename TOurs>
struct TFlagMap {
    TQt Qt;
    TOurs Ours;
};

constexpr TFlagMap<Qt::KeyboardModifier, TShiftStateEnum> ModifierStates[] = {
    {Qt::ShiftModifier, ssShift}, {Qt::AltModifier, ssAlt}, {Qt::ControlModifier, ssCtrl}};
constexpr TFlagMap<Qt::MouseButton, TShiftStateEnum> ButtonStates[] = {
    {Qt::LeftButton, ssLeft}, {Qt::RightButton, ssRight}, {Qt::MiddleButton, ssMiddle}};
constexpr TFlagMap<Qt::MouseButton, TMouseButton> Buttons[] = {
    {Qt::LeftButton, mbLeft}, {Qt::RightButton, mbRight}, {Qt::MiddleButton, mbMiddle}, {Qt::BackButton, mbExtra1}, {Qt::ForwardButton, mbExtra2}};

bool StaysOnTop(TFormStyle Style)
{
    return Style == fsStayOnTop || Style == fsSystemStayOnTop;
}

} // namespace

TShiftState detail::ShiftStateOf(const QMouseEvent& Event)
{
    TShiftState Shift;
    for (const auto& M : ModifierStates)
        if (Event.modifiers().testFlag(M.Qt))
            Shift.Include(M.Ours);
    for (const auto& B : ButtonStates)
        if (Event.buttons().testFlag(B.Qt))
            Shift.Include(B.Ours);
    // Qt's default double-click handler calls mousePressEvent, so only the event type tells the
    // second press apart: Ctrl with a left double click gives ssCtrl, ssLeft and ssDouble.
    if (Event.type() == QEvent::MouseButtonDblClick)
        Shift.Include(ssDouble);
    return Shift;
}

std::optional<TMouseButton> detail::MouseButtonOf(Qt::MouseButton Button)
{
    for (const auto& B : Buttons)
        if (B.Qt == Button)
            return B.Ours;
    return std::nullopt;
}

QWidget* ActiveControl(const QWidget* Form)
{
    if (!Form)
        return nullptr;
    // A window remembers one focus widget for all its content, so an embedded form must leave out
    // controls of its host; focus on the form itself counts as no active control.
    QWidget* Focus = Form->window()->focusWidget();
    return Focus && Focus != Form && Form->isAncestorOf(Focus) ? Focus : nullptr;
}

void SetActiveControl(QWidget* Form, QWidget* Control)
{
    if (!Form)
        return;
    // Without a focused control the form keeps the focus, so its keys still arrive.
    (Control ? Control : Form)->setFocus(Qt::OtherFocusReason);
}

TForm::TForm(QWidget* Parent)
    : QWidget(Parent, Parent ? Qt::Widget : Qt::Window) {}

TForm::~TForm()
{
    if (ModalLoop)
        ModalLoop->quit();
    // The QWidget base deletes the menu bar after this form part is gone.
    if (FMenu)
        disconnect(FMenu, &QObject::destroyed, this, nullptr);
}

void TForm::SetFormStyle(TFormStyle Value)
{
    FFormStyle = Value;
    const bool OnTop = StaysOnTop(Value);
    if (!isWindow()) {
        if (OnTop)
            raise();
        return;
    }
    // Going from fsStayOnTop to fsSystemStayOnTop changes no flag, so the window is spared a hide
    // and show.
    if (OnTop == windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    // Changing window flags hides a window.
    const bool WasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    if (WasVisible)
        show();
}

void TForm::SetPosition(TPosition Value)
{
    FPosition = Value;
}

void TForm::SetMenu(QMenuBar* Menu)
{
    if (Menu == FMenu)
        return;
    if (FMenu) {
        // Left connected, the old bar's later deletion would clear FMenu although it names the new
        // one by then.
        disconnect(FMenu, &QObject::destroyed, this, nullptr);
        FMenu->hide();
    }
    FMenu = Menu;
    if (FMenu) {
        FMenu->setParent(this);
        MarkNotAControl(FMenu);
        connect(FMenu, &QObject::destroyed, this, [this] {
            // Cleared first, so that PlaceMenu resets the client origin and does not touch the
            // dying bar.
            FMenu = nullptr;
            PlaceMenu();
        });
        FMenu->show();
        FMenu->raise();
    }
    PlaceMenu();
}

void TForm::PlaceMenu()
{
    if (!FMenu) {
        detail::SetClientOrigin(this, {});
        return;
    }
    const int MenuHeight = FMenu->sizeHint().height();
    FMenu->setGeometry(0, 0, width(), MenuHeight);
    detail::SetClientOrigin(this, QPoint(0, MenuHeight));
}

TModalResult TForm::ShowModal()
{
    // The form may be deleted inside the loop; Self is null then, and no member may be touched any
    // more.
    const QPointer<TForm> Self(this);
    // A result left from an earlier run would keep closeEvent from setting mrCancel, and closing
    // the form would not end the loop.
    FModalResult = mrNone;
    const Qt::WindowModality OldModality = windowModality();
    if (isWindow())
        setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop Loop;
    ModalLoop = &Loop;
    Loop.exec(QEventLoop::DialogExec);
    if (!Self)
        return mrCancel;
    // Loop ends with this call, so a later SetModalResult must find no loop and only store its
    // value.
    ModalLoop = nullptr;
    hide();
    setWindowModality(OldModality);
    return FModalResult;
}

void TForm::SetModalResult(TModalResult Value)
{
    FModalResult = Value;
    if (Value != mrNone && ModalLoop)
        ModalLoop->quit();
}

bool TForm::DoRemainingKeyDown(uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    return Key == 0;
}

void TForm::MouseDown(TMouseButton, TShiftState, int, int) {}

void TForm::EnabledChanged(bool) {}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    FCanvas.BeginPaint(&Painter);
    if (OnPaint)
        RunGuarded(this, [this] { OnPaint(this); });
    FCanvas.EndPaint();
}

void TForm::mousePressEvent(QMouseEvent* Event)
{
    const auto Button = detail::MouseButtonOf(Event->button());
    if (!Button)
        return;
    const QPoint P = Event->position().toPoint();
    RunGuarded(this, [&] { MouseDown(*Button, detail::ShiftStateOf(*Event), P.x(), P.y()); });
}

void TForm::enterEvent(QEnterEvent*)
{
    if (OnMouseEnter)
        RunGuarded(this, [this] { OnMouseEnter(this); });
}

void TForm::leaveEvent(QEvent*)
{
    if (OnMouseLeave)
        RunGuarded(this, [this] { OnMouseLeave(this); });
}

void TForm::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::EnabledChange)
        return;
    // Qt marks a widget disabled by its own setEnabled(false); one that only
    // follows a disabled ancestor is not marked.
    const bool Own = !testAttribute(Qt::WA_ForceDisabled);
    if (Own == OwnEnabled)
        return;
    // Stored before the hook runs, so that a setEnabled call inside it is compared with the new
    // state.
    OwnEnabled = Own;
    RunGuarded(this, [&] { EnabledChanged(Own); });
}

void TForm::closeEvent(QCloseEvent* Event)
{
    if (ModalLoop && FModalResult == mrNone)
        SetModalResult(mrCancel);
    Event->accept();
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    if (FMenu)
        PlaceMenu();
}

void TForm::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // Spontaneous shows come from the window system, as on restoring a minimised window, and must
    // not move a form the user has placed.
    if (Event->spontaneous())
        return;
    if (!isWindow()) {
        if (StaysOnTop(FFormStyle))
            raise();
        return;
    }
    PlaceByPosition();
}

void TForm::PlaceByPosition()
{
    static constexpr TPosition Centred[] = {poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter};
    if (std::find(std::begin(Centred), std::end(Centred), FPosition) == std::end(Centred) || !screen())
        return;
    // With 1920 by 1040 pixels available at the origin, the centres are (959, 519) and, for a 400
    // by 300 form, (199, 149), so it moves to (760, 370).
    move(screen()->availableGeometry().center() - rect().center());
}

} // namespace gripix::platform
