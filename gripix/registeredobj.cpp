/*
 * Puts the controller in front of one control's messages and takes it away again. Construction
 * enters the control in the controller's hit index and hooks it only if the controller is enabled
 * and not designing; destruction undoes both. Messages reaching the hook go to ParentWindowProc
 * along with the procedure below the hook, a form's being rewritten first.
 */
#include <gripix/registeredobj.h>

#include <gripix/gripix.h>
#include <gripix/gripix_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/controls_p.h>
#include <gripix/platform/hitindex_p.h>
#include <gripix/platform/wndproc_p.h>

namespace gripix {

using namespace platform;

struct TRegisteredObj::TWindowHook {
    TWndProcHook Hook;
    TWndMethod Saved;
};

TRegisteredObj::TRegisteredObj(TGripix* AController, QWidget* AControl)
    : Controller(AController)
    , Control(AControl)
    , WindowHook(std::make_unique<TWindowHook>())
{
    TGripixPrivate::Get(Controller)->HitIndex->Insert(Control);
    if (Controller->Enabled() && !TGripixPrivate::Get(Controller)->Designing)
        Hook();
}

TRegisteredObj::~TRegisteredObj()
{
    QObject::disconnect(DestroyWatch);
    Unhook();
    TGripixPrivate::Get(Controller)->HitIndex->Remove(Control);
}

void TRegisteredObj::Hook()
{
    // Hooking twice would run SilenceOnClick again and overwrite the SavedOnClick that Unhook
    // hands back, so a second call does nothing.
    if (Hooked || IsTabSheet(Control))
        return;
    if (IsForm(Control))
        WindowHook->Hook.Install(Control, [this](TLMessage& Message) { RegisteredFormWndProc(Message); });
    else
        WindowHook->Hook.Install(Control, [this](TLMessage& Message) { RegisteredWndProc(Message); });
    // Must follow Install: Previous copies the hook's id, which is new with every Install, so an
    // older copy would only reach the default procedure.
    WindowHook->Saved = WindowHook->Hook.Previous();
    SavedOnClick = SilenceOnClick(Control);
    Hooked = true;
}

void TRegisteredObj::Unhook()
{
    if (!Hooked)
        return;
    WindowHook->Hook.Remove();
    // Guard turns null when the widget is destroyed, while Control keeps the old address.
    if (Guard)
        RestoreOnClick(Control, SavedOnClick);
    Hooked = false;
}

void TRegisteredObj::RegisteredWndProc(TLMessage& Message)
{
    Controller->ParentWindowProc(WindowHook->Saved, Message);
}

void TRegisteredObj::RegisteredFormWndProc(TLMessage& Message)
{
    switch (Message.Msg) {
    case LM_CONTEXTMENU:
        Message.Msg = LM_RBUTTONDOWN;
        break;
    case LM_NCHITTEST:
    case LM_NCLBUTTONDOWN:
    case LM_NCLBUTTONDBLCLK:
        // The message number stays; only the result is preset before the message is passed on.
        Message.Result = HTCLIENT;
        break;
    case LM_NCMOUSEMOVE:
        Message.Msg = LM_MOUSEMOVE;
        break;
    case LM_NCLBUTTONUP:
        Message.Msg = LM_LBUTTONUP;
        break;
    case LM_SYSCOMMAND:
        switch (Message.WParam) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_CLOSE:
        case SC_MOUSEMENU:
        case SC_KEYMENU:
        case SC_RESTORE:
            Message.WParam = SC_DEFAULT;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    Controller->ParentWindowProc(WindowHook->Saved, Message);
}

} // namespace gripix
