#pragma once
// Input state kept by the platform layer: virtual keys and the key-state
// tracker, the shift state, the mouse capture, the pointer position and the
// foreground window.
//
// One application-wide event filter turns Qt input into messages for the
// widgets whose window procedure is replaced (wndproc.h):
//  - mouse presses, releases, double clicks, moves (also without a button,
//    mouse tracking is on while hooked) and wheels: LM_* mouse messages with
//    the MK_* flags in WParam and the client position in LParam (wheels: the
//    delta in bits 16 to 31 of WParam, extra buttons: XBUTTON1 or XBUTTON2);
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
#include <gripix/platform/set.h>

#include <QPoint>
#include <cstdint>

class QWidget;

namespace gripix::platform {

// Virtual key codes
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_XBUTTON1 = 0x05;
inline constexpr int VK_XBUTTON2 = 0x06;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_0 = 0x30; // digits 0x30..0x39, letters 0x41..0x5A
inline constexpr int VK_A = 0x41;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_F1 = 0x70;

// The virtual key code of a Qt key (Qt::Key), 0 when there is none. Keys of
// the numeric keypad carry Qt::KeypadModifier in QtKey (key | modifier).
GRIPIX_EXPORT int VirtualKeyFromQtKey(int QtKey);

// Negative while the key or mouse button is down, as seen by the tracker.
GRIPIX_EXPORT int16_t GetKeyState(int VirtualKey);

enum TShiftStateEnum : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateEnum, uint16_t>;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// Screen position of the last mouse event the application saw, else QCursor::pos().
GRIPIX_EXPORT QPoint GetCursorPos();
// The active top-level window.
GRIPIX_EXPORT QWidget* GetForegroundWindow();

// The mouse capture. Setting it on one control takes it from any other.
GRIPIX_EXPORT void SetMouseCapture(QWidget* Control, bool Capture);
GRIPIX_EXPORT bool MouseCapture(const QWidget* Control);
GRIPIX_EXPORT QWidget* GetCapture();

} // namespace gripix::platform
