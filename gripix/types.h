#pragma once
// The controller's shared enumerations, sets, event types and tag record.

#include <gripix/gripix_export.h>
#include <gripix/platform/form.h>
#include <gripix/platform/geometry.h>
#include <gripix/platform/set.h>

#include <QObject>
#include <cstdint>
#include <functional>

class QWidget;

namespace gripix {
Q_NAMESPACE_EXPORT(GRIPIX_EXPORT)

using platform::TPoint;
using platform::TRect;
using platform::TShiftState;
using platform::TNotifyEvent;
using platform::TKeyEvent;

// Handles per target: the four edges, or the edges and the corners.
enum TGripixBtnCount : uint8_t {
    gripix4btns,
    gripix8btns
};
Q_ENUM_NS(TGripixBtnCount)

enum TSizeBtnShapeType : uint8_t {
    tszbSquare,
    tszbTriangle,
    tszbCircle,
    tszbRoundRect,
    tszbRhombus,
    tszbMockTube
};
Q_ENUM_NS(TSizeBtnShapeType)

// When the move panel is drawn during a drag.
enum TCarryFrameType : uint8_t {
    Show,
    Hide,
    SizingOnly,
    MovingOnly
};
Q_ENUM_NS(TCarryFrameType)

// Which handles follow the drag frame.
enum TReSizeFrameType : uint8_t {
    tszfNone,
    tszfButtons,
    tzfRButtons,
    tszfRButton
};
Q_ENUM_NS(TReSizeFrameType)

// What happens to the handles that do not follow the frame.
enum TReSizeHideType : uint8_t {
    tszhNone,
    tszhMove,
    tszhHide
};
Q_ENUM_NS(TReSizeHideType)

// Int-sized, as the signals carry it: PyQt reads an enumeration argument as an int.
enum TSCState : int {
    scsReady,  // no drag under way
    scsMoving, // the targets follow the pointer
    scsSizing, // the targets are resized through one handle position
};
Q_ENUM_NS(TSCState)

enum TBtnPos : uint8_t {
    bpNone,
    bpLeft,
    bpTop,
    bpRight,
    bpBottom,
    bpTopLeft,
    bpTopRight,
    bpBottomRight,
    bpBottomLeft
};
Q_ENUM_NS(TBtnPos)

// Direction of the recursive registration and selection operations.
enum TRecursionVector : uint8_t {
    trecChild,
    trecParent,
    trecBoth
};
Q_ENUM_NS(TRecursionVector)

// What TGripix::Arrange does to the targets: align an edge or the centre
// line to the first target's, give them its width, height or size, space
// them evenly between the outermost two, or raise or lower them among their
// siblings.
enum TArrangeKind : uint8_t {
    akLefts,
    akRights,
    akTops,
    akBottoms,
    akHorzCenters, // equal x centres
    akVertCenters, // equal y centres
    akSameWidth,
    akSameHeight,
    akSameSize,
    akSpaceHorz,
    akSpaceVert,
    akBringToFront,
    akSendToBack,
};
Q_ENUM_NS(TArrangeKind)

using TBtnPosSet = platform::TSet<TBtnPos, uint16_t>;
inline constexpr TBtnPosSet AllBtnPositions = TBtnPosSet::Range(bpLeft, bpBottomLeft);

using TStartEndEvent = std::function<void(QObject* Sender, TSCState State)>;
using TDuringEvent = std::function<void(QObject* Sender, int dx, int dy, TSCState State)>;
using TMouseDownEvent = std::function<void(QObject* Sender, QWidget* Target, TPoint TargetPt, bool& handled)>;
using TSetCursorEvent = std::function<void(QObject* Sender, QWidget* Target, TPoint TargetPt, bool& handled)>;
using TContextPopupEvent = std::function<void(QObject* Sender, TPoint MousePos, bool& Handled)>;

// The Tag values that restrict what may be done to a registered control.
struct TGripixTags {
    intptr_t PermitMove = 2013;
    intptr_t BlockMove = 2019;
    intptr_t PermitMultiMove = 2016;
    intptr_t BlockMultiMove = 2023;
    intptr_t PermitResize = 2014;
    intptr_t BlockResize = 2020;
    intptr_t PermitMultiResize = 2018;
    intptr_t BlockMultiResize = 2025;
    intptr_t PermitAll = 2015;
    intptr_t BlockAll = 2021;
    intptr_t PermitMulti = 2017;
    intptr_t BlockMulti = 2024;
    intptr_t LookOnly = 2012;
    intptr_t OnlyLeftBtn = 2000;
    intptr_t OnlyTopBtn = 1999;
    intptr_t OnlyRightBtn = 2001;
    intptr_t OnlyBottomBtn = 2002;
    intptr_t OnlyLeftBottomBtns = 2005;
    intptr_t OnlyLeftRightBtns = 2006;
    intptr_t OnlyTopBottomBtns = 2003;
    intptr_t OnlyTopRightBtns = 2004;
    intptr_t OnlySideBtns = 2009;
    intptr_t OnlyLeftTopRightBtns = 2007;
    intptr_t OnlyLeftTopBottomBtns = 2008;
};

} // namespace gripix
