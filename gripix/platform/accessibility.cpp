/*
 * Gives the handles of a layer, which are no QObjects, an accessibility tree of their own. Qt asks
 * the factory for a layer's interface; the layer then makes an interface per shown handle on first
 * request and keeps its id in a shared table, so that later requests get the same object. That
 * table is keyed by the handle's address, so ForgetHandle has to run when a handle goes away,
 * before the address can be reused. The two Announce functions stand apart and only send events.
 */
#include <gripix/platform/accessibility_p.h>
#include <gripix/platform/handlelayer.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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
    THandleAccessible(THandleLayer* ALayer, const THandleItem* AItem) : Layer(ALayer), Item(AItem) {}

    bool isValid() const override { return Layer; }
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
        return State;
    }

private:
    // Guarded, because Qt's cache may keep this interface longer than the layer lives. Item is a
    // plain pointer, so the methods test Layer before they read it.
    QPointer<THandleLayer> Layer;
    const THandleItem* const Item;
};

// The layer: a grouping whose children are its shown handles.
class TLayerAccessible : public QAccessibleWidget {
public:
    explicit TLayerAccessible(THandleLayer* ALayer) : QAccessibleWidget(ALayer, QAccessible::Grouping), Layer(ALayer) {}

    int childCount() const override { return int(Shown().size()); }
    QAccessibleInterface* child(int Index) const override
    {
        const std::vector<const THandleItem*> Items = Shown();
        if (Index < 0 || Index >= int(Items.size()))
            return nullptr;
        return InterfaceOf(Items[size_t(Index)]);
    }
    // Looks handles up without making interfaces: a shown handle that was never asked for through
    // child() cannot match and is passed over.
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        const std::vector<const THandleItem*> Items = Shown();
        for (size_t I = 0; I < Items.size(); ++I)
            if (const auto Found = HandleInterfaces().constFind(Items[I]); Found != HandleInterfaces().constEnd() && QAccessible::accessibleInterface(*Found) == Child)
                return int(I);
        return -1;
    }

private:
    // Child indices count shown handles only. With items hidden, shown, shown, child(0) is the
    // second item, and an index shifts when a handle before it is shown or hidden.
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
        // Registering hands ownership to Qt's cache; the id stored here is what ForgetHandle needs
        // to delete the interface again.
        HandleInterfaces().insert(Item, QAccessible::registerAccessibleInterface(Interface));
        return Interface;
    }

    THandleLayer* const Layer;
};

QAccessibleInterface* LayerInterfaceFactory(const QString&, QObject* Object)
{
    if (auto* Layer = qobject_cast<THandleLayer*>(Object))
        return new TLayerAccessible(Layer);
    // Null tells Qt that this factory does not serve the object, so other factories get their
    // turn.
    return nullptr;
}

} // namespace

void ExposeHandleLayers()
{
    // The static's initializer runs once, so repeated calls install the factory a single time.
    static const bool Installed = [] {
        QAccessible::installFactory(LayerInterfaceFactory);
        return true;
    }();
    Q_UNUSED(Installed);
}

void ForgetHandle(const THandleItem* Item)
{
    if (const auto Found = HandleInterfaces().constFind(Item); Found != HandleInterfaces().constEnd()) {
        // The id is copied out first, since erasing the entry invalidates the iterator. A handle
        // that never got an interface has no entry, and nothing happens.
        const QAccessible::Id Id = *Found;
        HandleInterfaces().erase(Found);
        QAccessible::deleteAccessibleInterface(Id);
    }
}

void AnnounceSelectionChanged(QWidget* Container)
{
    QAccessibleEvent Event(Container, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&Event);
}

void AnnounceMoved(QWidget* Control)
{
    QAccessibleEvent Event(Control, QAccessible::LocationChanged);
    QAccessible::updateAccessibility(&Event);
}

} // namespace gripix::platform
