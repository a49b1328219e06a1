// The demonstration program: the main window with its controller, then the
// hidden image selection dialog, then the event loop until the main window closes.

#include "imageselect.h"
#include "mainform.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    using namespace gripix::demo;

    // Qt builds our forms from code and scales them to the screen by itself.
    QApplication Application(argc, argv);
    Application.setApplicationDisplayName(QStringLiteral("Demo Gripix"));

    const auto Main = std::make_unique<TMainForm>();
    MainForm = Main.get();
    Main->show();
    const auto Dialog = std::make_unique<TImSelect>();
    ImSelect = Dialog.get();

    return Application.exec();
}
