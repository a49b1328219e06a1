#pragma once
// TGripix, the run-time editing controller. One controller is attached to a
// container (its owner, the Parent); the controls inside it that are
// registered can be selected, moved and resized with the mouse and the
// keyboard, within the limits the tag rules set.

#include <gripix/gripix_export.h>
#include <gripix/controllist.h>
#include <gripix/registeredobj.h>
#include <gripix/targetobj.h>
#include <gripix/types.h>
#include <gripix/platform/canvas.h>
#include <gripix/platform/constraints.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/form.h>
#include <gripix/platform/graphics.h>
#include <gripix/platform/menus.h>

#include <QIODevice>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <vector>

namespace gripix {

// Held by pointer or taken by reference only: their headers are not installed.
namespace platform {
struct TLMessage;
using TWndMethod = std::function<void(TLMessage&)>;
} // namespace platform

enum TGestureKind : uint8_t;
struct TBoundsChange;
class TGripixPrivate;

using platform::TCanvas;
using platform::TColor;
using platform::TPicture;
using platform::TPopupMenu;
using platform::TSizeConstraints;

// Where a controller works: in the application, or in a form editor, where
// Enabled is only stored and no hook is ever installed, so that the editor
// keeps its own mouse and keyboard.
enum TGripixMode : uint8_t {
    gmRunTime,
    gmDesignTime
};

class GRIPIX_EXPORT TGripix : public platform::TForm {
    Q_OBJECT
    // The published properties. Designer has no editor for the ones marked
    // DESIGNABLE false (the constraints, the pictures, the menu): set in code.
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int TargetCount READ TargetCount NOTIFY targetsChanged)
    Q_PROPERTY(bool EditParent READ EditParent WRITE SetEditParent NOTIFY editParentChanged)
    Q_PROPERTY(QWidget* Parent READ Parent CONSTANT)
    Q_PROPERTY(gripix::platform::TSizeConstraints Constraints READ Constraints WRITE SetConstraints DESIGNABLE false NOTIFY constraintsChanged)
    Q_PROPERTY(bool MoveOnly READ MoveOnly WRITE SetMoveOnly NOTIFY moveOnlyChanged)
    Q_PROPERTY(gripix::TGripixBtnCount BtnCount READ BtnCount WRITE SetBtnCount NOTIFY btnCountChanged)
    Q_PROPERTY(int BtnSize READ BtnSize WRITE SetBtnSize NOTIFY btnSizeChanged)
    Q_PROPERTY(int BtnAlphaBlend READ BtnAlphaBlend WRITE SetBtnAlphaBlend NOTIFY btnAlphaBlendChanged)
    Q_PROPERTY(QColor BtnColor READ btnColor WRITE setBtnColor NOTIFY btnColorChanged)
    Q_PROPERTY(QColor HoverBtnColor READ hoverBtnColor WRITE setHoverBtnColor NOTIFY hoverBtnColorChanged)
    Q_PROPERTY(QColor DisabledBtnColor READ disabledBtnColor WRITE setDisabledBtnColor NOTIFY disabledBtnColorChanged)
    Q_PROPERTY(gripix::TSizeBtnShapeType BtnShape READ BtnShape WRITE SetBtnShape NOTIFY btnShapeChanged)
    Q_PROPERTY(QColor BtnFrameColor READ btnFrameColor WRITE setBtnFrameColor NOTIFY btnFrameColorChanged)
    Q_PROPERTY(QColor HoverBtnFrameColor READ hoverBtnFrameColor WRITE setHoverBtnFrameColor NOTIFY hoverBtnFrameColorChanged)
    Q_PROPERTY(QColor DisabledBtnFrameColor READ disabledBtnFrameColor WRITE setDisabledBtnFrameColor NOTIFY disabledBtnFrameColorChanged)
    Q_PROPERTY(gripix::platform::TPicture* BtnImage READ BtnImage WRITE SetBtnImage DESIGNABLE false NOTIFY btnImageChanged)
    Q_PROPERTY(gripix::platform::TPicture* HoverBtnImage READ HoverBtnImage WRITE SetHoverBtnImage DESIGNABLE false NOTIFY hoverBtnImageChanged)
    Q_PROPERTY(gripix::platform::TPicture* DisabledBtnImage READ DisabledBtnImage WRITE SetDisabledBtnImage DESIGNABLE false NOTIFY disabledBtnImageChanged)
    Q_PROPERTY(bool StretchBtnImage READ StretchBtnImage WRITE SetStretchBtnImage NOTIFY stretchBtnImageChanged)
    Q_PROPERTY(int SelectionKey READ SelectionKey WRITE SetSelectionKey NOTIFY selectionKeyChanged)
    Q_PROPERTY(int SelectionSelectParentKey READ SelectionSelectParentKey WRITE SetSelectionSelectParentKey NOTIFY selectionSelectParentKeyChanged)
    Q_PROPERTY(int SelectionTabKey READ SelectionTabKey WRITE SetSelectionTabKey NOTIFY selectionTabKeyChanged)
    Q_PROPERTY(int MoveLeftKey READ MoveLeftKey WRITE SetMoveLeftKey NOTIFY moveLeftKeyChanged)
    Q_PROPERTY(int MoveRightKey READ MoveRightKey WRITE SetMoveRightKey NOTIFY moveRightKeyChanged)
    Q_PROPERTY(int MoveUpKey READ MoveUpKey WRITE SetMoveUpKey NOTIFY moveUpKeyChanged)
    Q_PROPERTY(int MoveDownKey READ MoveDownKey WRITE SetMoveDownKey NOTIFY moveDownKeyChanged)
    Q_PROPERTY(int DisableGridAlignKey READ DisableGridAlignKey WRITE SetDisableGridAlignKey NOTIFY disableGridAlignKeyChanged)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid NOTIFY showGridChanged)
    Q_PROPERTY(int GridSize READ GridSize WRITE SetGridSize NOTIFY gridSizeChanged)
    Q_PROPERTY(bool AlignToGrid READ AlignToGrid WRITE SetAlignToGrid NOTIFY alignToGridChanged)
    Q_PROPERTY(QColor GridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)
    Q_PROPERTY(QColor GridColorContrast READ gridColorContrast WRITE setGridColorContrast NOTIFY gridColorContrastChanged)
    Q_PROPERTY(bool MultiTargetResize READ MultiTargetResize WRITE SetMultiTargetResize NOTIFY multiTargetResizeChanged)
    Q_PROPERTY(gripix::platform::TCanvas* MovePanelCanvas READ MovePanelCanvas CONSTANT)
    Q_PROPERTY(gripix::platform::TPicture* MovePanelImage READ MovePanelImage WRITE SetMovePanelImage DESIGNABLE false NOTIFY movePanelImageChanged)
    Q_PROPERTY(bool StretchMovePanelImage READ StretchMovePanelImage WRITE SetStretchMovePanelImage NOTIFY stretchMovePanelImageChanged)
    Q_PROPERTY(int MovePanelAlphaBlend READ MovePanelAlphaBlend WRITE SetMovePanelAlphaBlend NOTIFY movePanelAlphaBlendChanged)
    Q_PROPERTY(bool ApplySizes READ ApplySizes WRITE SetApplySizes NOTIFY applySizesChanged)
    Q_PROPERTY(bool ShowFrame READ ShowFrame WRITE SetShowFrame NOTIFY showFrameChanged)
    Q_PROPERTY(gripix::TCarryFrameType CarryFrame READ CarryFrame WRITE SetCarryFrame NOTIFY carryFrameChanged)
    Q_PROPERTY(gripix::TReSizeFrameType ResizeFrameType READ ResizeFrameType WRITE SetResizeFrameType NOTIFY resizeFrameTypeChanged)
    Q_PROPERTY(gripix::TReSizeHideType ResizeIgnoreMethod READ ResizeIgnoreMethod WRITE SetResizeIgnoreMethod NOTIFY resizeIgnoreMethodChanged)
    Q_PROPERTY(gripix::platform::TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu DESIGNABLE false NOTIFY popupMenuChanged)
    Q_PROPERTY(int CancelDragKey READ CancelDragKey WRITE SetCancelDragKey NOTIFY cancelDragKeyChanged)
    // Arranging
    Q_PROPERTY(bool SnapToSiblings READ SnapToSiblings WRITE SetSnapToSiblings NOTIFY snapToSiblingsChanged)
    Q_PROPERTY(int SnapDistance READ SnapDistance WRITE SetSnapDistance NOTIFY snapDistanceChanged)
    Q_PROPERTY(bool SnapEqualSpacing READ SnapEqualSpacing WRITE SetSnapEqualSpacing NOTIFY snapEqualSpacingChanged)
    Q_PROPERTY(bool MarqueeSelect READ MarqueeSelect WRITE SetMarqueeSelect NOTIFY marqueeSelectChanged)
    Q_PROPERTY(bool KeepInParent READ KeepInParent WRITE SetKeepInParent NOTIFY keepInParentChanged)
    Q_PROPERTY(bool DragOnFirstPress READ DragOnFirstPress WRITE SetDragOnFirstPress NOTIFY dragOnFirstPressChanged)
    Q_PROPERTY(int KeepAspectKey READ KeepAspectKey WRITE SetKeepAspectKey NOTIFY keepAspectKeyChanged)
    Q_PROPERTY(bool ShowDistances READ ShowDistances WRITE SetShowDistances NOTIFY showDistancesChanged)
    Q_PROPERTY(bool DropIntoContainers READ DropIntoContainers WRITE SetDropIntoContainers NOTIFY dropIntoContainersChanged)
    // Free placement
    Q_PROPERTY(bool FreePlacement READ FreePlacement WRITE SetFreePlacement NOTIFY freePlacementChanged)
    // QWidget's own, which mean nothing for a hidden controller: declared again
    // as not designable, so that Designer's property editor leaves them out.
    // Its geometry stays, as the marker's place on the form; enabled is Enabled.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled DESIGNABLE false)
    Q_PROPERTY(QSizePolicy sizePolicy READ sizePolicy WRITE setSizePolicy DESIGNABLE false)
    Q_PROPERTY(QSize minimumSize READ minimumSize WRITE setMinimumSize DESIGNABLE false)
    Q_PROPERTY(QSize maximumSize READ maximumSize WRITE setMaximumSize DESIGNABLE false)
    Q_PROPERTY(QSize sizeIncrement READ sizeIncrement WRITE setSizeIncrement DESIGNABLE false)
    Q_PROPERTY(QSize baseSize READ baseSize WRITE setBaseSize DESIGNABLE false)
    Q_PROPERTY(QPalette palette READ palette WRITE setPalette DESIGNABLE false)
    Q_PROPERTY(QFont font READ font WRITE setFont DESIGNABLE false)
#ifndef QT_NO_CURSOR
    Q_PROPERTY(QCursor cursor READ cursor WRITE setCursor RESET unsetCursor DESIGNABLE false)
#endif
    Q_PROPERTY(bool mouseTracking READ hasMouseTracking WRITE setMouseTracking DESIGNABLE false)
    Q_PROPERTY(bool tabletTracking READ hasTabletTracking WRITE setTabletTracking DESIGNABLE false)
    Q_PROPERTY(Qt::FocusPolicy focusPolicy READ focusPolicy WRITE setFocusPolicy DESIGNABLE false)
    Q_PROPERTY(Qt::ContextMenuPolicy contextMenuPolicy READ contextMenuPolicy WRITE setContextMenuPolicy DESIGNABLE false)
    Q_PROPERTY(bool acceptDrops READ acceptDrops WRITE setAcceptDrops DESIGNABLE false)
#if QT_CONFIG(tooltip)
    Q_PROPERTY(QString toolTip READ toolTip WRITE setToolTip DESIGNABLE false)
    Q_PROPERTY(int toolTipDuration READ toolTipDuration WRITE setToolTipDuration DESIGNABLE false)
#endif
#if QT_CONFIG(statustip)
    Q_PROPERTY(QString statusTip READ statusTip WRITE setStatusTip DESIGNABLE false)
#endif
#if QT_CONFIG(whatsthis)
    Q_PROPERTY(QString whatsThis READ whatsThis WRITE setWhatsThis DESIGNABLE false)
#endif
#if QT_CONFIG(accessibility)
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName DESIGNABLE false)
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription WRITE setAccessibleDescription DESIGNABLE false)
#endif
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection WRITE setLayoutDirection RESET unsetLayoutDirection DESIGNABLE false)
    Q_PROPERTY(bool autoFillBackground READ autoFillBackground WRITE setAutoFillBackground DESIGNABLE false)
#ifndef QT_NO_STYLE_STYLESHEET
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet DESIGNABLE false)
#endif
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale RESET unsetLocale DESIGNABLE false)
    Q_PROPERTY(Qt::InputMethodHints inputMethodHints READ inputMethodHints WRITE setInputMethodHints DESIGNABLE false)

public:
    // Owner must be a windowed control (in a form editor any widget); it owns the
    // controller and becomes its Parent. Throws platform::Exception when Owner is
    // null or not such a widget.
    explicit TGripix(QObject* Owner, TGripixMode Mode = gmRunTime);
    ~TGripix() override;

    // Settings
    // Enabled hooks the parent form and the registered controls; switching it
    // keeps the registrations and clears the selection.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Whether the Parent itself may be registered and selected.
    bool EditParent() const { return FEditParent; }
    void SetEditParent(bool Value) { Change(FEditParent, Value, &TGripix::editParentChanged); }
    QWidget* Parent() const { return FParent; }
    // Size limits of resized targets.
    TSizeConstraints& Constraints() { return FConstraints; }
    const TSizeConstraints& Constraints() const { return FConstraints; }
    void SetConstraints(const TSizeConstraints& Value) { Change(FConstraints, Value, &TGripix::constraintsChanged); }
    // Handles start no resize, and keyboard resizes need a tag that permits them.
    bool MoveOnly() const { return FMoveOnly; }
    void SetMoveOnly(bool Value);
    TGripixBtnCount BtnCount() const { return FBtnCount; }
    void SetBtnCount(TGripixBtnCount Value);
    // Handle size 3 to 50 and opacity 0 to 255; other values are ignored.
    int BtnSize() const { return FBtnSize; }
    void SetBtnSize(int Value);
    int BtnAlphaBlend() const { return FBtnAlphaBlend; }
    void SetBtnAlphaBlend(int Value);
    TSizeBtnShapeType BtnShape() const { return FBtnShape; }
    void SetBtnShape(TSizeBtnShapeType Value);
    // Handle colours; a colour of 0 is stored as 1.
    TColor BtnColor() const { return FBtnColor; }
    void SetBtnColor(TColor Value) { SetHandleColor(FBtnColor, Value, &TGripix::btnColorChanged); }
    TColor HoverBtnColor() const { return FHoverBtnColor; }
    void SetHoverBtnColor(TColor Value) { SetHandleColor(FHoverBtnColor, Value, &TGripix::hoverBtnColorChanged); }
    TColor DisabledBtnColor() const { return FDisabledBtnColor; }
    void SetDisabledBtnColor(TColor Value) { SetHandleColor(FDisabledBtnColor, Value, &TGripix::disabledBtnColorChanged); }
    TColor BtnFrameColor() const { return FBtnFrameColor; }
    void SetBtnFrameColor(TColor Value) { SetHandleColor(FBtnFrameColor, Value, &TGripix::btnFrameColorChanged); }
    TColor HoverBtnFrameColor() const { return FHoverBtnFrameColor; }
    void SetHoverBtnFrameColor(TColor Value) { SetHandleColor(FHoverBtnFrameColor, Value, &TGripix::hoverBtnFrameColorChanged); }
    TColor DisabledBtnFrameColor() const { return FDisabledBtnFrameColor; }
    void SetDisabledBtnFrameColor(TColor Value) { SetHandleColor(FDisabledBtnFrameColor, Value, &TGripix::disabledBtnFrameColorChanged); }
    // Handle pictures: the given picture is copied into the owned one.
    TPicture* BtnImage() { return &FBtnImage; }
    void SetBtnImage(TPicture* Value) { SetHandleImage(FBtnImage, Value, &TGripix::btnImageChanged); }
    TPicture* HoverBtnImage() { return &FHoverBtnImage; }
    void SetHoverBtnImage(TPicture* Value) { SetHandleImage(FHoverBtnImage, Value, &TGripix::hoverBtnImageChanged); }
    TPicture* DisabledBtnImage() { return &FDisabledBtnImage; }
    void SetDisabledBtnImage(TPicture* Value) { SetHandleImage(FDisabledBtnImage, Value, &TGripix::disabledBtnImageChanged); }
    bool StretchBtnImage() const { return FStretchBtnImage; }
    void SetStretchBtnImage(bool Value);
    // Virtual key codes; -1 counts as always held, 0 as never held.
    int SelectionKey() const { return FSelectionKey; }
    void SetSelectionKey(int Value) { Change(FSelectionKey, Value, &TGripix::selectionKeyChanged); }
    int SelectionSelectParentKey() const { return FSelectionSelectParentKey; }
    void SetSelectionSelectParentKey(int Value) { Change(FSelectionSelectParentKey, Value, &TGripix::selectionSelectParentKeyChanged); }
    int SelectionTabKey() const { return FSelectionTabKey; }
    void SetSelectionTabKey(int Value) { Change(FSelectionTabKey, Value, &TGripix::selectionTabKeyChanged); }
    int MoveLeftKey() const { return FMoveLeftKey; }
    void SetMoveLeftKey(int Value) { Change(FMoveLeftKey, Value, &TGripix::moveLeftKeyChanged); }
    int MoveRightKey() const { return FMoveRightKey; }
    void SetMoveRightKey(int Value) { Change(FMoveRightKey, Value, &TGripix::moveRightKeyChanged); }
    int MoveUpKey() const { return FMoveUpKey; }
    void SetMoveUpKey(int Value) { Change(FMoveUpKey, Value, &TGripix::moveUpKeyChanged); }
    int MoveDownKey() const { return FMoveDownKey; }
    void SetMoveDownKey(int Value) { Change(FMoveDownKey, Value, &TGripix::moveDownKeyChanged); }
    int DisableGridAlignKey() const { return FDisableGridAlignKey; }
    void SetDisableGridAlignKey(int Value) { Change(FDisableGridAlignKey, Value, &TGripix::disableGridAlignKeyChanged); }
    // Grid
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool Value);
    // The grid step and the keyboard step, 1 to 50.
    int GridSize() const { return FGridSize; }
    void SetGridSize(int Value);
    bool AlignToGrid() const { return FAlignToGrid; }
    void SetAlignToGrid(bool Value) { Change(FAlignToGrid, Value, &TGripix::alignToGridChanged); }
    TColor GridColor() const { return FGridColor; }
    void SetGridColor(TColor Value);
    TColor GridColorContrast() const { return FGridColorContrast; }
    void SetGridColorContrast(TColor Value);
    // Whether the handles stay usable while several controls are selected.
    bool MultiTargetResize() const { return FMultiTargetResize; }
    void SetMultiTargetResize(bool Value);
    // Move panel and drag frame
    TCanvas* MovePanelCanvas() { return &FMovePanelCanvas; }
    TPicture* MovePanelImage() { return &FMovePanelImage; }
    void SetMovePanelImage(TPicture* Value);
    bool StretchMovePanelImage() const { return FStretchMovePanelImage; }
    void SetStretchMovePanelImage(bool Value) { Change(FStretchMovePanelImage, Value, &TGripix::stretchMovePanelImageChanged); }
    // 0 to 255. Stored for the application, as are the panel picture and ShowFrame.
    int MovePanelAlphaBlend() const { return FMovePanelAlphaBlend; }
    void SetMovePanelAlphaBlend(int Value);
    // Targets follow the pointer during a drag, not only at its end.
    bool ApplySizes() const { return FApplySizes; }
    void SetApplySizes(bool Value) { Change(FApplySizes, Value, &TGripix::applySizesChanged); }
    bool ShowFrame() const { return FShowFrame; }
    void SetShowFrame(bool Value) { Change(FShowFrame, Value, &TGripix::showFrameChanged); }
    TCarryFrameType CarryFrame() const { return FCarryFrame; }
    void SetCarryFrame(TCarryFrameType Value);
    TReSizeFrameType ResizeFrameType() const { return FResizeFrameType; }
    void SetResizeFrameType(TReSizeFrameType Value);
    TReSizeHideType ResizeIgnoreMethod() const { return FResizeIgnoreMethod; }
    void SetResizeIgnoreMethod(TReSizeHideType Value);
    // Opened by a right click on a target; cleared when the menu is destroyed.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    // Undo: with a stack set, every finished gesture that changed bounds is
    // one command on it (consecutive keyboard steps of one kind on the same
    // selection merge). None by default; none again when the stack is destroyed.
    QUndoStack* UndoStack() const;
    void SetUndoStack(QUndoStack* Value);
    // A virtual key that, pressed during a drag, cancels it: every target
    // goes back to its bounds at the press. 0 (the default) is none.
    int CancelDragKey() const;
    void SetCancelDragKey(int Value);

    // The setters as code generated from a form edited in Qt Designer spells
    // them (uic writes a changed property P as setP). setEnabled hides the
    // hidden widget's own, which would only disable that widget.
    void setEnabled(bool Value) { SetEnabled(Value); }
    void setEditParent(bool Value) { SetEditParent(Value); }
    void setMoveOnly(bool Value) { SetMoveOnly(Value); }
    void setBtnCount(TGripixBtnCount Value) { SetBtnCount(Value); }
    void setBtnSize(int Value) { SetBtnSize(Value); }
    void setBtnAlphaBlend(int Value) { SetBtnAlphaBlend(Value); }
    void setBtnShape(TSizeBtnShapeType Value) { SetBtnShape(Value); }
    void setStretchBtnImage(bool Value) { SetStretchBtnImage(Value); }
    void setSelectionKey(int Value) { SetSelectionKey(Value); }
    void setSelectionSelectParentKey(int Value) { SetSelectionSelectParentKey(Value); }
    void setSelectionTabKey(int Value) { SetSelectionTabKey(Value); }
    void setMoveLeftKey(int Value) { SetMoveLeftKey(Value); }
    void setMoveRightKey(int Value) { SetMoveRightKey(Value); }
    void setMoveUpKey(int Value) { SetMoveUpKey(Value); }
    void setMoveDownKey(int Value) { SetMoveDownKey(Value); }
    void setDisableGridAlignKey(int Value) { SetDisableGridAlignKey(Value); }
    void setShowGrid(bool Value) { SetShowGrid(Value); }
    void setGridSize(int Value) { SetGridSize(Value); }
    void setAlignToGrid(bool Value) { SetAlignToGrid(Value); }
    void setMultiTargetResize(bool Value) { SetMultiTargetResize(Value); }
    void setStretchMovePanelImage(bool Value) { SetStretchMovePanelImage(Value); }
    void setMovePanelAlphaBlend(int Value) { SetMovePanelAlphaBlend(Value); }
    void setApplySizes(bool Value) { SetApplySizes(Value); }
    void setShowFrame(bool Value) { SetShowFrame(Value); }
    void setCarryFrame(TCarryFrameType Value) { SetCarryFrame(Value); }
    void setResizeFrameType(TReSizeFrameType Value) { SetResizeFrameType(Value); }
    void setResizeIgnoreMethod(TReSizeHideType Value) { SetResizeIgnoreMethod(Value); }
    void setCancelDragKey(int Value) { SetCancelDragKey(Value); }

    // The colours as Qt properties: QColor values, which Designer edits as
    // colours and uic passes to the setters (see platform::ToPropertyColor).
    QColor btnColor() const { return platform::ToPropertyColor(BtnColor()); }
    void setBtnColor(const QColor& Value) { SetBtnColor(platform::FromPropertyColor(Value)); }
    QColor hoverBtnColor() const { return platform::ToPropertyColor(HoverBtnColor()); }
    void setHoverBtnColor(const QColor& Value) { SetHoverBtnColor(platform::FromPropertyColor(Value)); }
    QColor disabledBtnColor() const { return platform::ToPropertyColor(DisabledBtnColor()); }
    void setDisabledBtnColor(const QColor& Value) { SetDisabledBtnColor(platform::FromPropertyColor(Value)); }
    QColor btnFrameColor() const { return platform::ToPropertyColor(BtnFrameColor()); }
    void setBtnFrameColor(const QColor& Value) { SetBtnFrameColor(platform::FromPropertyColor(Value)); }
    QColor hoverBtnFrameColor() const { return platform::ToPropertyColor(HoverBtnFrameColor()); }
    void setHoverBtnFrameColor(const QColor& Value) { SetHoverBtnFrameColor(platform::FromPropertyColor(Value)); }
    QColor disabledBtnFrameColor() const { return platform::ToPropertyColor(DisabledBtnFrameColor()); }
    void setDisabledBtnFrameColor(const QColor& Value) { SetDisabledBtnFrameColor(platform::FromPropertyColor(Value)); }
    QColor gridColor() const { return platform::ToPropertyColor(GridColor()); }
    void setGridColor(const QColor& Value) { SetGridColor(platform::FromPropertyColor(Value)); }
    QColor gridColorContrast() const { return platform::ToPropertyColor(GridColorContrast()); }
    void setGridColorContrast(const QColor& Value) { SetGridColorContrast(platform::FromPropertyColor(Value)); }

    // Arranging
    // Aligns, sizes or spaces the targets as one gesture (see TArrangeKind),
    // off the grid. A target keeps its bounds when its tag forbids the change
    // or it is aligned; sizes stay within Constraints. Whether any bounds
    // changed; with fewer than two targets nothing does.
    Q_INVOKABLE bool Arrange(gripix::TArrangeKind Kind);
    // Whether moved and resized selections snap onto their unselected
    // siblings and the Parent's edges, and from how far (0 to 50 pixels;
    // other values are ignored).
    bool SnapToSiblings() const;
    void SetSnapToSiblings(bool Value);
    int SnapDistance() const;
    void SetSnapDistance(int Value);
    void setSnapToSiblings(bool Value) { SetSnapToSiblings(Value); }
    // A left drag on the bare Parent draws a band and selects what it touches.
    bool MarqueeSelect() const;
    void SetMarqueeSelect(bool Value);
    void setMarqueeSelect(bool Value) { SetMarqueeSelect(Value); }
    void setSnapDistance(int Value) { SetSnapDistance(Value); }
    // With SnapToSiblings, a resize also snaps the width or height to a
    // sibling's, and a move the gap to a neighbour to a gap between two other
    // siblings in its row or column.
    bool SnapEqualSpacing() const;
    void SetSnapEqualSpacing(bool Value);
    void setSnapEqualSpacing(bool Value) { SetSnapEqualSpacing(Value); }
    // Moves, resizes, arrow steps, arranging and restored layouts keep each
    // target inside the client area of its parent control.
    bool KeepInParent() const;
    void SetKeepInParent(bool Value);
    void setKeepInParent(bool Value) { SetKeepInParent(Value); }
    // A press on an unselected control selects it and, if the pointer
    // moves, moves it (with the selection key, the whole selection) in the
    // same gesture.
    bool DragOnFirstPress() const;
    void SetDragOnFirstPress(bool Value);
    void setDragOnFirstPress(bool Value) { SetDragOnFirstPress(Value); }
    // A virtual key that, held during a resize through a handle, keeps the
    // width-to-height ratio of the targets' bounding box at the press; an
    // edge handle changes the other axis too, about its centre. 0 (the
    // default) is none.
    int KeepAspectKey() const;
    void SetKeepAspectKey(int Value);
    void setKeepAspectKey(int Value) { SetKeepAspectKey(Value); }
    // During a move or resize, the gaps from the moving box to the nearest
    // sibling or the Parent's edge on each side show as labels on the
    // overlay, in logical pixels and the Parent's font, until the drop.
    bool ShowDistances() const;
    void SetShowDistances(bool Value);
    void setShowDistances(bool Value) { SetShowDistances(Value); }
    // A move that ends with the pointer over a registered container (or the
    // bare Parent) other than the targets' parent makes it their parent, at
    // the same place on screen; while the drag is over one, it is outlined.
    bool DropIntoContainers() const;
    void SetDropIntoContainers(bool Value);
    void setDropIntoContainers(bool Value) { SetDropIntoContainers(Value); }

    // Free placement
    // While editing, the Qt layouts and splitters that place registered
    // controls let go of their containers' children: each keeps the bounds
    // it has on screen, and the registered ones move and resize like any
    // free control. A hidden page is freed when it is first shown. Freed
    // containers stay free when editing stops or this is switched off.
    bool FreePlacement() const;
    void SetFreePlacement(bool Value);
    void setFreePlacement(bool Value) { SetFreePlacement(Value); }

    // The tag values, read on every tag test.
    TGripixTags Tags;

    // Events, called when set. A mouse drag reports its start, each step and its
    // end, a keyboard step only its end. OnMouseDown and OnSetCursor come before
    // the controller acts; setting handled skips its own action.
    TStartEndEvent OnStartSizeMove;
    TDuringEvent OnDuringSizeMove;
    TStartEndEvent OnEndSizeMove;
    TNotifyEvent OnTargetChange;
    TNotifyEvent onButtonHover;
    TNotifyEvent onButtonUnhover;
    TMouseDownEvent OnMouseDown;
    // Stored only; no input raises it. Hides the form's own enter hook.
    TMouseDownEvent OnMouseEnter;
    TSetCursorEvent OnSetCursor;
    // Hides the form's own key hook: the controller's keys go here.
    TKeyEvent OnKeyDown;
    TContextPopupEvent OnContextPopup;

    // Registration. The index operations return the index, -1 when refused. The
    // ...R ones apply to the control and, by Vector, to its children, its
    // parents below the Parent or both, deeper when Recurse; false when any was
    // refused (RegisterControlR down from the Parent leaves the Parent out
    // unless EditParent, and counts no refusal for it). The two single ones
    // can be invoked by name, as a program that loads its forms with
    // QUiLoader calls them.
    Q_INVOKABLE int RegisterControl(QWidget* Control);
    bool RegisterControlR(QWidget* Control, TRecursionVector Vector, bool Recurse);
    Q_INVOKABLE int UnRegisterControl(QWidget* Control);
    bool UnRegisterControlR(QWidget* Control, TRecursionVector Vector, bool Recurse);
    void UnRegisterAll();
    int RegisteredIndex(const QWidget* Control) const;
    TRegisteredObj* getRegObj(const QWidget* Control) const;
    int RegisteredCount() const { return RegList.size(); }
    // Null when Index is out of range, as Targets.
    TRegisteredObj* RegisteredObj(int Index) const { return Index >= 0 && Index < RegisteredCount() ? RegList[Index] : nullptr; }

    // Selection
    int AddTarget(QWidget* Control);
    bool AddTargetR(QWidget* Control, TRecursionVector Vector, bool Recurse);
    int DeleteTarget(QWidget* Control);
    bool DeleteTargetR(QWidget* Control, TRecursionVector Vector, bool Recurse);
    void ClearTargets();
    int TargetIndex(const QWidget* Control) const;
    int TargetCount() const { return TargetList.size(); }
    QWidget* Targets(int Index) const;
    TTargetObj* TargetObj(int Index) const { return Index >= 0 && Index < TargetCount() ? TargetList[Index] : nullptr; }
    bool IsTarget(const QWidget* Control) const { return TargetIndex(Control) >= 0; }
    // A new list of the target controls in selection order.
    QList<QWidget*> getSelected() const;

    // Hit tests at screen points
    QWidget* TargetCtrlFromPt(TPoint ScreenPt) const;
    QWidget* RegisteredCtrlFromPt(TPoint ScreenPt, QWidget* Container = nullptr) const;

    // Reordering of the registrations (no window changes its z-order)
    void toFront(QWidget* Control);
    void toBack(QWidget* Control);

    // Saved layouts: the bounds (in the client coordinates of the control's
    // parent widget, so inside a scroll area whatever the scroll position)
    // and visibility of the registered controls below the Parent, as JSON
    // keyed by each control's path of objectNames below the Parent ("Panel2/
    // Edit1"; a control without a name that alone names it is keyed by its
    // class and its index among the siblings of that class, "QLineEdit#2",
    // counting the registered ones in registration order, then the others in
    // z order). While DropIntoContainers is on, or once a control lies
    // outside the container it started in, each control's parent is saved
    // too (version 2), and a control keeps the path of where it started.
    // The file form replaces the file only once all of it is written; on a
    // failure Error says why.
    bool SaveLayout(QIODevice* Device, QString* Error = nullptr) const;
    QByteArray SaveLayout() const;
    bool SaveLayout(const QString& FileName, QString* Error = nullptr) const;
    // Puts the controls into their saved parents first, then gives the bounds.
    // All or nothing: on a fault anywhere in the layout nothing changes, the
    // result is false and Error says what and where. Registered controls the
    // layout does not name keep their bounds; unknown members are skipped
    // and named in Error. A device that reports a failed read, also after
    // the whole layout, fails, and so does one that gives more than 32 MiB.
    bool RestoreLayout(QIODevice* Device, QString* Error = nullptr);
    bool RestoreLayout(const QByteArray& Data, QString* Error = nullptr);

    // The grab handles follow targets whose bounds changed elsewhere.
    void Update();
    void UpdateBtns();

    // State shared with the target objects, the grab handles and the input handling
    TSCState State() const { return FState; }
    int BtnNum() const { return FBtnNum; }
    TBtnPosSet EnabledBtns() const { return FEnabledBtns; }
    TBtnPos DragBtnPos() const { return FDragBtnPos; }
    QWidget* ParentForm() const { return FParentForm; }
    void RefreshButtons();
    void ResizeButtons(bool Replace);
    void RepaintGrid();
    bool BtnEnabled(TBtnPos Pos) const;
    bool AllTargetsUnaligned() const;
    int ClampToConstraints(int Value, bool Vertical) const;

protected:
    // QWidget::setEnabled on the controller, by any path, switches it as SetEnabled does.
    void EnabledChanged(bool Value) override { SetEnabled(Value); }

Q_SIGNALS:
    // Beside the On... events, in the same order: the selection changed, once
    // per call or gesture that changed it; a mouse gesture or an arrow step
    // started, took a step, ended (also when it was cut short), every end
    // after its start.
    void targetsChanged();
    void sizeMoveStarted(gripix::TSCState State);
    void sizeMoveStep(int dx, int dy, gripix::TSCState State);
    void sizeMoveFinished(gripix::TSCState State);
    // Once for every control whose bounds a finished gesture, keyboard step,
    // arrangement or restored layout changed, in the client coordinates of
    // its parent widget (see SaveLayout).
    void controlGeometryChanged(QWidget* Control, QRect OldBounds, QRect NewBounds);
    // A control that a drop, a restored layout, or an undo or redo of them
    // moved into another parent widget; after a drop or a restored layout
    // its controlGeometryChanged follows, with its bounds in the new one.
    void controlParentChanged(QWidget* Control, QWidget* OldParent, QWidget* NewParent);
    // Each published property that can change tells its change.
    void enabledChanged();
    void editParentChanged();
    void constraintsChanged();
    void moveOnlyChanged();
    void btnCountChanged();
    void btnSizeChanged();
    void btnAlphaBlendChanged();
    void btnColorChanged();
    void hoverBtnColorChanged();
    void disabledBtnColorChanged();
    void btnShapeChanged();
    void btnFrameColorChanged();
    void hoverBtnFrameColorChanged();
    void disabledBtnFrameColorChanged();
    void btnImageChanged();
    void hoverBtnImageChanged();
    void disabledBtnImageChanged();
    void stretchBtnImageChanged();
    void selectionKeyChanged();
    void selectionSelectParentKeyChanged();
    void selectionTabKeyChanged();
    void moveLeftKeyChanged();
    void moveRightKeyChanged();
    void moveUpKeyChanged();
    void moveDownKeyChanged();
    void disableGridAlignKeyChanged();
    void showGridChanged();
    void gridSizeChanged();
    void alignToGridChanged();
    void gridColorChanged();
    void gridColorContrastChanged();
    void multiTargetResizeChanged();
    void movePanelImageChanged();
    void stretchMovePanelImageChanged();
    void movePanelAlphaBlendChanged();
    void applySizesChanged();
    void showFrameChanged();
    void carryFrameChanged();
    void resizeFrameTypeChanged();
    void resizeIgnoreMethodChanged();
    void popupMenuChanged();
    void cancelDragKeyChanged();
    void snapToSiblingsChanged();
    void snapDistanceChanged();
    void snapEqualSpacingChanged();
    void marqueeSelectChanged();
    void keepInParentChanged();
    void dragOnFirstPressChanged();
    void keepAspectKeyChanged();
    void showDistancesChanged();
    void dropIntoContainersChanged();
    void freePlacementChanged();

private:
    friend class TGripixPrivate;
    friend class TRegisteredObj;
    friend class TGrabHandle;
    friend class TTargetObj;

    // The unnamed state, first made and last gone.
    const std::unique_ptr<TGripixPrivate> d;

    // The message switch of the parent form and the hooked registered controls.
    void ParentWindowProc(const platform::TWndMethod& OldProc, platform::TLMessage& Message);
    // Sender is null for a deferred click, or the pressed grab handle.
    void HandleMouseDown(QObject* Sender, TShiftState Shift);
    void HandleMouseMove();
    void HandleMouseUp();
    TShiftState CurrentShiftState() const;
    void KeyMoveTargets(int DX, int DY);
    void KeySizeTargets(int DW, int DH);
    // Asks for the move panels' repaint on the Parent's overlay, once the
    // dragged targets followed the present step.
    void PaintFrames();

    // How a gesture ends.
    enum TGestureEnd : uint8_t {
        gePlace,  // the release: the targets take their dragged bounds and the end is reported
        geAbort,  // cancel mode, switching off, a control or the controller going away:
                  // the targets keep their dragged bounds, no event
        geRevert, // the cancel key, an undo or redo: every target goes back to its bounds at the press
    };
    // The one way a gesture ends, whatever ends it: the capture is released,
    // State, the pressed handle and the cursor are reset. Does nothing when
    // no gesture is under way. Whether the controller outlived the events
    // of the end (a handler may free the Parent, and the controller with it).
    bool EndGesture(TGestureEnd How);

    // Any handler may free the Parent, and the controller with it. Every
    // event member and signal is raised through the guards of guard_p.h,
    // and so is every call that may raise one where more code follows: once
    // the controller is gone, nothing of it is touched again. The private
    // operations whose callers go on after them return whether the
    // controller outlived them.

    // The one place where every change of bounds ends (see gesturerecord_p.h).
    bool FinishGesture(TGestureKind Kind, const std::vector<TBoundsChange>& Record);

    using TIndexOperation = int (TGripix::*)(QWidget*);
    bool ApplyRecursive(QWidget* C, TIndexOperation Op, bool Recurse, bool IncludeSelf, TRecursionVector Vector);
    using TChangedSignal = void (TGripix::*)();
    // Stores a changed value and tells the property's listeners; an
    // unchanged value does nothing at all. Whether the value changed and
    // the controller outlived its listeners.
    template <typename T>
    bool Change(T& Field, const T& Value, TChangedSignal Changed)
    {
        if (Field == Value)
            return false;
        Field = Value;
        return RaiseChanged(Changed);
    }
    // Raises a property's change signal; whether the controller outlived it.
    bool RaiseChanged(TChangedSignal Changed);
    void SetHandleColor(TColor& Field, TColor Value, TChangedSignal Changed);
    void SetHandleImage(TPicture& Field, const TPicture* Value, TChangedSignal Changed);
    void Reorder(QWidget* Control, bool ReverseOthers);
    // A control destroyed while registered or selected is dropped at once.
    QMetaObject::Connection WatchControl(QWidget* Control);
    void ControlDestroyed(QObject* Control);

    // Message hook and mouse
    void ParentFormWndProc(platform::TLMessage& Message);
    // The parent form is the Parent's window of the moment: a Parent built
    // before it is put into its window, or moved to another, takes the form
    // hook and the handles along.
    void FollowParentForm();
    void HookParentForm();
    void DeferredMouseProc(platform::TLMessage& Message);
    bool PassToCaptureOwner(const platform::TWndMethod& OldProc, platform::TLMessage& Message);
    // A child's press reaches the switch as a parent notification.
    void ParentNotify(platform::TLMessage& Message);
    // Every controller that exists, in the order they were made. One that
    // must end another's gesture asks it through the functions below.
    static QList<TGripix*>& LiveControllers();
    // Whether a drag or band of this controller is under way (on Form).
    bool GestureRuns() const;
    bool GestureOn(const QWidget* Form) const;
    // Lets go of the capture of a gesture or band that ended; the gestures
    // of the controllers that still run take theirs back.
    void ReleaseCapture(QWidget* Holder);
    void ReclaimCapture();
    void RequestMouseDown(bool MultiSelect, bool FromChildNotify);
    void SetCursorMessage(const platform::TWndMethod& OldProc, platform::TLMessage& Message);
    void CancelMode(platform::TLMessage& Message);
    void ShowContextPopup();

    // Keyboard
    void KeyDown(platform::TLMessage& Message);
    // Gives a target new bounds and its handles their place; what changed.
    TBoundsChange ApplyStep(TTargetObj* Target, const TRect& Bounds);
    // Whether the tags let a control of that tag be resized (X and Y: the sides asked for).
    bool ResizeAllowed(intptr_t ControlTag, int DW, int DH) const;
    // Whether the key is left to the controller's commands: not when the
    // form's key preview or OnKeyDown took it, nor when they freed the controller.
    bool PreviewKeyDown(platform::TLMessage& Message);
    bool ArrowCommand(int DX, int DY);
    bool SelectNextRegistered();
    void SelectTargetParent();

    // Painting
    void ParentPaint(QObject* Sender);
    void OverlayPaint(QObject* Sender);

    // Dragging: a step computes the targets' dragged bounds, then (after
    // its events) the controls and handles follow, then PaintFrames.
    void DragTargets(int dx, int dy);
    void FollowDrag();

    // Selection
    bool TargetsChanged();
    // Something moved a target or a container of targets: their handles
    // follow once the present event is done.
    void WatchedBoundsChanged(QWidget* Changed);
    void PlaceStaleButtons();
    // Recomputes the usable handle positions after the selection changed:
    // Added is the target just added, null after a removal. The other
    // targets' handles keep their looks when neither the usable positions
    // nor the single or multiple selection changed.
    void RefreshButtonsAfterSelecting(TTargetObj* Added);
    void RefreshButtons(TTargetObj* Added, bool SelectionOnly);

    uint8_t FBtnNum = 8;
    TControlList<TTargetObj, &TTargetObj::Target> TargetList;
    TControlList<TRegisteredObj, &TRegisteredObj::Control> RegList;
    TSCState FState = scsReady;
    bool FMoveOnly = false;
    int FBtnAlphaBlend = 255;
    int FBtnSize = 5;
    TPoint DownPos;
    TColor FBtnColor = 0xFFFF00;
    TColor FHoverBtnColor = 0xFFFF00;
    TColor FDisabledBtnColor = 0x808080;
    TBtnPosSet FEnabledBtns = AllBtnPositions;
    bool FMultiTargetResize = true;
    bool FEnabled = false;
    bool FAlignToGrid = true;
    QWidget* ClickedCtrl = nullptr;
    TBtnPos FDragBtnPos = bpNone;
    int FGridSize = 8;
    platform::TWndMethod SavedSelfWindowProc;
    platform::TWndMethod SavedFormWindowProc;
    QPointer<QWidget> FParentForm;
    QPointer<TPopupMenu> FPopupMenu;
    bool MouseDownPending = false;
    QWidget* FParent = nullptr;
    TColor FGridColorContrast = 0xFFFFFF;
    TColor FGridColor = 0x808080;
    TColor FBtnFrameColor = 0xFF0000;
    TColor FHoverBtnFrameColor = 0xFF0000;
    TColor FDisabledBtnFrameColor = platform::clNone;
    TSizeBtnShapeType FBtnShape = tszbCircle;
    TReSizeFrameType FResizeFrameType = tszfNone;
    TReSizeHideType FResizeIgnoreMethod = tszhNone;
    bool FShowFrame = true;
    bool FApplySizes = false;
    TCarryFrameType FCarryFrame = Show;
    TGripixBtnCount FBtnCount = gripix8btns;
    int FSelectionKey = 16;
    int FSelectionSelectParentKey = 27;
    int FSelectionTabKey = 9;
    int FMoveLeftKey = 37;
    int FMoveUpKey = 38;
    int FMoveRightKey = 39;
    int FMoveDownKey = 40;
    int FDisableGridAlignKey = 18;
    bool FShowGrid = false;
    TCanvas FMovePanelCanvas;
    int FMovePanelAlphaBlend = 255;
    TPicture FMovePanelImage;
    TPicture FBtnImage;
    TPicture FHoverBtnImage;
    bool FEditParent = false;
    TPicture FDisabledBtnImage;
    bool FStretchBtnImage = true;
    bool FStretchMovePanelImage = true;
    TSizeConstraints FConstraints;
};

// Cancels the active control of every form from Control up its parent chain.
GRIPIX_EXPORT void SendCancelMode(QWidget* Control, intptr_t Sender);

} // namespace gripix
