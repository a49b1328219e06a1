#pragma once
// The Qt Designer plugin that puts TGripix in the widget box. Designer
// initializes its plugins and QUiLoader does not: on a form in Designer the
// controller is switched off and shows as a small marker; a form loaded with
// QUiLoader, and the code uic generates, create a working one.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace gripix {

class TGripixPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using QObject::QObject;

    QString name() const override;
    QString group() const override;
    QString includeFile() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QString domXml() const override;
    bool isInitialized() const override { return Initialized; }
    void initialize(QDesignerFormEditorInterface* Core) override;
    QWidget* createWidget(QWidget* Parent) override;

private:
    bool Initialized = false;
};

} // namespace gripix
