#pragma once
// The demonstration's real windows for its tests: a fresh main window and
// image dialog per test, the module variables pointing at them, and the
// seams of the dialogs and the beep put back afterwards.

#include "../gripix/pointer.h"

#include <imageselect.h>
#include <mainform.h>

#include <gripix/gripix.h>
#include <gripix/platform/application.h>
#include <gripix/platform/controls.h>

#include <QTest>
#include <memory>

namespace fixture {

using namespace gripix;
using namespace gripix::demo;
using namespace gripix::platform;

struct TDemo {
    std::unique_ptr<TMainForm> Form = std::make_unique<TMainForm>();
    std::unique_ptr<TImSelect> Dialog = std::make_unique<TImSelect>();
    TPointer Pointer;

    TDemo()
    {
        Pointer.Form = Form.get();
        MainForm = Form.get();
        ImSelect = Dialog.get();
        Form->show();
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    ~TDemo()
    {
        // Qt keeps the buttons of the last test event: end with a plain click away from everything.
        Pointer.Click(QPoint(Form->width() - 2, Form->height() - 2));
        ShowMessageProc = {};
        ShowWarningProc = {};
        ChooseLayoutFileProc = {};
        BeepProc = {};
        Application::SetExceptionHandler({});
        MainForm = nullptr;
        ImSelect = nullptr;
    }

    // The controller is a private field; it is the one child the owner panel has of its kind.
    TGripix* Ctrl() const { return Form->Panel1->findChild<TGripix*>(); }
    // A point of the form at the centre of a control.
    QPoint Centre(const QWidget* Control) const { return Form->mapFromGlobal(Control->mapToGlobal(Control->rect().center())); }
    QPoint Centre(const TSizeBtn* Handle) const { return Form->mapFromGlobal(Handle->ScreenRect().ToQRect().center()); }
    QString Status() const { return Form->StatusBar1->SimpleText(); }
};

} // namespace fixture
