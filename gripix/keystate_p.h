#pragma once

#include <gripix/gripix_export.h>
#include <gripix/types.h>

#include <cstdint>

namespace gripix {

// Whether a key of the controller's key settings is held: -1 counts as
// always held, 0 as never held, any other value is a virtual key code.
GRIPIX_AUTOTEST_EXPORT bool KeyPressed(int Key);

// The controller's shift state of a mouse message: its own keys for Shift
// and Alt, the message's key flags (Keys) for the rest.
GRIPIX_AUTOTEST_EXPORT TShiftState ShiftStateFromKeys(uint16_t Keys, int SelectionKey, int DisableGridAlignKey);

} // namespace gripix
