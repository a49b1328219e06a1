#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/handlelayer.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace gripix::platform {

namespace {

// The interfaces made for handles, which Qt's cache owns.
QHash<const THandleItem*, QAccessible::Id>& HandleInterfaces()
{
    static QHash<const THandleItem*, QAccessible::Id> Instance;
    return Instance;
}

// One drawn handle: a grip with its name, where it lies on the screen.
class THandleAccessible : public QAccessibleInterface {
public:
    THandleAccessible(THandleLayer* ALayer, const THandleItem* AItem)
        : Layer(ALayer)
        , Item(AItem) {}

    // The guarded pointer turns null when the layer is destroyed. The other methods test it before
    // they touch Item, which is a plain pointer.
    bool isValid() const override { return Layer; }
    // With no object behind it, the interface can't be looked up by object in Qt's cache, so the
    // table above keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Layer ? Layer->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Layer.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text Kind) const override { return Kind == QAccessible::Name && Layer ? Item->AccessibleName() : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return Layer ? Item->ScreenRect().ToQRect() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Grip; }
    QAccessible::State state() const override
    {
        QAccessible::State State;
        State.invisible = !Layer || !Item->Visible();
        // Without a layer the handle counts as invisible but not disabled, since Item must not be
        // read then.
        State.disabled = Layer && !Item->Usable();
        return State;
    }

    // The item that took the handle's place.
    void SetItem(const THandleItem* Value) { Item = Value; }

private:
    QPointer<THandleLayer> Layer;
    // Not owned. ForgetHandle and MoveHandle keep it from pointing at an item that is gone.
    const THandleItem* Item;
};

// The layer: a grouping whose children are its shown handles.
class TLayerAccessible : public QAccessibleWidget {
public:
    explicit TLayerAccessible(THandleLayer* ALayer)
        : QAccessibleWidget(ALayer, QAccessible::Grouping)
        , Layer(ALayer) {}

    // Counted afresh on each call, because handles can be shown or hidden in between. Indexes skip
    // hidden handles: with A hidden and B and C shown, child(0) is B and child(1) is C.
    int childCount() const override { return int(Shown().size()); }
    QAccessibleInterface* child(int Index) const override
    {
        const std::vector<const THandleItem*> Items = Shown();
        if (Index < 0 || Index >= int(Items.size()))
            return nullptr;
        return InterfaceOf(Items[size_t(Index)]);
    }
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        // A search must not create interfaces, so this looks in the table and leaves InterfaceOf
        // alone. A handle nobody has asked for has no entry and can't be the one sought.
        const std::vector<const THandleItem*> Items = Shown();
        for (size_t I = 0; I < Items.size(); ++I)
            if (const auto Found = HandleInterfaces().constFind(Items[I]); Found != HandleInterfaces().constEnd() && QAccessible::accessibleInterface(*Found) == Child)
                return int(I);
        return -1;
    }

private:
    std::vector<const THandleItem*> Shown() const
    {
        std::vector<const THandleItem*> Result;
        for (const THandleItem* Item : Layer->Items())
            if (Item->Visible())
                Result.push_back(Item);
        return Result;
    }
    QAccessibleInterface* InterfaceOf(const THandleItem* Item) const
    {
        if (const auto Found = HandleInterfaces().constFind(Item); Found != HandleInterfaces().constEnd())
            return QAccessible::accessibleInterface(*Found);
        auto* Interface = new THandleAccessible(Layer, Item);
        // Registering hands ownership to Qt's cache; the stored id makes later queries return this
        // same interface.
        HandleInterfaces().insert(Item, QAccessible::registerAccessibleInterface(Interface));
        return Interface;
    }

    THandleLayer* const Layer;
};

// A selected control. While assistive technology listens, its interface is
// ours: what Qt's own interface told of it, and selected.
struct TSelectedControl {
    QPointer<QWidget> Control;
    // Editors that select it.
    int Owners = 0;
    // Set once Qt's own interface has been read and dropped. It stays false for a control selected
    // while nobody listened, which then keeps its ordinary interface.
    bool StandsIn = false;
    QAccessible::Role Role = QAccessible::NoRole;
    QString Name;
};

// By address, so that a control that went away still leaves the table.
QHash<const QWidget*, TSelectedControl>& SelectedControls()
{
    static QHash<const QWidget*, TSelectedControl> Instance;
    return Instance;
}

class TSelectedAccessible : public QAccessibleWidget {
public:
    TSelectedAccessible(QWidget* Control, const TSelectedControl& Was)
        : QAccessibleWidget(Control, Was.Role)
        , Name(Was.Name) {}

    QString text(QAccessible::Text Kind) const override
    {
        // A name set on the widget itself wins and is read live; the saved one fills in when there
        // is none.
        if (Kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Name;
        return QAccessibleWidget::text(Kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        State.selectable = true;
        State.selected = true;
        return State;
    }

private:
    const QString Name;
};

// Returning null passes the object on to Qt's other factories.
QAccessibleInterface* InterfaceFactory(const QString&, QObject* Object)
{
    if (auto* Layer = qobject_cast<THandleLayer*>(Object))
        return new TLayerAccessible(Layer);
    if (!Object->isWidgetType())
        return nullptr;
    auto* Control = static_cast<QWidget*>(Object);
    const auto Found = SelectedControls().constFind(Control);
    if (Found == SelectedControls().constEnd() || !Found->StandsIn)
        return nullptr;
    return new TSelectedAccessible(Control, *Found);
}

// The next query makes the control's interface anew.
void DropInterface(QWidget* Control)
{
    if (QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Interface));
}

void Announce(QWidget* Control, QAccessible::Event Kind)
{
    // Qt looks the control's interface up before it asks whether anyone
    // listens: a selection of thousands pays that for nobody.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent Event(Control, Kind);
    QAccessible::updateAccessibility(&Event);
}

} // namespace

void InstallAccessibleInterfaces()
{
    // The static's initialiser runs once, so repeated calls don't install the factory again.
    static const bool Installed = [] {
        QAccessible::installFactory(InterfaceFactory);
        return true;
    }();
    Q_UNUSED(Installed);
}

void ForgetHandle(const THandleItem* Item)
{
    if (const auto Found = HandleInterfaces().constFind(Item); Found != HandleInterfaces().constEnd()) {
        // Copied out, because erasing invalidates the iterator.
        const QAccessible::Id Id = *Found;
        HandleInterfaces().erase(Found);
        QAccessible::deleteAccessibleInterface(Id);
    }
}

// The interface keeps its id, so a client that holds it goes on with the new item. A handle
// without an interface needs nothing.
void MoveHandle(const THandleItem* From, const THandleItem* To)
{
    const auto Found = HandleInterfaces().constFind(From);
    if (Found == HandleInterfaces().constEnd())
        return;
    const QAccessible::Id Id = *Found;
    HandleInterfaces().erase(Found);
    static_cast<THandleAccessible*>(QAccessible::accessibleInterface(Id))->SetItem(To);
    HandleInterfaces().insert(To, Id);
}

void AnnounceSelected(QWidget* Control)
{
    InstallAccessibleInterfaces();
    TSelectedControl& Selected = SelectedControls()[Control];
    Selected.Control = Control;
    // Made only while someone listens: each control selected would
    // otherwise cost an interface made and dropped.
    if (Selected.Owners++ == 0 && QAccessible::isActive()) {
        if (QAccessibleInterface* Was = QAccessible::queryAccessibleInterface(Control)) {
            // Role and name are taken before DropInterface, which deletes the object Was points
            // to.
            Selected.Role = Was->role();
            Selected.Name = Was->text(QAccessible::Name);
            DropInterface(Control);
            Selected.StandsIn = true;
        }
    }
    Announce(Control, QAccessible::SelectionAdd);
}

void AnnounceDeselected(QWidget* Control)
{
    const auto Found = SelectedControls().find(Control);
    if (Found == SelectedControls().end())
        return;
    // Control may be a dangling address, so from here on only this guarded copy is used; it is
    // taken before the entry is erased.
    const QPointer<QWidget> Alive = Found->Control;
    if (--Found->Owners > 0) {
        if (Alive)
            Announce(Alive, QAccessible::SelectionRemove);
        return;
    }
    const bool StandsIn = Found->StandsIn;
    // Erased before the event goes out, so that a listener asking for the interface then gets the
    // ordinary one.
    SelectedControls().erase(Found);
    if (!Alive)
        return;
    if (StandsIn)
        DropInterface(Alive);
    Announce(Alive, QAccessible::SelectionRemove);
}

void AnnounceSelectionChanged(QWidget* Container)
{
    Announce(Container, QAccessible::SelectionWithin);
}

void AnnounceMoved(QWidget* Control)
{
    Announce(Control, QAccessible::LocationChanged);
}

} // namespace gripix::platform
