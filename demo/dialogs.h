#pragma once
// The modal dialogs, the message box and the beep of the demonstration.
// Each runs through a replaceable function, so that a test can answer or
// observe it without a nested event loop.

#include <gripix/platform/color.h>

#include <QObject>
#include <QStringList>
#include <functional>

namespace gripix::demo {

using platform::TColor;

// A modal message box with a single OK button.
void ShowMessage(const QString& Text);
inline std::function<void(const QString& Text)> ShowMessageProc;
// The same with a warning's icon, for what went wrong.
void ShowWarning(const QString& Text);
inline std::function<void(const QString& Text)> ShowWarningProc;

// The platform's beep.
void Beep();
inline std::function<void()> BeepProc;

// The colour picker: Color goes in as the preset and comes out confirmed.
class TColorDialog : public QObject {
    Q_OBJECT
public:
    explicit TColorDialog(QObject* Owner = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // "ColorA=000000" ... : custom colours by name, as hexadecimal 0xBBGGRR values.
    QStringList CustomColors() const { return FCustomColors; }
    void SetCustomColors(const QStringList& Value) { FCustomColors = Value; }

    // True when the user confirmed a colour.
    bool Execute() { return ExecuteProc(*this); }
    std::function<bool(TColorDialog& Dialog)> ExecuteProc = RunQtDialog;

    static bool RunQtDialog(TColorDialog& Dialog);

private:
    TColor FColor = platform::clBlack;
    QStringList FCustomColors;
};

// The file-open dialog for pictures. An empty filter offers the formats the
// picture loader reads.
class TOpenPictureDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenPictureDialog(QObject* Owner = nullptr);

    QString Filter() const { return FFilter; }
    void SetFilter(const QString& Value) { FFilter = Value; }
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }

    // True when the user chose a file; FileName names it then.
    bool Execute() { return ExecuteProc(*this); }
    std::function<bool(TOpenPictureDialog& Dialog)> ExecuteProc = RunQtDialog;

    static bool RunQtDialog(TOpenPictureDialog& Dialog);
    // "All pictures (*.bmp ...);;Bitmaps (*.bmp);;...;;All files (*)".
    static QString DefaultFilter();

private:
    QString FFilter;
    QString FFileName;
};

// The file dialog for saved layouts: the file chosen, empty when the user
// cancelled. Previous is where the dialog starts.
enum TLayoutFileMode : uint8_t {
    lfOpen,
    lfSave
};
QString ChooseLayoutFile(TLayoutFileMode Mode, const QString& Previous);
inline std::function<QString(TLayoutFileMode Mode)> ChooseLayoutFileProc;

} // namespace gripix::demo
