#pragma once
// The image selection dialog: previews a copy of a picture, loads another
// one from a file or clears it, and on Ok hands the result back to the
// caller's picture object.

#include "dialogs.h"
#include "widgets.h"

#include <gripix/platform/form.h>

#include <QCheckBox>
#include <QPushButton>

namespace gripix::demo {

class TImSelect;

// The one dialog, created hidden at start-up and reused for every call.
inline TImSelect* ImSelect = nullptr;

class TImSelect : public platform::TForm {
    Q_OBJECT
public:
    explicit TImSelect(QWidget* Parent = nullptr);

    TImage* Image1 = nullptr;
    TPanel* Panel1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    TOpenPictureDialog* opd1 = nullptr;

    // Lets the user edit a copy of Picture; on Ok the copy goes back into
    // Picture itself. True on Ok.
    bool SelectImage(TPicture* Picture);

    void BitBtn1Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
    void CheckBox1Click(QObject* Sender);

private:
    // The stored layout of the dialog, built once.
    void CreateComponents();
};

} // namespace gripix::demo
