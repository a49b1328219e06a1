#pragma once
// Input state kept by the platform layer: the key-state tracker, the mouse
// capture and the foreground window.
//
// One application-wide event filter turns Qt input into messages for the
// widgets whose window procedure is replaced (wndproc_p.h):
//  - mouse presses, releases, moves (also without a button, mouse tracking
//    is on while hooked) and wheels: LM_* mouse messages with the MK_* flags
//    in WParam and the client position in LParam (wheels: the delta in bits
//    16 to 31 of WParam, extra buttons: XBUTTON1 or XBUTTON2). No window asks
//    for double clicks: a second press within the double-click interval is a
//    press (LM_LBUTTONDOWN), whatever pointer made it (mouse, touch, pen);
//  - LM_SETCURSOR (LParam: HTCLIENT, mouse message in bits 16 to 31) before a
//    pointer movement or press over a control while no control holds the
//    capture;
//  - key presses and releases: LM_KEYDOWN / LM_KEYUP with the virtual key
//    code, LM_CHAR for keys that produce text;
//  - context-menu requests: LM_CONTEXTMENU (WParam: the control the request
//    is about, LParam: the screen position); none follows a right-button
//    press that the chain consumed;
//  - deactivation of a hooked form: LM_CANCELMODE;
//  - a left press on a windowed control that is not hooked: LM_PARENTNOTIFY
//    (WParam LM_LBUTTONDOWN, LParam the client position) to every hooked
//    ancestor, before the control gets the press.
// LM_SETCURSOR, LM_CANCELMODE and LM_PARENTNOTIFY are notifications: they
// never swallow their Qt event.
// An event of an inner part of a composite widget belongs to its control
// (controls.h); an event of a graphic control that is not hooked itself goes
// to the window procedure of its parent control. While a control holds the
// capture, every mouse message of the application goes to it.

#include <gripix/gripix_export.h>
#include <gripix/platform/input.h>

#include <cstdint>

class QWidget;

namespace gripix::platform {

// Negative while the key or mouse button is down, as seen by the tracker.
GRIPIX_AUTOTEST_EXPORT int16_t GetKeyState(int VirtualKey);

// The active top-level window.
GRIPIX_AUTOTEST_EXPORT QWidget* GetForegroundWindow();
// The deepest widget of a window that a press at a screen point goes to
// (the window itself where no child is), null outside the window.
GRIPIX_AUTOTEST_EXPORT QWidget* ChildWindowFromPoint(const QWidget* Window, QPoint ScreenPoint);

// The mouse capture. Setting it on one control takes it from any other.
GRIPIX_AUTOTEST_EXPORT void SetMouseCapture(QWidget* Control, bool Capture);
GRIPIX_AUTOTEST_EXPORT bool MouseCapture(const QWidget* Control);
GRIPIX_AUTOTEST_EXPORT QWidget* GetCapture();

} // namespace gripix::platform
