/*
 * Passes exceptions to one replaceable handler for the whole process, which starts out as a
 * message box.
 */
#include <gripix/platform/application.h>

#include <QApplication>
#include <QMessageBox>

namespace gripix::platform {

namespace {

void ShowExceptionMessage(QObject* Sender, const std::exception& E)
{
    // Over the window that failed, which need not be the active one.
    const auto* Widget = qobject_cast<QWidget*>(Sender);
    // A sender that is null, no widget or not visible falls back to the active window.
    QWidget* Over = Widget && Widget->isVisible() ? Widget->window() : QApplication::activeWindow();
    QMessageBox::critical(Over, QApplication::applicationDisplayName(), QString::fromUtf8(E.what()));
}

TExceptionHandler& CurrentHandler()
{
    static TExceptionHandler Handler = ShowExceptionMessage;
    return Handler;
}

} // namespace

void Application::HandleException(QObject* Sender, const std::exception& E)
{
    CurrentHandler()(Sender, E);
}

TExceptionHandler Application::SetExceptionHandler(TExceptionHandler Handler)
{
    // Moved out first, as the next line overwrites the same object. An empty Handler is never
    // stored, so HandleException can call without a check.
    TExceptionHandler Old = std::move(CurrentHandler());
    CurrentHandler() = Handler ? std::move(Handler) : TExceptionHandler(ShowExceptionMessage);
    return Old;
}

void Beep()
{
    QApplication::beep();
}

} // namespace gripix::platform
