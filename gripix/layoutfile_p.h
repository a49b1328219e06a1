#pragma once
// Saved layouts: the bounds and visibility of the registered controls as
// JSON, keyed by each control's path below the Parent, so that a layout
// written in one run of an application restores in the next; since
// controls can be dropped into other containers, each control's parent too.

#include <gripix/gesturerecord_p.h>
#include <gripix/platform/reparent_p.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QIODevice;
class QWidget;

namespace gripix {

// What the layout file asks of its controller.
class TLayoutHost {
public:
    // The Parent, below which the controls are keyed by their paths.
    virtual QWidget* EditedParent() const = 0;
    // The registered controls, in registration order.
    virtual QList<QWidget*> RegisteredControls() const = 0;
    virtual bool IsRegistered(const QWidget* Control) const = 0;
    // The order in which a control was registered, which reordering leaves
    // alone; none for a control that is not registered.
    virtual std::optional<int> RegistrationSerial(const QWidget* Control) const = 0;
    // A restore first ends a gesture under way, keeping the targets where
    // they are. This and Deselect tell whether the controller outlived the
    // events (a handler may free the Parent, and the controller and this with it).
    virtual bool AbortGesture() = 0;
    // The controls the layout hides leave the selection, as one change.
    virtual bool Deselect(const QList<QPointer<QWidget>>& Controls) = 0;
    // The bounds (BoundsInParent's coordinates) a control is restored to.
    virtual platform::TRect RestoredBounds(const QWidget* Control, const platform::TRect& Bounds) const = 0;
    // The restored layout is one gesture, after which the handles follow.
    virtual void FinishRestore(const TGestureRecord& Record) = 0;
    // The parents controls started in (see TContainerDrop), by which paths
    // key them: the tree the next run of the application starts with.
    virtual QWidget* HomeParent(const QWidget* Control) const = 0;
    virtual QList<QWidget*> HomeChildren(const QWidget* Container) const = 0;
    // Whether a layout records each control's parent (version 2): while
    // DropIntoContainers is on, or a control lies outside the container it
    // started in.
    virtual bool SavesParents() const = 0;
    // Moves controls into other parents; what changed, for each move made.
    virtual std::vector<std::optional<TParentChange>> Reparent(const std::vector<platform::TReparent>& Moves) = 0;

protected:
    ~TLayoutHost() = default;
};

// Its errors are the user's to read, translated in its context.
class TLayoutFile {
    Q_DECLARE_TR_FUNCTIONS(gripix::TLayoutFile)

public:
    explicit TLayoutFile(TLayoutHost& Host)
        : Host(Host) {}
    TLayoutFile(const TLayoutFile&) = delete;
    TLayoutFile& operator=(const TLayoutFile&) = delete;

    // The forms of TGripix::SaveLayout and RestoreLayout.
    QByteArray Save() const;
    bool Save(QIODevice* Device, QString* Error) const;
    bool Save(const QString& FileName, QString* Error) const;
    bool Restore(QIODevice* Device, QString* Error);
    bool Restore(const QByteArray& Data, QString* Error);

private:
    TLayoutHost& Host;
};

} // namespace gripix
