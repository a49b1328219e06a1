#pragma once
// Screen geometry of controls and the grid arithmetic of drags.

#include <gripix/gripix_export.h>
#include <gripix/platform/geometry.h>

class QWidget;

namespace gripix {

// The control's rectangle in screen coordinates.
GRIPIX_AUTOTEST_EXPORT platform::TRect ControlScreenRect(const QWidget* Control);
// Where the control's top-left corner lies in a form's client coordinates,
// as the screen shows it.
GRIPIX_AUTOTEST_EXPORT platform::TPoint TopLeftInClient(const QWidget* Form, const QWidget* Control);
// Left and top edges included, right and bottom excluded.
GRIPIX_AUTOTEST_EXPORT bool PointInControl(platform::TPoint P, const QWidget* Control);
// The nearest multiple of GridSize toward zero (the remainder takes the
// sign of the dividend, so -13 gives -8 with a grid of 8).
constexpr int TruncateToGrid(int Value, int GridSize) { return Value - Value % GridSize; }

} // namespace gripix
