#pragma once
// The controller's state that users never see: the hooks, the surfaces it
// draws on, the watches, and the features built beside the controller. It
// lives behind TGripix's one pointer, so that a new feature changes neither
// the installed header nor the size of a TGripix.

#include <gripix/gripix.h>
#include <gripix/arranger_p.h>
#include <gripix/containerdrop_p.h>
#include <gripix/distancelabels_p.h>
#include <gripix/freeplacement_p.h>
#include <gripix/keepaspect_p.h>
#include <gripix/layoutfile_p.h>
#include <gripix/marquee_p.h>
#include <gripix/refusallog_p.h>
#include <gripix/snapguides_p.h>
#include <gripix/undorecorder_p.h>

#include <gripix/platform/graphics.h>
#include <gripix/platform/handlelayer.h>
#include <gripix/platform/painthook_p.h>

#include <QPointer>
#include <QSet>
#include <deque>
#include <functional>
#include <memory>

namespace gripix {

class TTargetObj;

namespace platform {
class TAncestryWatch;
class TGeometryWatch;
class THitIndex;
class TWndProcHook;
} // namespace platform

class GRIPIX_AUTOTEST_EXPORT TGripixPrivate : TArrangeHost, TDistanceHost, TDropHost, TFreePlacementHost, TLayoutHost, TMarqueeHost, TSnapHost, TUndoHost {
public:
    TGripixPrivate(TGripix* Controller, TGripixMode Mode);
    ~TGripixPrivate();
    TGripixPrivate(const TGripixPrivate&) = delete;
    TGripixPrivate& operator=(const TGripixPrivate&) = delete;

    static TGripixPrivate* Get(const TGripix* Controller) { return Controller->d.get(); }

    // The surface the handles are drawn on, made on first use.
    platform::THandleLayer* HandleLayer();
    // Ends a gesture under way, keeping the targets where they are, and the
    // drags of the other controllers on the form; whether the controller
    // outlived the ends' events.
    bool AbortGesture() override;
    // The other controllers on the form whose drag runs: the controls a drag
    // holds are its own until it ends.
    QList<QPointer<TGripix>> OtherDragsOnForm() const;
    // A handle picture at a handle's size, scaled once per picture and size.
    const TPicture& ScaledBtnImage(const TPicture& Image, int W, int H) const;
    // The bounds To (BoundsRect's coordinates) that a change from From gives
    // Control, kept inside its parent control while KeepInParent is on.
    platform::TRect KeptInParent(const QWidget* Control, const platform::TRect& From, const platform::TRect& To) const override;
    // The edges that a resize step of dx, dy through the dragged handle
    // moves: with KeepAspectKey held, keeping the ratio of the targets' box
    // at the press, as far as the tags let the other axis change.
    TEdgeShift SizingShift(int dx, int dy) const;
    // The selected controls, to find those that a target carries (InsideTarget).
    QSet<const QWidget*> TargetControls() const;
    // Raises controlParentChanged; whether the controller outlived it.
    bool AnnounceParent(QWidget* Control, const TParentChange& Change) override;

    TGripix* const q;
    // In a form editor: Enabled is only stored, nothing is hooked or painted.
    const bool Designing;

    // The hit tests' index of the registered controls; outlives the registrations.
    std::unique_ptr<platform::THitIndex> HitIndex;
    // The controller's own window and the parent form, hooked.
    std::unique_ptr<platform::TWndProcHook> SelfHook;
    std::unique_ptr<platform::TWndProcHook> FormHook;
    // The parent form is the Parent's window of the moment: a Parent built
    // before it is put into its window, or moved to another, takes the form
    // hook and the handles along.
    std::unique_ptr<platform::TAncestryWatch> ParentFormWatch;
    // The surface above the Parent's children that the move panels are drawn on.
    QPointer<platform::TOverlay> Overlay;
    QPointer<platform::THandleLayer> Layer;
    // Watches the targets and their containers, so that the handles follow
    // whatever moves them.
    platform::TGeometryWatch* BoundsWatch = nullptr;

    // The window that holds the mouse capture for the present gesture.
    QPointer<QWidget> CaptureHolder;
    // Where the pending click was pressed.
    TPoint DeferredDownPos;
    // Gestures started so far, and the one whose end is under way: its end
    // events see State still the gesture's, and a handler there that ends
    // it again finds it ending, or starts the next one.
    quint64 Gestures = 0;
    quint64 EndingGesture = 0;

    // Registrations made so far, for TRegisteredObj::Serial.
    int Registrations = 0;
    bool StaleButtonsPending = false;
    bool InControlDestruction = false;
    // An undo command calls the gesture off: its events wait until the stack
    // is done with the command, which a handler clearing the stack would free.
    bool CallingOff = false;
    bool TargetsChangedPending = false;
    // Whether the gesture under way signalled its start, which its end's signal answers.
    bool StartSignalled = false;
    // The open scopes of TTargetsChangeScope, and whether a change waits for the outermost end.
    int TargetsChangeDepth = 0;
    bool TargetsChangeGathered = false;
    bool Destroying = false;
    // The number of targets, as 0, 1 or 2 for several, that the handles' looks were last decided for.
    int LookedTargetCount = 0;

    // The CancelDragKey property.
    int CancelDragKey = 0;
    // The KeepInParent property.
    bool KeepInParent = false;
    // The DragOnFirstPress property.
    bool DragOnFirstPress = false;
    // The KeepAspectKey property.
    int KeepAspectKey = 0;

    // The features, each reaching the controller through its own interface.
    TSnapGuides Snap {*this};
    TArranger Arranger {*this};
    TLayoutFile LayoutFile {*this};
    TUndoRecorder Undo;
    TMarquee Marquee {*this};
    TFreePlacement Free {*this};
    // Why the last RegisterControlR came out false.
    TRefusalLog Refusals;
    TDistanceLabels Distances {*this};
    TContainerDrop Drop {*this};

private:
    // Shared by the features' interfaces.
    QWidget* EditedParent() const override;
    QList<QWidget*> RegisteredControls() const override;
    std::vector<QWidget*> RegisteredControlsNear(const QWidget* Surface, const QRect& Area) const override;
    // TArrangeHost
    QList<QWidget*> ArrangedControls() const override;
    bool ArrangeMoveAllowed(intptr_t ControlTag, int X, int Y) const override;
    bool ArrangeResizeAllowed(intptr_t ControlTag, int X, int Y) const override;
    int ArrangeClamp(int Value, bool Vertical) const override;
    std::optional<TBoundsChange> ArrangeTarget(QWidget* Control, const TRect& Bounds) override;
    void FinishArrange(const TGestureRecord& Record) override;
    void FinishRestack(TStackRecord Old, TStackRecord New) override;
    // TFreePlacementHost
    bool Editing() const override;
    // TLayoutHost, TMarqueeHost, TUndoHost and TDropHost
    bool IsRegistered(const QWidget* Control) const override;
    std::optional<int> RegistrationSerial(const QWidget* Control) const override;
    bool Deselect(const QList<QPointer<QWidget>>& Controls) override;
    void FinishRestore(const TGestureRecord& Record) override;
    QWidget* HomeParent(const QWidget* Control) const override;
    QList<QWidget*> HomeChildren(const QWidget* Container) const override;
    bool SavesParents() const override;
    std::vector<std::optional<TParentChange>> Reparent(const std::vector<platform::TReparent>& Moves) override;
    platform::TRect RestoredBounds(const QWidget* Control, const platform::TRect& Bounds) const override;
    void RevertGesture() override;
    void PlaceHandles() override;
    // TMarqueeHost
    QWidget* MarqueeCaptureWindow() const override;
    void ReleaseCapture(QWidget* Window) override;
    bool ClearSelection() override;
    bool AddToSelection(QWidget* Control) override;
    // TDropHost
    QList<QWidget*> RegisteredAt(const QWidget* Container, TPoint ScreenPoint) const override;
    bool IsTarget(const QWidget* Control) const override;
    std::vector<QWidget*> DroppedTargets() const override;
    // TSnapHost and TDistanceHost
    QWidget* SnapHolder() const override;
    std::vector<TRect> SnapSiblings(const QWidget* Holder) const override;
    std::optional<TRect> DraggedBox(const QWidget* Holder, int dx, int dy) const override;
    // TSnapHost, TDistanceHost and TDropHost
    void InvalidateGuides(const TRect& Area) override;
    // TDistanceHost
    std::optional<TRect> MovingBox(const QWidget* Holder) const override;
    // The bounding box in Holder's coordinates of each target's RectOf, in its parent's.
    std::optional<TRect> TargetsBox(const QWidget* Holder, const std::function<TRect(const TTargetObj&)>& RectOf) const;

    struct TScaledImage {
        qint64 Source;
        int W;
        int H;
        TPicture Picture;
    };
    mutable std::deque<TScaledImage> ScaledImages;
};

} // namespace gripix
