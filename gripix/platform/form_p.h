#pragma once
// What a form and a handle layer share: a Qt mouse event as the controller
// names it.

#include <gripix/platform/input.h>

#include <optional>

class QMouseEvent;

namespace gripix::platform::detail {

TShiftState ShiftStateOf(const QMouseEvent& Event);
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton Button);

} // namespace gripix::platform::detail
