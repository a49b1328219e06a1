// The plugin in Designer's own form editor, whose property editor shows a
// property by its name as the sheet finds it: what the controller publishes
// and, of the hidden widget beneath it, its place on the form alone.
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QPluginLoader>
#include <QTest>

class TestPropertyEditor : public QObject {
    Q_OBJECT
    QPluginLoader Loader {QStringLiteral(GRIPIX_DESIGNER_PLUGIN)};
    QDesignerFormEditorInterface* Core = nullptr;
    QDesignerCustomWidgetInterface* Plugin = nullptr;

    bool Visible(QWidget* Widget, const QString& Name) const
    {
        auto* Sheet = qt_extension<QDesignerPropertySheetExtension*>(Core->extensionManager(), Widget);
        return Sheet->isVisible(Sheet->indexOf(Name));
    }

private slots:
    void initTestCase()
    {
        Core = QDesignerComponents::createFormEditor(this);
        Plugin = qobject_cast<QDesignerCustomWidgetInterface*>(Loader.instance());
        QVERIFY2(Plugin, qPrintable(Loader.errorString()));
        Plugin->initialize(Core);
    }

    void shouldListOnlyWhatMeansSomethingForTheController()
    {
        // GIVEN a controller dropped on a form
        QWidget Form;
        QWidget* Controller = Plugin->createWidget(&Form);
        // THEN of QWidget's properties only the geometry is listed
        const QMetaObject& Widget = QWidget::staticMetaObject;
        for (int I = Widget.propertyOffset(); I < Widget.propertyCount(); ++I) {
            const QString Name = QLatin1String(Widget.property(I).name());
            QVERIFY2(Visible(Controller, Name) == (Name == "geometry"), qPrintable(Name));
        }
        // AND every designable property of its own is, with its name
        QVERIFY(Visible(Controller, QStringLiteral("objectName")));
        const QMetaObject* Own = Controller->metaObject();
        for (int I = Own->propertyOffset(); I < Own->propertyCount(); ++I) {
            const QMetaProperty Property = Own->property(I);
            if (Property.isWritable() && Property.isDesignable())
                QVERIFY2(Visible(Controller, QLatin1String(Property.name())), Property.name());
        }
    }
};

QTEST_MAIN(TestPropertyEditor)
#include "tst_propertyeditor.moc"
