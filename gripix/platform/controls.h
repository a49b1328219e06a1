#pragma once
// The control model on Qt widgets: which widgets are controls, their parent
// and children, Tag, Align, Cursor, visibility, bounds in the client
// coordinates of the parent control, page controls and their tab sheets.
//
// A control is a QWidget. Inner parts of composite widgets (Qt names them
// qt_..., ours are marked), grab handles, the controller's own window and
// menu bars are not controls. Labels (and our image control) are graphic
// controls; every other control is windowed.

#include <gripix/gripix_export.h>
#include <gripix/platform/color.h>
#include <gripix/platform/geometry.h>

#include <QList>
#include <cstdint>

class QWidget;
class QTabWidget;

namespace gripix::platform {

using TControl = QWidget;

enum TAlign : uint8_t {
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
    alCustom
};

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// What a widget is
GRIPIX_EXPORT bool IsInnerPart(const QWidget* Widget);
GRIPIX_EXPORT void MarkInnerPart(QWidget* Widget);
// A control wherever Qt puts it, also where the widget would be an inner
// part (what a scroll area scrolls, the content of an MDI sub-window).
GRIPIX_EXPORT void MarkControl(QWidget* Widget);
GRIPIX_EXPORT void MarkNotAControl(QWidget* Widget);
GRIPIX_EXPORT void MarkGraphicControl(QWidget* Widget);
GRIPIX_EXPORT bool IsControl(const QWidget* Widget);
GRIPIX_EXPORT bool IsWinControl(const QWidget* Widget);
// A top-level window or one of our forms embedded as a child.
GRIPIX_EXPORT bool IsForm(const QWidget* Widget);
// The control an inner part belongs to; the widget itself for a control;
// null for a widget that belongs to no control.
GRIPIX_EXPORT QWidget* ControlOf(QWidget* Widget);

// The control tree
GRIPIX_EXPORT QWidget* ParentControl(const QWidget* Control);
// The child controls, bottom of the z-order first (a tab sheet's pages in
// page order).
GRIPIX_EXPORT QList<QWidget*> Controls(const QWidget* Container);
// The same, only those whose bounds hold a screen point.
GRIPIX_EXPORT QList<QWidget*> ControlsAt(const QWidget* Container, TPoint ScreenPoint);
// The top-level form that holds the control (the control itself when it is one).
GRIPIX_EXPORT QWidget* GetParentForm(const QWidget* Control);
// Whether Ancestor lies on the parent chain of Control (not Control itself).
GRIPIX_EXPORT bool IsAncestorOf(const QWidget* Ancestor, const QWidget* Control);

// Per-control values, kept in the dynamic properties "Tag", "Align", "Cursor"
GRIPIX_EXPORT intptr_t Tag(const QWidget* Control);
GRIPIX_EXPORT void SetTag(QWidget* Control, intptr_t Value);
// A widget laid out by a Qt layout that is not ours counts as alCustom.
GRIPIX_EXPORT TAlign Align(const QWidget* Control);
// Aligned controls are laid out along the edges of their parent, in child
// order; the others keep their bounds.
GRIPIX_EXPORT void SetAlign(QWidget* Control, TAlign Value);
GRIPIX_EXPORT TCursor Cursor(const QWidget* Control);
// crDefault unsets the Qt cursor.
GRIPIX_EXPORT void SetCursor(QWidget* Control, TCursor Value);
// The control's own visibility flag (a hidden page is not visible).
GRIPIX_EXPORT bool Visible(const QWidget* Control);
// Whether the control and every control above it below the container are
// visible: a control on a hidden page or in a hidden panel cannot be seen.
GRIPIX_EXPORT bool VisibleWithin(const QWidget* Control, const QWidget* Container);
GRIPIX_EXPORT void SetVisible(QWidget* Control, bool Value);

// Bounds in the client coordinates of the parent control
GRIPIX_EXPORT int Left(const QWidget* Control);
GRIPIX_EXPORT int Top(const QWidget* Control);
GRIPIX_EXPORT int Width(const QWidget* Control);
GRIPIX_EXPORT int Height(const QWidget* Control);
GRIPIX_EXPORT TRect BoundsRect(const QWidget* Control);
// On an aligned control only the free size is kept; the parent is laid out anew.
// A scroll area keeps a pixel of viewport beside its scroll bars.
GRIPIX_EXPORT void SetBounds(QWidget* Control, int ALeft, int ATop, int AWidth, int AHeight);
// A plain move, for a widget that no layout places (a grab handle).
GRIPIX_EXPORT void MoveTo(QWidget* Control, int ALeft, int ATop);
GRIPIX_EXPORT void SetLeft(QWidget* Control, int Value);
GRIPIX_EXPORT void SetTop(QWidget* Control, int Value);
GRIPIX_EXPORT void SetWidth(QWidget* Control, int Value);
GRIPIX_EXPORT void SetHeight(QWidget* Control, int Value);
// The client area of a container: the widget less a form's menu bar.
GRIPIX_EXPORT TRect ClientRect(const QWidget* Container);
GRIPIX_EXPORT TPoint ClientToScreen(const QWidget* Container, TPoint P);
GRIPIX_EXPORT TPoint ScreenToClient(const QWidget* Container, TPoint P);
// Schedules a repaint (of the whole control, or of an area in its widget
// coordinates); Update paints what is pending at once.
GRIPIX_EXPORT void Invalidate(QWidget* Control);
GRIPIX_EXPORT void Invalidate(QWidget* Control, const TRect& Area);
GRIPIX_EXPORT void Update(QWidget* Control);

// Page controls (QTabWidget) and tab sheets (their pages)
GRIPIX_EXPORT bool IsPageControl(const QWidget* Widget);
GRIPIX_EXPORT bool IsTabSheet(const QWidget* Widget);
GRIPIX_EXPORT QTabWidget* AsPageControl(QWidget* Widget);
GRIPIX_EXPORT QWidget* ActivePage(const QWidget* PageControl);
GRIPIX_EXPORT void SetActivePage(QWidget* PageControl, QWidget* Page);
GRIPIX_EXPORT int PageCount(const QWidget* PageControl);
GRIPIX_EXPORT QWidget* Page(const QWidget* PageControl, int Index);
GRIPIX_EXPORT int PageIndex(const QWidget* Page);
// The index of the tab at a point in the page control's client coordinates, -1 when none.
GRIPIX_EXPORT int IndexOfTabAt(const QWidget* PageControl, TPoint ClientPoint);

// The control's background colour, kept in the dynamic property "Color"
// (clBtnFace when none was set); setting it fills the background.
GRIPIX_EXPORT TColor Color(const QWidget* Control);
GRIPIX_EXPORT void SetColor(QWidget* Control, TColor Value);

} // namespace gripix::platform
