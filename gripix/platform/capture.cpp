// The mouse capture: while a control holds it, the message source sends it
// every mouse message of the application.
#include <gripix/platform/input_p.h>

#include <gripix/platform/messagesource_p.h>

#include <QPointer>
#include <QWidget>

namespace gripix::platform {

namespace {

struct TCapture {
    QPointer<QWidget> Captor;
    QMetaObject::Connection Link;
};

TCapture& CaptureState()
{
    static TCapture Instance;
    return Instance;
}

void ClearCapture()
{
    QObject::disconnect(CaptureState().Link);
    CaptureState().Captor = nullptr;
}

} // namespace

void SetMouseCapture(QWidget* Control, bool Capture)
{
    if (!Control)
        return;
    if (!Capture) {
        if (CaptureState().Captor == Control)
            ClearCapture();
        return;
    }
    detail::EnsureMessageSource();
    ClearCapture();
    CaptureState().Captor = Control;
    // Released as destruction starts: a QPointer lets go only at its very end.
    CaptureState().Link = QObject::connect(Control, &QObject::destroyed, Control, [] { ClearCapture(); });
}

bool MouseCapture(const QWidget* Control)
{
    return Control && CaptureState().Captor == Control;
}

QWidget* GetCapture()
{
    return CaptureState().Captor;
}

} // namespace gripix::platform
