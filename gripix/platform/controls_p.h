#pragma once
// What the files of the control model share.

#include <QPoint>
#include <QSize>

class QWidget;

namespace gripix::platform::detail {

// Where a container's client area starts in its widget coordinates: a form
// with a menu bar carries the offset in the property "gripixClientOffset".
QPoint ClientOrigin(const QWidget* Container);
// A form places its menu bar above the client area: the origin moves down.
void SetClientOrigin(QWidget* Container, QPoint Origin);

// The smallest size a control is given, so that Qt can lay it out. A scroll
// area keeps a pixel of viewport beside each scroll bar it may show: with
// none, a wrapping text edit stops wrapping, needs its bar only while the bar
// is hidden, and shows and hides it for ever.
QSize SmallestSize(const QWidget* Control);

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

} // namespace gripix::platform::detail
