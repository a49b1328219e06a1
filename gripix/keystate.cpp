/*
 * Answers whether configured keys are held and builds a shift state from them and a mouse
 * message's flags.
 */
#include <gripix/keystate_p.h>

#include <gripix/platform/input_p.h>
#include <gripix/platform/messages_p.h>

namespace gripix {

bool KeyPressed(int Key)
{
    if (Key == -1)
        return true;
    if (Key == 0)
        return false;
    // Only a negative state counts as held; 0 or 1 reads as released.
    return platform::GetKeyState(Key) < 0;
}

TShiftState ShiftStateFromKeys(uint16_t Keys, int SelectionKey, int DisableGridAlignKey)
{
    using namespace platform;
    TShiftState Shift;
    // A SelectionKey of -1 sets ssShift whatever Keys holds; 0 leaves it out.
    if (KeyPressed(SelectionKey))
        Shift.Include(ssShift);
    if (KeyPressed(DisableGridAlignKey))
        Shift.Include(ssAlt);
    if (Keys & MK_CONTROL)
        Shift.Include(ssCtrl);
    if (Keys & MK_LBUTTON)
        Shift.Include(ssLeft);
    if (Keys & MK_RBUTTON)
        Shift.Include(ssRight);
    if (Keys & MK_MBUTTON)
        Shift.Include(ssMiddle);
    return Shift;
}

} // namespace gripix
