#pragma once
// What a form and a handle layer share: a Qt mouse event as the controller
// names it, and the region of a window shape.

#include <gripix/platform/input.h>

#include <QRegion>
#include <optional>

class QImage;
class QMouseEvent;

namespace gripix::platform::detail {

TShiftState ShiftStateOf(const QMouseEvent& Event);
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton Button);
// White pixels inside, black outside; of an image with alpha, its opaque pixels.
QRegion ShapeRegion(const QImage& Shape);

} // namespace gripix::platform::detail
