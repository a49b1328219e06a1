#pragma once
// Window procedures on Qt widgets. Every widget has a current window
// procedure; the default one lets Qt handle the event the message came from.
// A message the chain consumes (the default never reached) swallows its Qt
// event. Qt input reaches the chain of a widget only while its procedure is
// replaced (see input_p.h for the translation).

#include <gripix/gripix_export.h>
#include <gripix/platform/messages_p.h>

#include <QPointer>
#include <QWidget>

namespace gripix::platform {

// Synchronous delivery through the widget's current window procedure.
GRIPIX_AUTOTEST_EXPORT intptr_t Perform(QWidget* Widget, uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);
GRIPIX_AUTOTEST_EXPORT void Perform(QWidget* Widget, TLMessage& Message);
// Queued delivery through the same chain; dropped when the widget is gone.
GRIPIX_AUTOTEST_EXPORT void PostMessage(QWidget* Widget, uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);

// The widget's current window procedure, as a callable value. It runs the
// replacement that is on top now for as long as that one stays installed (the
// default procedure afterwards), inside the dispatch that calls it.
GRIPIX_AUTOTEST_EXPORT TWndMethod WindowProc(QWidget* Widget);
// Whether any replacement is installed on the widget.
GRIPIX_AUTOTEST_EXPORT bool IsWindowProcReplaced(const QWidget* Widget);

// One replacement of a widget's window procedure, installed on top of the
// widget's chain. Several replacements on one widget can be removed in any
// order: none loses or dangles another. Removed when destroyed.
class TWndProcHook {
public:
    TWndProcHook() = default;
    ~TWndProcHook();
    TWndProcHook(const TWndProcHook&) = delete;
    TWndProcHook& operator=(const TWndProcHook&) = delete;

    void Install(QWidget* Widget, TWndMethod Procedure);
    void Remove();
    bool IsInstalled() const;
    QWidget* Widget() const { return Target; }

    // The procedure this replacement replaced. It always leads to what lies
    // below this replacement at the moment of the call (the default
    // procedure once nothing does), so it stays valid whatever is removed.
    TWndMethod Previous() const;

private:
    QPointer<QWidget> Target;
    uint64_t Id = 0;
};

} // namespace gripix::platform
