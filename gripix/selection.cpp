// Registration and selection of controls, lookups and hit tests.
#include <gripix/gripix.h>

#include <gripix/gripix_p.h>
#include <gripix/registeredobj.h>
#include <gripix/screengeometry_p.h>
#include <gripix/targetobj.h>
#include <gripix/targetschange_p.h>
#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/controls.h>
#include <gripix/platform/guard_p.h>
#include <gripix/platform/hitindex_p.h>
#include <gripix/platform/painthook_p.h>

#include <QScopedValueRollback>

namespace gripix {

using namespace platform;

namespace {

// What the controller can edit: the Parent and the controls of its window,
// not another window, a top-level widget or a dock widget floated out.
bool InParentWindow(const QWidget* Parent, const QWidget* Control)
{
    return Control == Parent || (!Control->isWindow() && GetParentForm(Control) == GetParentForm(Parent));
}

// Why a controller refuses to register a control, null when it does not.
const char* RegistrationRefusal(const TGripix* Controller, const QWidget* Control, const QWidget* ParentForm)
{
    if (!Control)
        return "it is null";
    if (!InParentWindow(Controller->Parent(), Control))
        return "it lies outside the Parent's window";
    if (Control == Controller)
        return "it is the controller itself";
    if (Control == Controller->Parent() && !Controller->EditParent())
        return "it is the Parent, and EditParent is off";
    if (Control == ParentForm)
        return "it is the Parent's form";
    if (Tag(Control) == Controller->Tags.LookOnly)
        return "its Tag is LookOnly";
    if (Controller->RegisteredIndex(Control) >= 0)
        return "it is registered already";
    return nullptr;
}

} // namespace

int TGripix::RegisterControl(QWidget* Control)
{
    if (const char* Rule = RegistrationRefusal(this, Control, FParentForm)) {
        d->Refusals.Note(Control, Rule);
        return -1;
    }
    TRegisteredObj* Entry = RegList.Append(std::make_unique<TRegisteredObj>(this, Control));
    Entry->DestroyWatch = WatchControl(Control);
    Entry->Serial = d->Registrations++;
    d->Free.Free(Control);
    return RegList.IndexOf(Control);
}

int TGripix::UnRegisterControl(QWidget* Control)
{
    // The pressed control of a gesture may be registered without being a target.
    if (Control && Control == ClickedCtrl && !EndGesture(geAbort))
        return -1;
    if (!Outlives(this, [&] { DeleteTarget(Control); }))
        return -1;
    const int Index = RegisteredIndex(Control);
    if (Index < 0)
        return -1;
    d->Free.Forget(Control);
    d->Drop.Forget(Control);
    // Taken out before it is freed, so that nothing reached while the
    // control is unhooked sees a half-removed registration.
    RegList.Take(Index).reset();
    return Index;
}

void TGripix::UnRegisterAll()
{
    // The pressed control loses its hook, and with it the gesture's release.
    if (!EndGesture(geAbort) || !Outlives(this, [this] { ClearTargets(); }))
        return;
    d->Free.ForgetAll();
    RegList.TakeAll().clear();
}

int TGripix::RegisteredIndex(const QWidget* Control) const
{
    return RegList.IndexOf(Control);
}

TRegisteredObj* TGripix::getRegObj(const QWidget* Control) const
{
    return RegList.Find(Control);
}

int TGripix::TargetIndex(const QWidget* Control) const
{
    return TargetList.IndexOf(Control);
}

QWidget* TGripix::Targets(int Index) const
{
    if (Index < 0 || Index >= TargetCount())
        return nullptr;
    return TargetList[Index]->Target;
}

int TGripix::AddTarget(QWidget* Control)
{
    const TTargetsChangeScope Gather(this);
    // A controller that is off, or in a form editor, has no working handles to give.
    if (d->Destroying || !FEnabled || d->Designing || FState != scsReady || !Control || (Control == FParent && !FEditParent))
        return -1;
    if (!InParentWindow(FParent, Control))
        return -1;
    if (TargetCount() > 0 && Tag(Control) == Tags.BlockMulti)
        return -1;
    const int Existing = TargetIndex(Control);
    if (!VisibleWithin(Control, FParent) || Control == FParentForm || Existing >= 0)
        return Existing;
    TTargetObj* Target = TargetList.Append(std::make_unique<TTargetObj>(this, Control));
    const int Index = TargetList.IndexOf(Control);
    // A registered control's destruction reaches ControlDestroyed through
    // its registration, which goes only after the target does.
    if (RegisteredIndex(Control) < 0 && RegisterControl(Control) < 0)
        Target->DestroyWatch = WatchControl(Control);
    if (FParentForm)
        platform::SetActiveControl(FParentForm, nullptr);
    RefreshButtonsAfterSelecting(Target);
    Target->PlaceButtons();
    TargetsChanged();
    return Index;
}

int TGripix::DeleteTarget(QWidget* Control)
{
    const TTargetsChangeScope Gather(this);
    const int Index = TargetIndex(Control);
    if (Index < 0)
        return -1;
    // Taken out of a gesture under way, which goes on with the others.
    TargetList[Index]->RevertDrag();
    TargetList.Take(Index).reset();
    RefreshButtonsAfterSelecting(nullptr);
    TargetsChanged();
    return Index;
}

void TGripix::ClearTargets()
{
    if (TargetList.empty())
        return;
    const TTargetsChangeScope Gather(this);
    for (const auto& Target : TargetList)
        Target->RevertDrag();
    TargetList.TakeAll().clear();
    if (d->Destroying)
        return;
    RefreshButtons();
    TargetsChanged();
}

bool TGripix::TargetsChanged()
{
    if (d->InControlDestruction) {
        if (!std::exchange(d->TargetsChangedPending, true))
            QMetaObject::invokeMethod(
                this, [this] {
                    d->TargetsChangedPending = false;
                    TargetsChanged();
                },
                Qt::QueuedConnection);
        return true;
    }
    if (!RaiseEvent(this, OnTargetChange, this))
        return false;
    if (d->TargetsChangeDepth > 0)
        d->TargetsChangeGathered = true;
    else if (!RaiseSignal(this, &TGripix::targetsChanged))
        return false;
    AnnounceSelectionChanged(FParent);
    return true;
}

QMetaObject::Connection TGripix::WatchControl(QWidget* Control)
{
    return connect(Control, &QObject::destroyed, this, [this](QObject* Gone) { ControlDestroyed(Gone); });
}

void TGripix::ControlDestroyed(QObject* Gone)
{
    // Only the address is compared: the widget part of the object is gone.
    auto* Control = static_cast<QWidget*>(Gone);
    // The control may go with a whole tree of widgets (its container's
    // children go first, and the container may be a target): the target
    // events wait until the destruction is over, when the handlers find a
    // consistent world.
    const QScopedValueRollback Destruction(d->InControlDestruction, true);
    const bool Pressed = Control == ClickedCtrl;
    if (Pressed)
        ClickedCtrl = nullptr;
    if (FState != scsReady && IsTarget(Control)) {
        // The gone control is taken out untouched; the gesture goes on
        // without it unless it was the pressed one. Its last panel goes
        // with the overlay's next paint.
        TargetList.Take(TargetIndex(Control)).reset();
        if (Pressed && !EndGesture(geAbort))
            return;
        if (d->Overlay)
            Invalidate(d->Overlay);
        RefreshButtonsAfterSelecting(nullptr);
        TargetsChanged();
    } else if (Pressed && !EndGesture(geAbort)) {
        return;
    }
    UnRegisterControl(Control);
}

bool TGripix::RegisterControlR(QWidget* Control, TRecursionVector Vector, bool Recurse)
{
    d->Refusals.Start();
    // A walk down from the Parent registers what lies below it: the Parent
    // is its root, not a control refused.
    const bool IncludeSelf = Control != FParent || FEditParent || Vector == trecParent;
    bool Ok = false;
    if (!Outlives(this, [&] { Ok = ApplyRecursive(Control, &TGripix::RegisterControl, Recurse, IncludeSelf, Vector); }))
        return false;
    d->Refusals.Finish("RegisterControlR");
    return Ok;
}

bool TGripix::UnRegisterControlR(QWidget* Control, TRecursionVector Vector, bool Recurse)
{
    return ApplyRecursive(Control, &TGripix::UnRegisterControl, Recurse, true, Vector);
}

bool TGripix::AddTargetR(QWidget* Control, TRecursionVector Vector, bool Recurse)
{
    return ApplyRecursive(Control, &TGripix::AddTarget, Recurse, true, Vector);
}

bool TGripix::DeleteTargetR(QWidget* Control, TRecursionVector Vector, bool Recurse)
{
    return ApplyRecursive(Control, &TGripix::DeleteTarget, Recurse, true, Vector);
}

bool TGripix::ApplyRecursive(QWidget* C, TIndexOperation Op, bool Recurse, bool IncludeSelf, TRecursionVector Vector)
{
    if (d->Destroying || FState != scsReady) {
        d->Refusals.Note(C, d->Destroying ? "the controller is being destroyed" : "a drag is under way");
        return false;
    }
    const TTargetsChangeScope Gather(this);
    // The events an operation raises may free controls the walk has yet to
    // reach: it holds guarded pointers, and a control gone counts as refused.
    // They may free the controller too, which ends the walk: each step
    // tells whether the controller is still there.
    const QPointer<QWidget> Self(C);
    bool Ok = true;
    const auto Apply = [&](QWidget* X) {
        if (!X) {
            d->Refusals.Note(nullptr, "it is null, or was destroyed during the walk");
            Ok = false;
            return true;
        }
        return Outlives(this, [&] {
            if ((this->*Op)(X) == -1)
                Ok = false;
        });
    };
    const auto ApplyBelow = [&](const QPointer<QWidget>& X, TRecursionVector Way) {
        if (!Recurse || !X)
            return true;
        return Outlives(this, [&] {
            if (!ApplyRecursive(X, Op, true, false, Way))
                Ok = false;
        });
    };
    const auto ApplyToChildren = [&] {
        if (!Self)
            return true;
        QList<QPointer<QWidget>> Children;
        for (QWidget* K : Controls(Self))
            Children.append(K);
        for (const QPointer<QWidget>& K : Children)
            if (!Apply(K) || !ApplyBelow(K, trecChild))
                return false;
        return true;
    };
    const auto ApplyToParents = [&] {
        for (QPointer<QWidget> P = Self ? ParentControl(Self) : nullptr; P && P != FParent; P = P ? ParentControl(P) : nullptr)
            if (!Apply(P) || !ApplyBelow(P, trecParent))
                return false;
        return true;
    };
    if (IncludeSelf && !Apply(Self))
        return false;
    switch (Vector) {
    case trecChild:
        return ApplyToChildren() && Ok;
    case trecParent:
        // A control that is not below the Parent is refused.
        if (Self && Self != FParent && !IsAncestorOf(FParent, Self)) {
            d->Refusals.Note(Self, "it does not lie below the Parent");
            Ok = false;
        }
        return ApplyToParents() && Ok;
    case trecBoth:
        return ApplyToChildren() && ApplyToParents() && Ok;
    }
    return Ok;
}

QWidget* TGripix::TargetCtrlFromPt(TPoint ScreenPt) const
{
    QWidget* Candidate = nullptr;
    for (auto It = TargetList.rbegin(); It != TargetList.rend(); ++It) {
        QWidget* Control = (*It)->Target;
        if (!PointInControl(ScreenPt, Control))
            continue;
        if (!IsWinControl(Control))
            return Control;
        // The deeper windowed control wins over its ancestors.
        if (!Candidate || IsAncestorOf(Candidate, Control))
            Candidate = Control;
    }
    return Candidate;
}

QWidget* TGripix::RegisteredCtrlFromPt(TPoint ScreenPt, QWidget* Container) const
{
    if (!Container)
        Container = FParent;
    // Only registered children that hold the point are offered, topmost last.
    const QList<QWidget*> Children = d->HitIndex->ControlsAt(Container, ScreenPt);
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) {
        QWidget* C = *It;
        if (!VisibleWithin(C, Container))
            continue;
        QWidget* Hit = C;
        if (QWidget* Page = IsPageControl(C) ? ActivePage(C) : nullptr)
            if (QWidget* Inner = RegisteredCtrlFromPt(ScreenPt, Page))
                Hit = Inner;
        if (IsWinControl(Hit))
            if (QWidget* Inner = RegisteredCtrlFromPt(ScreenPt, Hit))
                Hit = Inner;
        return Hit;
    }
    return nullptr;
}

} // namespace gripix
