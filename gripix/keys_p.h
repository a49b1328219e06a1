#pragma once

#include <gripix/gripix_export.h>

namespace gripix {

// Whether a key of the controller's key settings is held: -1 counts as
// always held, 0 as never held, any other value is a virtual key code.
GRIPIX_EXPORT bool KeyPressed(int Key);

} // namespace gripix
