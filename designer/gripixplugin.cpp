#include "gripixplugin.h"

#include <gripix/gripix.h>
#include <gripix/platform/application.h>

#include <QApplication>
#include <QIcon>
#include <QPainter>

namespace gripix {

using namespace platform;

namespace {

constexpr int MarkerSize = 24;
constexpr int MarkerHandle = 6;

// A dotted frame with the controller's handles at its corners: what it puts
// around a selected control.
void PaintMarker(TGripix& Controller)
{
    TCanvas& Canvas = Controller.Canvas();
    const int Far = MarkerSize - MarkerHandle;
    Canvas.Pen().SetStyle(psDot);
    Canvas.Pen().SetColor(clBlack);
    Canvas.Brush().SetStyle(bsClear);
    Canvas.Rectangle(MarkerHandle / 2, MarkerHandle / 2, MarkerSize - MarkerHandle / 2, MarkerSize - MarkerHandle / 2);
    Canvas.Pen().SetStyle(psSolid);
    Canvas.Pen().SetColor(Controller.BtnFrameColor());
    Canvas.Brush().SetColor(Controller.BtnColor());
    for (int X : {0, Far})
        for (int Y : {0, Far})
            Canvas.Rectangle(X, Y, X + MarkerHandle, Y + MarkerHandle);
}

// The widget-box icon: a selected control, its dotted frame and eight handles
// in the default handle colours.
QImage IconImage()
{
    constexpr int Far = MarkerSize - MarkerHandle;
    constexpr int Middle = Far / 2;
    QImage Image(MarkerSize, MarkerSize, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Painter.setPen(Qt::darkGray);
    Painter.setBrush(Qt::lightGray);
    Painter.drawRect(MarkerHandle, MarkerHandle, Far - MarkerHandle - 1, Far - MarkerHandle - 1);
    Painter.setPen(Qt::DotLine);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(MarkerHandle / 2, MarkerHandle / 2, Far, Far);
    Painter.setPen(Qt::blue);
    Painter.setBrush(Qt::cyan);
    for (int X : {0, Middle, Far})
        for (int Y : {0, Middle, Far})
            if (X != Middle || Y != Middle)
                Painter.drawRect(X, Y, MarkerHandle - 1, MarkerHandle - 1);
    return Image;
}

// What QUiLoader gets: a working controller, or, on an owner it refuses, one
// that stays switched off, since an exception would end the loading program.
TGripix* NewRunTimeController(QWidget* Owner)
{
    try {
        return new TGripix(Owner, gmRunTime);
    } catch (const Exception& E) {
        qWarning("gripix::TGripix on %s \"%s\" stays switched off: %s", Owner->metaObject()->className(),
                 qPrintable(Owner->objectName()), E.what());
        return new TGripix(Owner, gmDesignTime);
    }
}

// Designer changes a property behind the controller's back: its property
// editor says so, and the marker shows the new colours at once.
void RepaintOnPropertyChanges(TGripix* Marker)
{
    for (QWidget* Widget : QApplication::allWidgets())
        if (Widget->inherits("QDesignerPropertyEditorInterface"))
            QObject::connect(Widget, SIGNAL(propertyChanged(QString, QVariant)), Marker, SLOT(update()));
}

} // namespace

QString TGripixPlugin::name() const { return QStringLiteral("gripix::TGripix"); }
QString TGripixPlugin::group() const { return QStringLiteral("Gripix"); }
QString TGripixPlugin::includeFile() const { return QStringLiteral("<gripix/gripix.h>"); }
QString TGripixPlugin::toolTip() const
{
    return tr("Lets the user move and resize the container's controls while the program runs.");
}
QString TGripixPlugin::whatsThis() const
{
    return tr("Dropped on a container, it lets the running program's user select, move and resize "
              "the controls registered with it, with the mouse and the keyboard.");
}
QIcon TGripixPlugin::icon() const { return QIcon(QPixmap::fromImage(IconImage())); }
bool TGripixPlugin::isContainer() const { return false; }

QString TGripixPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++">
 <widget class="gripix::TGripix" name="Gripix1">
  <property name="geometry"><rect><x>0</x><y>0</y><width>%1</width><height>%1</height></rect></property>
 </widget>
</ui>
)")
        .arg(MarkerSize);
}

void TGripixPlugin::initialize(QDesignerFormEditorInterface*)
{
    Initialized = true;
}

QWidget* TGripixPlugin::createWidget(QWidget* Parent)
{
    // Designer also asks for one without a parent, to read the default
    // property values: a hidden stand-in owner lives as long as it does.
    QWidget* Owner = Parent ? Parent : new QWidget;
    TGripix* Controller = Initialized ? new TGripix(Owner, gmDesignTime) : NewRunTimeController(Owner);
    if (!Parent)
        QObject::connect(Controller, &QObject::destroyed, Owner, &QObject::deleteLater);
    if (!Initialized)
        return Controller;
    Controller->OnPaint = [Controller](QObject*) { PaintMarker(*Controller); };
    Controller->resize(MarkerSize, MarkerSize);
    Controller->show();
    RepaintOnPropertyChanges(Controller);
    return Controller;
}

} // namespace gripix
