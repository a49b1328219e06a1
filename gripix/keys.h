#pragma once

namespace gripix {

// Whether a key of the controller's key settings is held: -1 counts as
// always held, 0 as never held, any other value is a virtual key code.
bool KeyPressed(int Key);

} // namespace gripix
