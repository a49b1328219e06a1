/*
 * Keeps the live watches in one list and passes a widget's geometry events to those that count the
 * widget in Watches or claim it through Known. A watch enters the list on construction and leaves
 * it on destruction. GeometryChanged collects the watches concerned before it calls a handler, so
 * one created by a handler is not told of the current event.
 */
#include <gripix/platform/geometrywatch_p.h>

#include <gripix/platform/messagesource_p.h>

#include <QPointer>
#include <QWidget>
#include <vector>

namespace gripix::platform {

namespace {

std::vector<TGeometryWatch*>& LiveWatches()
{
    static std::vector<TGeometryWatch*> Instance;
    return Instance;
}

} // namespace

TGeometryWatch::TGeometryWatch(std::function<void(QWidget*)> AHandler, std::function<bool(const QObject*)> AKnown, QObject* Parent)
    : QObject(Parent)
    , Handler(std::move(AHandler))
    , Known(std::move(AKnown))
{
    detail::EnsureMessageSource();
    LiveWatches().push_back(this);
}

TGeometryWatch::~TGeometryWatch()
{
    std::erase(LiveWatches(), this);
}

void TGeometryWatch::Watch(QWidget* Widget)
{
    if (!Widget)
        return;
    int& Count = Watches[Widget];
    if (Count++ > 0)
        return;
    // Drops the entry whatever its count, so that a new widget at the same address does not
    // inherit it.
    connect(Widget, &QObject::destroyed, this, [this](QObject* Gone) { Watches.remove(Gone); });
}

void TGeometryWatch::Unwatch(QWidget* Widget)
{
    const auto Found = Watches.find(Widget);
    if (Found == Watches.end() || --*Found > 0)
        return;
    Watches.erase(Found);
    // Without this, watching the widget again would add a second connection.
    disconnect(Widget, &QObject::destroyed, this, nullptr);
}

void detail::GeometryChanged(QObject* Widget)
{
    // Windows see the same events.
    if (!Widget->isWidgetType())
        return;
    // A handler may free watches: the ones to tell are guarded first.
    std::vector<QPointer<TGeometryWatch>> Telling;
    for (TGeometryWatch* Watch : LiveWatches())
        if (Watch->Watches.contains(Widget) || Watch->Known(Widget))
            Telling.emplace_back(Watch);
    for (const QPointer<TGeometryWatch>& Watch : Telling)
        if (Watch)
            Watch->Handler(static_cast<QWidget*>(Widget));
}

} // namespace gripix::platform
