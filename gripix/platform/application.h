#pragma once
// The application object's services: exceptions and their handler, the beep.

#include <gripix/gripix_export.h>

#include <QString>
#include <exception>
#include <functional>
#include <string>

class QObject;

namespace gripix::platform {

// The general exception class; what() is the message.
class GRIPIX_EXPORT Exception : public std::exception {
public:
    explicit Exception(QString Message)
        : FMessage(std::move(Message))
        , FUtf8(FMessage.toStdString()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

using TExceptionHandler = std::function<void(QObject* Sender, const std::exception& E)>;

namespace Application {
// Hands an exception to the application's handler; by default a message box
// with the exception's text.
GRIPIX_EXPORT void HandleException(QObject* Sender, const std::exception& E);
// Replaces the handler (an empty one restores the default); returns the old one.
GRIPIX_EXPORT TExceptionHandler SetExceptionHandler(TExceptionHandler Handler);
} // namespace Application

GRIPIX_EXPORT void Beep();

} // namespace gripix::platform
