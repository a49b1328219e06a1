#pragma once
// The keyboard and mouse in the controller's terms: virtual key codes (the
// values of the key properties), the shift state, the mouse buttons and the
// pointer position.

#include <gripix/gripix_export.h>
#include <gripix/platform/set.h>

#include <QPoint>
#include <cstdint>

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

enum TShiftStateEnum : uint8_t {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble
};
using TShiftState = TSet<TShiftStateEnum, uint16_t>;

enum TMouseButton : uint8_t {
    mbLeft,
    mbRight,
    mbMiddle,
    mbExtra1,
    mbExtra2
};

// Screen position of the last mouse event the application saw, else
// QCursor::pos(): where a popup was asked for, for TGripix::TargetCtrlFromPt.
GRIPIX_EXPORT QPoint GetCursorPos();

} // namespace gripix::platform
