// A window whose controls can be selected, moved and resized while it runs.
// With --check it only checks its setup and quits, for the package test.
#include <gripix/gripix.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(420, 240);

    // The controls to edit, on a panel that owns the controller.
    auto* Panel = new QWidget(&Window);
    Panel->setGeometry(0, 0, 420, 240);
    auto* Label = new QLabel("Drag me", Panel);
    Label->setGeometry(24, 24, 120, 24);
    auto* Edit = new QLineEdit("Resize me by a handle", Panel);
    Edit->setGeometry(24, 72, 200, 24);
    auto* Button = new QPushButton("Shift-click to add me", Panel);
    Button->setGeometry(24, 120, 200, 32);
    auto* Check = new QCheckBox("Arrow keys move me", Panel);
    Check->setGeometry(240, 24, 160, 24);

    // Setting up the controller: it is enabled from the start.
    auto* Controller = new gripix::TGripix(Panel);
    Controller->SetShowGrid(true);
    for (QWidget* Control : QWidgetList {Label, Edit, Button, Check})
        Controller->RegisterControl(Control);
    Controller->OnTargetChange = [&](QObject*) {
        Window.setWindowTitle(QString("%1 selected").arg(Controller->TargetCount()));
    };
    Window.setWindowTitle("Click a control");
    Window.show();

    if (App.arguments().contains("--check"))
        return Controller->Enabled() && Controller->RegisteredCount() == 4 ? 0 : 1;
    return App.exec();
}
