#pragma once
// The control model on Qt widgets: which widgets are controls, their parent
// and children, Tag, Align, Cursor, visibility, bounds in the client
// coordinates of the parent control, page controls and their tab sheets.
//
// A control is a QWidget. Inner parts of composite widgets (Qt names them
// qt_..., ours are marked), grab handles, the controller's own window and
// menu bars are not controls. Labels (and our image control) are graphic
// controls; every other control is windowed.

#include <gripix/platform/color.h>
#include <gripix/platform/geometry.h>

#include <QList>
#include <cstdint>

class QWidget;
class QTabWidget;

namespace gripix::platform {

using TControl = QWidget;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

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
bool IsInnerPart(const QWidget* Widget);
void MarkInnerPart(QWidget* Widget);
void MarkNotAControl(QWidget* Widget);
void MarkGraphicControl(QWidget* Widget);
bool IsControl(const QWidget* Widget);
bool IsWinControl(const QWidget* Widget);
// A top-level window or one of our forms embedded as a child.
bool IsForm(const QWidget* Widget);
// The control an inner part belongs to; the widget itself for a control;
// null for a widget that belongs to no control.
QWidget* ControlOf(QWidget* Widget);

// The control tree
QWidget* ParentControl(const QWidget* Control);
// The child controls, bottom of the z-order first (a tab sheet's pages in
// page order).
QList<QWidget*> Controls(const QWidget* Container);
// The same, only those whose bounds hold a screen point.
QList<QWidget*> ControlsAt(const QWidget* Container, TPoint ScreenPoint);
// The top-level form that holds the control (the control itself when it is one).
QWidget* GetParentForm(const QWidget* Control);
// Whether Ancestor lies on the parent chain of Control (not Control itself).
bool IsAncestorOf(const QWidget* Ancestor, const QWidget* Control);

// Per-control values, kept in the dynamic properties "Tag", "Align", "Cursor"
intptr_t Tag(const QWidget* Control);
void SetTag(QWidget* Control, intptr_t Value);
// A widget laid out by a Qt layout that is not ours counts as alCustom.
TAlign Align(const QWidget* Control);
// Aligned controls are laid out along the edges of their parent, in child
// order; the others keep their bounds.
void SetAlign(QWidget* Control, TAlign Value);
TCursor Cursor(const QWidget* Control);
// crDefault unsets the Qt cursor.
void SetCursor(QWidget* Control, TCursor Value);
// The control's own visibility flag (a hidden page is not visible).
bool Visible(const QWidget* Control);
void SetVisible(QWidget* Control, bool Value);

// Bounds in the client coordinates of the parent control
int Left(const QWidget* Control);
int Top(const QWidget* Control);
int Width(const QWidget* Control);
int Height(const QWidget* Control);
TRect BoundsRect(const QWidget* Control);
// On an aligned control only the free size is kept; the parent is laid out anew.
void SetBounds(QWidget* Control, int ALeft, int ATop, int AWidth, int AHeight);
void SetLeft(QWidget* Control, int Value);
void SetTop(QWidget* Control, int Value);
void SetWidth(QWidget* Control, int Value);
void SetHeight(QWidget* Control, int Value);
// The client area of a container: the widget less a form's menu bar.
TRect ClientRect(const QWidget* Container);
TPoint ClientToScreen(const QWidget* Container, TPoint P);
TPoint ScreenToClient(const QWidget* Container, TPoint P);
// Schedules a repaint; Update paints what is pending at once.
void Invalidate(QWidget* Control);
void Update(QWidget* Control);

// Page controls (QTabWidget) and tab sheets (their pages)
bool IsPageControl(const QWidget* Widget);
bool IsTabSheet(const QWidget* Widget);
QTabWidget* AsPageControl(QWidget* Widget);
QWidget* ActivePage(const QWidget* PageControl);
void SetActivePage(QWidget* PageControl, QWidget* Page);
int PageCount(const QWidget* PageControl);
QWidget* Page(const QWidget* PageControl, int Index);
int PageIndex(const QWidget* Page);
// The index of the tab at a point in the page control's client coordinates, -1 when none.
int IndexOfTabAt(const QWidget* PageControl, TPoint ClientPoint);

// Silencing a control's OnClick while it is hooked. Returns what
// RestoreOnClick needs to give the control its previous state back.
bool SilenceOnClick(QWidget* Control);
void RestoreOnClick(QWidget* Control, bool Previous);

// The control's background colour, kept in the dynamic property "Color"
// (clBtnFace when none was set); setting it fills the background.
TColor Color(const QWidget* Control);
void SetColor(QWidget* Control, TColor Value);

} // namespace gripix::platform
