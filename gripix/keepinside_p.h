#pragma once
// The arithmetic of KeepInParent: bounds kept inside the client area of the
// control's parent, on explicit inputs.

#include <gripix/gripix_export.h>
#include <gripix/platform/geometry.h>

namespace gripix {

// The bounds To, reached from From, kept inside Area, each axis on its own:
// where the size stays (a move) the control is shifted back in whole, and
// one larger than the area lies at its left or top edge; where the size
// changes (a resize) each edge it moves stops at the area's edge (or where
// it was, if it lay outside already) and an edge it leaves alone stays. An
// axis the change leaves alone stays as it is, inside or not.
GRIPIX_AUTOTEST_EXPORT platform::TRect KeptInside(const platform::TRect& From, const platform::TRect& To, const platform::TRect& Area);

} // namespace gripix
