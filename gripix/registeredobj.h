#pragma once
// The registration record of one control: while the controller is enabled
// it diverts the control's messages to the controller and silences its
// OnClick.

#include <gripix/gripix_export.h>

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace gripix {

class TGripix;

namespace platform {
struct TLMessage;
}

class GRIPIX_EXPORT TRegisteredObj {
public:
    // Hooks the control at once when the controller is enabled.
    TRegisteredObj(TGripix* AController, QWidget* AControl);
    ~TRegisteredObj();
    TRegisteredObj(const TRegisteredObj&) = delete;
    TRegisteredObj& operator=(const TRegisteredObj&) = delete;

    // A registered tab sheet is never hooked.
    void Hook();
    void Unhook();

    TGripix* const Controller;
    QWidget* const Control;
    bool Hooked = false;
    bool SavedOnClick = false;
    QMetaObject::Connection DestroyWatch;
    // The controller's list keeps this; its IndexOf gives the record's place.
    int ListSlot = -1;
    // The order of registration, which toFront and toBack leave alone.
    int Serial = -1;

private:
    void RegisteredWndProc(platform::TLMessage& Message);
    // Pointer messages of a registered form's frame and caption act like
    // those of its client area; its window commands become the default one.
    void RegisteredFormWndProc(platform::TLMessage& Message);

    QPointer<QWidget> Guard {Control};
    // The replaced window procedure of the control and what it replaced.
    struct TWindowHook;
    std::unique_ptr<TWindowHook> WindowHook;
};

} // namespace gripix
