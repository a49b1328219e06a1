#pragma once
// Targets inside other targets: a container that is a target carries the
// targets it holds, so they are neither moved, arranged nor dropped on their
// own (their bounds in the container stay).

#include <QSet>

class QWidget;

namespace gripix {

// Whether Control lies inside one of Targets, which carries it along.
bool InsideTarget(const QSet<const QWidget*>& Targets, const QWidget* Control);

} // namespace gripix
