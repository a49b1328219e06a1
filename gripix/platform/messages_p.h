#pragma once
// Window messages: the numbers of the Windows layout, the message record and
// the window-procedure type the controller is written against.

#include <QPoint>
#include <cstdint>
#include <functional>

namespace gripix::platform {

struct TLMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// gripix.h declares it too, to the same type, so that the controller's
// header needs none of the message machinery.
using TWndMethod = std::function<void(TLMessage&)>;

// Message numbers
inline constexpr uint32_t LM_CREATE = 0x0001;
inline constexpr uint32_t LM_DESTROY = 0x0002;
inline constexpr uint32_t LM_CANCELMODE = 0x001F;
inline constexpr uint32_t LM_SETCURSOR = 0x0020;
inline constexpr uint32_t LM_CONTEXTMENU = 0x007B;
inline constexpr uint32_t LM_NCHITTEST = 0x0084;
inline constexpr uint32_t LM_GETDLGCODE = 0x0087;
inline constexpr uint32_t LM_NCMOUSEMOVE = 0x00A0;
inline constexpr uint32_t LM_NCLBUTTONDOWN = 0x00A1;
inline constexpr uint32_t LM_NCLBUTTONUP = 0x00A2;
inline constexpr uint32_t LM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr uint32_t LM_KEYDOWN = 0x0100;
inline constexpr uint32_t LM_KEYUP = 0x0101;
inline constexpr uint32_t LM_CHAR = 0x0102;
inline constexpr uint32_t LM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t LM_MOUSEFIRST = 0x0200;
inline constexpr uint32_t LM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t LM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t LM_LBUTTONUP = 0x0202;
inline constexpr uint32_t LM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t LM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t LM_RBUTTONUP = 0x0205;
inline constexpr uint32_t LM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t LM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t LM_MBUTTONUP = 0x0208;
inline constexpr uint32_t LM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t LM_MOUSEWHEEL = 0x020A;
inline constexpr uint32_t LM_XBUTTONDOWN = 0x020B;
inline constexpr uint32_t LM_XBUTTONUP = 0x020C;
inline constexpr uint32_t LM_XBUTTONDBLCLK = 0x020D;
inline constexpr uint32_t LM_MOUSEHWHEEL = 0x020E;
inline constexpr uint32_t LM_MOUSELAST = 0x020E;
inline constexpr uint32_t LM_PARENTNOTIFY = 0x0210;
inline constexpr uint32_t LM_USER = 0x0400;
inline constexpr uint32_t CM_CANCELMODE = 0xB004;

// Key flags in the WParam of mouse messages
inline constexpr intptr_t MK_LBUTTON = 0x0001;
inline constexpr intptr_t MK_RBUTTON = 0x0002;
inline constexpr intptr_t MK_SHIFT = 0x0004;
inline constexpr intptr_t MK_CONTROL = 0x0008;
inline constexpr intptr_t MK_MBUTTON = 0x0010;
inline constexpr intptr_t MK_XBUTTON1 = 0x0020;
inline constexpr intptr_t MK_XBUTTON2 = 0x0040;
// Which extra button an LM_XBUTTON* message is about (bits 16 to 31 of WParam)
inline constexpr intptr_t XBUTTON1 = 0x0001;
inline constexpr intptr_t XBUTTON2 = 0x0002;

// Hit-test codes, dialog codes, system commands
inline constexpr intptr_t HTCLIENT = 1;
inline constexpr intptr_t DLGC_WANTARROWS = 0x0001;
inline constexpr intptr_t DLGC_WANTTAB = 0x0002;
inline constexpr intptr_t SC_SIZE = 0xF000;
inline constexpr intptr_t SC_MOVE = 0xF010;
inline constexpr intptr_t SC_MINIMIZE = 0xF020;
inline constexpr intptr_t SC_MAXIMIZE = 0xF030;
inline constexpr intptr_t SC_CLOSE = 0xF060;
inline constexpr intptr_t SC_MOUSEMENU = 0xF090;
inline constexpr intptr_t SC_KEYMENU = 0xF100;
inline constexpr intptr_t SC_RESTORE = 0xF120;
inline constexpr intptr_t SC_DEFAULT = 0xF160;

// Packing of two 16-bit halves, as in mouse positions and LM_SETCURSOR.
constexpr intptr_t MakeLParam(int Low, int High)
{
    return intptr_t(uint32_t(uint16_t(Low)) | (uint32_t(uint16_t(High)) << 16));
}
constexpr uint16_t LoWord(intptr_t V) { return uint16_t(uintptr_t(V) & 0xFFFF); }
constexpr uint16_t HiWord(intptr_t V) { return uint16_t((uintptr_t(V) >> 16) & 0xFFFF); }
// The client position of a mouse message (signed 16-bit halves).
constexpr QPoint MousePos(const TLMessage& M) { return {int16_t(LoWord(M.LParam)), int16_t(HiWord(M.LParam))}; }

// Key messages carry the virtual key code in the low 16 bits of WParam.
constexpr uint16_t CharCode(const TLMessage& M) { return LoWord(M.WParam); }
constexpr void SetCharCode(TLMessage& M, uint16_t Code) { M.WParam = Code; }

} // namespace gripix::platform
