#pragma once
// The control model's parts that the library keeps to itself: what the
// controller needs of it, and what the files of the control model share.

#include <gripix/platform/controls.h>

#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace gripix::platform {

// Whether ControlsAt(Container, ScreenPoint) lists Control.
GRIPIX_AUTOTEST_EXPORT bool ListsControlAt(const QWidget* Container, const QWidget* Control, TPoint ScreenPoint);

// Tells when a widget or one of its ancestors gets another parent, or may be
// in another window (a tool bar or dock widget floats out of its window or
// docks again), so that what depends on the widget's window can be looked up
// again.
class TAncestryWatch {
public:
    TAncestryWatch();
    ~TAncestryWatch();
    TAncestryWatch(const TAncestryWatch&) = delete;
    TAncestryWatch& operator=(const TAncestryWatch&) = delete;

    void Watch(QWidget* Widget, std::function<void()> Changed);

private:
    class TFilter;
    std::unique_ptr<TFilter> Filter;
};

// Bounds in the client coordinates of the control's parent widget, which
// scrolling leaves alone (a control inside a scroll area lies on the
// scrolled content). Undo and saved layouts keep these, and put them back
// exactly: the smallest size SetBounds keeps is for what the user drags.
TRect BoundsInParent(const QWidget* Control);
void SetBoundsInParent(QWidget* Control, const TRect& Bounds);

// Makes the tab under a screen point current, when it is another tab of a
// tab widget or of a tab bar than the current one; whether it did. The
// control's listeners hear of it, also while its signals are silenced.
GRIPIX_AUTOTEST_EXPORT bool ShowTabAt(QWidget* Control, TPoint ScreenPoint);

// Silencing a control's OnClick while it is hooked. Returns what
// RestoreOnClick needs to give the control its previous state back.
GRIPIX_AUTOTEST_EXPORT bool SilenceOnClick(QWidget* Control);
GRIPIX_AUTOTEST_EXPORT void RestoreOnClick(QWidget* Control, bool Previous);

} // namespace gripix::platform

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

// The Qt shape of a cursor; none for crDefault (the parent's cursor shows).
std::optional<Qt::CursorShape> CursorShapeOf(TCursor Value);

} // namespace gripix::platform::detail
