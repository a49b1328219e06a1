/*
 * Runs the modal dialogs on Qt's own widgets. The free functions call their replaceable hook when
 * one is set and turn to Qt or the platform only without it; the two dialog classes are entered
 * through ExecuteProc, whose default is the RunQtDialog here. Each RunQtDialog takes its presets
 * from the dialog object and writes the result back only after the user accepts, so a cancelled
 * dialog leaves the object as it was.
 */
#include "dialogs.h"

#include <gripix/platform/application.h>
#include <gripix/platform/graphics.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace gripix::demo {

void ShowMessage(const QString& Text)
{
    if (ShowMessageProc) {
        ShowMessageProc(Text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), Text);
}

void ShowWarning(const QString& Text)
{
    if (ShowWarningProc) {
        ShowWarningProc(Text);
        return;
    }
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), Text);
}

void Beep()
{
    if (BeepProc)
        BeepProc();
    else
        platform::Beep();
}

TColorDialog::TColorDialog(QObject* Owner)
    : QObject(Owner) {}

bool TColorDialog::RunQtDialog(TColorDialog& Dialog)
{
    // Qt's picker has sixteen custom cells; the colours beyond them take the
    // last cells of its basic grid.
    constexpr int BasicCells = 48;
    // The colour cells are static in QColorDialog, so what is set here stays for later pickers
    // too.
    const QStringList Custom = Dialog.CustomColors();
    for (int Index = 0; Index < Custom.size(); ++Index) {
        // "ColorA=0000FF" is cut after the equals sign and read in base 16 as 255, which is pure
        // red in 0xBBGGRR order.
        const QColor Value = platform::ToQColor(Custom[Index].section(u'=', 1).toUInt(nullptr, 16));
        // With 18 entries, the last two go to the basic cells 48 - 18 + 16 = 46 and 47, the end of
        // the grid.
        if (Index < QColorDialog::customCount())
            QColorDialog::setCustomColor(Index, Value);
        else
            QColorDialog::setStandardColor(BasicCells - int(Custom.size()) + Index, Value);
    }
    QColorDialog Picker(platform::ToQColor(Dialog.Color()), QApplication::activeWindow());
    if (Picker.exec() != QDialog::Accepted)
        return false;
    Dialog.SetColor(platform::FromQColor(Picker.selectedColor()));
    return true;
}

TOpenPictureDialog::TOpenPictureDialog(QObject* Owner)
    : QObject(Owner) {}

bool TOpenPictureDialog::RunQtDialog(TOpenPictureDialog& Dialog)
{
    const QString Filter = Dialog.Filter().isEmpty() ? DefaultFilter() : Dialog.Filter();
    // Only the folder of the previous file is passed on, so the dialog does not preselect the file
    // itself.
    const QString Chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                        QFileInfo(Dialog.FileName()).path(), Filter);
    if (Chosen.isEmpty())
        return false;
    Dialog.SetFileName(Chosen);
    return true;
}

// The extensions bmp and png give "All pictures (*.bmp *.png);;BMP (*.bmp);;PNG (*.png);;All files
// (*)".
QString TOpenPictureDialog::DefaultFilter()
{
    QStringList Patterns;
    QStringList Filters;
    for (const QString& Extension : platform::PictureFileExtensions()) {
        const QString Pattern = QStringLiteral("*.") + Extension;
        Patterns << Pattern;
        Filters << QStringLiteral("%1 (%2)").arg(Extension.toUpper(), Pattern);
    }
    return tr("All pictures (%1);;%2;;All files (*)").arg(Patterns.join(u' '), Filters.join(QStringLiteral(";;")));
}

QString ChooseLayoutFile(TLayoutFileMode Mode, const QString& Previous)
{
    // The hook is given the mode but not Previous.
    if (ChooseLayoutFileProc)
        return ChooseLayoutFileProc(Mode);
    const QString Filter = QCoreApplication::translate("gripix::demo::ChooseLayoutFile", "Layouts (*.json);;All files (*)");
    QWidget* Window = QApplication::activeWindow();
    return Mode == lfSave ? QFileDialog::getSaveFileName(Window, QCoreApplication::translate("gripix::demo::ChooseLayoutFile", "Save Layout"), Previous, Filter)
                          : QFileDialog::getOpenFileName(Window, QCoreApplication::translate("gripix::demo::ChooseLayoutFile", "Load Layout"), Previous, Filter);
}

} // namespace gripix::demo
