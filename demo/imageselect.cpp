/*
 * Builds a modal picture dialog in code and lets the user work on a copy. SelectImage fills the
 * preview from the caller's picture, Load and Clear change only the preview, and the preview is
 * copied back only when the modal loop ends with mrOk. The dialog object can serve many calls: the
 * preview is overwritten at each start, while the check box and the last file name carry over.
 */
#include "imageselect.h"

#include <gripix/platform/application.h>
#include <gripix/platform/controls.h>

namespace gripix::demo {

using namespace platform;

TImSelect::TImSelect(QWidget* Parent)
    : TForm(Parent)
{
    CreateComponents();
}

void TImSelect::CreateComponents()
{
    setObjectName(QStringLiteral("ImSelect"));
    setWindowTitle(QStringLiteral("Image Select"));
    setFont(DesignFont(QStringLiteral("Tahoma"), -11));
    // A window is placed by its frame, so that its title bar is on the screen.
    SetBounds(this, 0, 0, 368, 327);
    // Clear ends at 89 + 75 = 164 and Cancel starts at 212, so at this least width the left and
    // right pairs of buttons still do not meet.
    setMinimumSize(368, 248);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetCenter(true);
    SetAlign(Image1, alClient);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(bvNone);
    Panel1->setGeometry(0, 272, 368, 55);
    SetAlign(Panel1, alBottom);

    CheckBox1 = new QCheckBox(QStringLiteral("Resize Image"), Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(139, 1, 84, 19);
    FitCaptionToWidth(CheckBox1);
    SetAnchors(CheckBox1, TAnchors {});

    // Qt's tab order follows creation, so the order of the rows puts Cancel before Ok. The member
    // pointer lets the loop store each button in its own field.
    const struct {
        QPushButton* TImSelect::*Field;
        const char* Name;
        const char* Caption;
        int Left;
        TAnchors Anchors;
    } Buttons[] = {
        {&TImSelect::BitBtn1, "BitBtn1", "Load", 8, {akLeft, akTop}},
        {&TImSelect::BitBtn2, "BitBtn2", "Clear", 89, {akLeft, akTop}},
        {&TImSelect::BitBtn4, "BitBtn4", "Cancel", 212, {akTop, akRight}},
        {&TImSelect::BitBtn3, "BitBtn3", "Ok", 293, {akTop, akRight}},
    };
    for (const auto& B : Buttons) {
        auto* Button = new QPushButton(QLatin1String(B.Caption), Panel1);
        Button->setObjectName(QLatin1String(B.Name));
        Button->setGeometry(B.Left, 23, 75, 25);
        SetAnchors(Button, B.Anchors);
        this->*B.Field = Button;
    }

    opd1 = new TOpenPictureDialog(this);
    opd1->setObjectName(QStringLiteral("opd1"));

    // The toggled signal also comes when code sets the box, so the preview follows either way.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(CheckBox1); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(BitBtn2); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

// Picture must not be null. Any modal result other than mrOk counts as a cancel and leaves it
// untouched.
bool TImSelect::SelectImage(TPicture* Picture)
{
    Image1->Picture().Assign(*Picture);
    Image1->update();
    const bool Ok = ShowModal() == mrOk;
    if (Ok)
        Picture->Assign(Image1->Picture());
    return Ok;
}

void TImSelect::BitBtn1Click(QObject*)
{
    if (!opd1->Execute())
        return;
    try {
        Image1->Picture().LoadFromFile(opd1->FileName());
    } catch (const Exception& E) {
        // The preview keeps its picture and the dialog stays open.
        Application::HandleException(this, E);
    }
    Image1->update();
}

// Clearing and then pressing Ok hands an empty picture back, which is how an image is removed.
void TImSelect::BitBtn2Click(QObject*)
{
    Image1->Picture().Clear();
    Image1->update();
}

void TImSelect::CheckBox1Click(QObject*)
{
    Image1->SetStretch(CheckBox1->isChecked());
}

} // namespace gripix::demo
