#pragma once
// What the files of the control model share.

#include <gripix/platform/controls.h>

#include <QPoint>
#include <optional>

class QWidget;

namespace gripix::platform::detail {

// Where a container's client area starts in its widget coordinates: a form
// with a menu bar carries the offset in the property "gripixClientOffset".
QPoint ClientOrigin(const QWidget* Container);
// A form places its menu bar above the client area: the origin moves down.
void SetClientOrigin(QWidget* Container, QPoint Origin);

// Laid out by a Qt layout of its parent (nested layouts included), which
// owns its geometry.
bool IsInForeignLayout(const QWidget* Control);

// The dock layout of aligned controls: aligned children take the edges of
// their parent's client area in the order top, bottom, left, right, client,
// each group nearest its edge first (child order between equals); the others
// keep their bounds.
// WatchAligned keeps Control's parent laid out from now on: when the parent
// resizes or loses a child, and when Control is shown or hidden.
void WatchAligned(QWidget* Control);
void ArrangeAligned(QWidget* Container);

// The Qt shape of a cursor; none for crDefault (the parent's cursor shows).
std::optional<Qt::CursorShape> CursorShapeOf(TCursor Value);

} // namespace gripix::platform::detail
