// Qt keys as the virtual key codes of the platform the controller speaks.
#include <gripix/platform/input.h>

#include <Qt>

namespace gripix::platform {

namespace {

// Translates a Qt key, with its modifier bits, into a virtual key code. Ranges that run in
// parallel in both code sets are computed, and the rest comes from two tables of these pairs, one
// of which holds only for the keypad. The keypad is tried first, since the same Qt key can have
// another code there.
struct TKeyMapping {
    int QtKey;
    int VirtualKey;
};

// Keys whose code is not their Qt code (letters, digits and space are).
// clang-format off
constexpr TKeyMapping KeyMappings[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, 0x0C}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU}, {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, 0x2C}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, 0x2F}, {Qt::Key_Meta, 0x5B}, {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90}, {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB}, {Qt::Key_Plus, 0xBB}, {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD}, {Qt::Key_Period, 0xBE}, {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};
// clang-format on

// Keypad keys whose code differs from the same key of the main block.
constexpr TKeyMapping KeypadMappings[] = {
    {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Plus, 0x6B},
    {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},
    {Qt::Key_Comma, 0x6E},
    {Qt::Key_Slash, 0x6F},
};

// Returns the first match; 0 means not found, so no row may map to 0.
int LookUp(const auto& Mappings, int QtKey)
{
    for (const TKeyMapping& Mapping : Mappings) {
        if (Mapping.QtKey == QtKey)
            return Mapping.VirtualKey;
    }
    return 0;
}

} // namespace

int VirtualKeyFromQtKey(int QtKey)
{
    const bool Keypad = QtKey & Qt::KeypadModifier;
    const int Key = QtKey & ~int(Qt::KeyboardModifierMask);
    // Keypad 7 gives 0x60 + 7 = 0x67. This must precede the digit test below, which would return
    // 0x37.
    if (Keypad && Key >= Qt::Key_0 && Key <= Qt::Key_9)
        return VK_NUMPAD0 + (Key - Qt::Key_0);
    // Plus gives 0x6B here but 0xBB on the main block. A keypad key without a row, such as Enter,
    // yields 0 and falls through to the general rules.
    if (const int Code = Keypad ? LookUp(KeypadMappings, Key) : 0)
        return Code;
    if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z) || Key == Qt::Key_Space)
        return Key;
    // F5 is four past F1, so it gives 0x70 + 4 = 0x74.
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
        return VK_F1 + (Key - Qt::Key_F1);
    return LookUp(KeyMappings, Key);
}

} // namespace gripix::platform
