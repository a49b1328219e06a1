#pragma once
// Forms. Any top-level QWidget serves as a form for the free functions here;
// TForm adds what a form class of the controller's kind needs: key preview,
// form style, modal showing, embedding as a child, and the hooks a form
// class overrides or assigns.

#include <gripix/gripix_export.h>
#include <gripix/platform/canvas.h>
#include <gripix/platform/input.h>

#include <QWidget>
#include <functional>
#include <memory>

class QEventLoop;
class QMenuBar;

namespace gripix::platform {

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TKeyEvent = std::function<void(QObject* Sender, uint16_t& Key, TShiftState Shift)>;

enum TFormStyle : uint8_t {
    fsNormal,
    fsMDIChild,
    fsMDIForm,
    fsStayOnTop,
    fsSplash,
    fsSystemStayOnTop
};
enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// The focused control of a form; writing null clears the focus.
GRIPIX_EXPORT QWidget* ActiveControl(const QWidget* Form);
GRIPIX_EXPORT void SetActiveControl(QWidget* Form, QWidget* Control);

class GRIPIX_EXPORT TForm : public QWidget {
    Q_OBJECT
public:
    // An empty form, top-level when Parent is null, else embedded as a child.
    explicit TForm(QWidget* Parent = nullptr);
    ~TForm() override;

    QWidget* ActiveControl() const { return platform::ActiveControl(this); }
    void SetActiveControl(QWidget* Control) { platform::SetActiveControl(this, Control); }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value);

    // The menu bar above the client area.
    void SetMenu(QMenuBar* Menu);
    QMenuBar* Menu() const { return FMenu; }

    // Runs a nested loop until ModalResult is set or the form closes.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value);

    // The form's canvas; drawing on it in OnPaint paints the form.
    TCanvas& Canvas() { return FCanvas; }

    TNotifyEvent OnPaint;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    // Runs in DoRemainingKeyDown; may change or clear the key.
    TKeyEvent OnKeyDown;

    // The form's own key handling for a key preview: true when the key code became 0.
    bool DoRemainingKeyDown(uint16_t& Key, TShiftState Shift);

protected:
    // The form-class hook for a button press on the form itself.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The form-class hook for QWidget::setEnabled on the form itself, by any
    // path; a disabled or enabled ancestor does not call it.
    virtual void EnabledChanged(bool Value);

    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void PlaceMenu();
    void PlaceByPosition();

    TCanvas FCanvas {this};
    bool FKeyPreview = false;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    QMenuBar* FMenu = nullptr;
    TModalResult FModalResult = mrNone;
    QEventLoop* ModalLoop = nullptr;
    // The form's own enabled setting as EnabledChanged last reported it.
    bool OwnEnabled = true;
};

} // namespace gripix::platform
