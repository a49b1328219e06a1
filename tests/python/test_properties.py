"""The published properties from Python: each reads and writes as in C++."""

import enum
import unittest

from PyQt6 import QtCore, QtGui, QtWidgets

from fixture import APP  # noqa: F401
import gripix

T = gripix

# Property, a value other than the default, and what the property reads then.
ROUND_TRIPS = [
    ("Enabled", False, False),
    ("EditParent", True, True),
    ("MoveOnly", True, True),
    ("BtnCount", T.TGripixBtnCount.gripix4btns, T.TGripixBtnCount.gripix4btns),
    ("BtnSize", 9, 9),
    ("BtnAlphaBlend", 100, 100),
    ("BtnShape", T.TSizeBtnShapeType.tszbRhombus, T.TSizeBtnShapeType.tszbRhombus),
    ("StretchBtnImage", False, False),
    ("SelectionKey", 17, 17),
    ("SelectionSelectParentKey", 8, 8),
    ("SelectionTabKey", 32, 32),
    ("MoveLeftKey", 65, 65),
    ("MoveRightKey", 68, 68),
    ("MoveUpKey", 87, 87),
    ("MoveDownKey", 83, 83),
    ("DisableGridAlignKey", 17, 17),
    ("ShowGrid", True, True),
    ("GridSize", 12, 12),
    ("AlignToGrid", False, False),
    ("MultiTargetResize", False, False),
    ("StretchMovePanelImage", False, False),
    ("MovePanelAlphaBlend", 128, 128),
    ("ApplySizes", True, True),
    ("ShowFrame", False, False),
    ("CarryFrame", T.TCarryFrameType.SizingOnly, T.TCarryFrameType.SizingOnly),
    ("ResizeFrameType", T.TReSizeFrameType.tszfButtons, T.TReSizeFrameType.tszfButtons),
    ("ResizeIgnoreMethod", T.TReSizeHideType.tszhHide, T.TReSizeHideType.tszhHide),
    ("CancelDragKey", 27, 27),
    ("SnapToSiblings", True, True),
    ("SnapDistance", 9, 9),
    ("SnapEqualSpacing", True, True),
    ("MarqueeSelect", True, True),
    ("ShowDistances", True, True),
    ("DropIntoContainers", True, True),
    ("KeepAspectKey", 16, 16),
    ("DragOnFirstPress", True, True),
    ("FreePlacement", True, True),
    ("KeepInParent", True, True),
    # The colour setters take 0x00BBGGRR, the properties are QColor.
    ("BtnColor", 0x0000FF, QtGui.QColor(255, 0, 0)),
    ("HoverBtnColor", 0x00FF00, QtGui.QColor(0, 255, 0)),
    ("DisabledBtnColor", 0xFF0000, QtGui.QColor(0, 0, 255)),
    ("BtnFrameColor", 0x336699, QtGui.QColor(0x99, 0x66, 0x33)),
    ("HoverBtnFrameColor", 0x010203, QtGui.QColor(3, 2, 1)),
    ("DisabledBtnFrameColor", 0x808000, QtGui.QColor(0, 0x80, 0x80)),
    ("GridColor", 0x0000FF, QtGui.QColor(255, 0, 0)),
    ("GridColorContrast", 0x000000, QtGui.QColor(0, 0, 0)),
]

# Values the setters refuse, as the C++ setters do.
IGNORED = [("BtnSize", 2), ("BtnSize", 51), ("BtnAlphaBlend", 256), ("GridSize", 0), ("SnapDistance", 51)]


class PropertiesTest(unittest.TestCase):
    def setUp(self):
        self.owner = QtWidgets.QWidget()
        self.controller = gripix.TGripix(self.owner)

    def tearDown(self):
        self.owner.deleteLater()
        QtCore.QCoreApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)

    def test_should_round_trip_every_property_through_its_setter_and_by_name(self):
        for name, value, read in ROUND_TRIPS:
            with self.subTest(name):
                changed = []
                notify = getattr(self.controller, name[0].lower() + name[1:] + "Changed")
                notify.connect(lambda: changed.append(True))
                getattr(self.controller, "Set" + name)(value)
                self.assertEqual(getattr(self.controller, name), read)
                self.assertEqual(changed, [True])
                # The meta-object reads the same C++ value.
                if isinstance(read, (bool, int, QtGui.QColor)):
                    self.assertEqual(self.controller.property(name), read)
                other = gripix.TGripix(self.owner)
                setattr(other, name, read)
                self.assertEqual(getattr(other, name), read)

    def test_should_keep_the_value_a_setter_refuses(self):
        for name, value in IGNORED:
            with self.subTest(name=name, value=value):
                before = getattr(self.controller, name)
                setattr(self.controller, name, value)
                self.assertEqual(getattr(self.controller, name), before)

    def test_should_give_every_published_property_and_its_notify_signal(self):
        meta = self.controller.metaObject()
        # The widget's own properties that the controller declares again only to hide them from Designer.
        widget = QtWidgets.QWidget.staticMetaObject
        hidden = {widget.property(i).name() for i in range(widget.propertyCount())}
        props = [meta.property(i) for i in range(meta.propertyOffset(), meta.propertyCount())]
        props = [prop for prop in props if prop.name() not in hidden]
        self.assertIn("FreePlacement", [prop.name() for prop in props])
        for prop in props:
            with self.subTest(prop.name()):
                value = getattr(self.controller, prop.name())
                if isinstance(value, (bool, int, QtGui.QColor)):
                    self.assertEqual(value, self.controller.property(prop.name()))
                if prop.hasNotifySignal():
                    signal = getattr(self.controller, bytes(prop.notifySignal().name()).decode())
                    self.assertIsInstance(signal, QtCore.pyqtBoundSignal)

    def test_should_give_enumerations_as_python_enums(self):
        self.assertIsInstance(self.controller.BtnShape, enum.Enum)
        self.assertEqual(self.controller.BtnShape, gripix.TSizeBtnShapeType.tszbCircle)
        self.assertEqual(gripix.TSCState.scsSizing.value, 2)

    def test_should_round_trip_the_value_properties(self):
        limits = gripix.TSizeConstraints()
        limits.MinWidth, limits.MaxHeight = 20, 90
        self.controller.SetConstraints(limits)
        self.assertEqual(self.controller.Constraints, limits)
        # A read is a copy: changing it changes nothing until it is set.
        self.controller.Constraints.MinWidth = 5
        self.assertEqual(self.controller.Constraints.MinWidth, 20)

        image = QtGui.QImage(7, 5, QtGui.QImage.Format.Format_ARGB32)
        image.fill(QtGui.QColor("red"))
        picture = gripix.TPicture()
        picture.SetImage(image)
        self.controller.BtnImage = picture
        self.assertEqual((self.controller.BtnImage.Width(), self.controller.BtnImage.Height()), (7, 5))
        self.controller.SetBtnImage(gripix.TPicture())
        self.assertFalse(self.controller.BtnImage.HasGraphic())

        menu = gripix.TPopupMenu(self.owner)
        self.controller.PopupMenu = menu
        self.assertIs(self.controller.PopupMenu, menu)

        self.controller.MovePanelCanvas.Brush().SetColor(0x00FF00)
        self.assertEqual(self.controller.MovePanelCanvas.Brush().Color(), 0x00FF00)
        self.assertIs(self.controller.Parent, self.owner)

    def test_should_read_and_write_the_tag_record(self):
        self.assertEqual(self.controller.Tags.BlockMove, 2019)
        self.assertEqual(gripix.TGripixTags().LookOnly, 2012)
        self.controller.Tags.BlockMove = 77
        self.assertEqual(self.controller.Tags.BlockMove, 77)
        label = QtWidgets.QLabel(self.owner)
        gripix.SetTag(label, self.controller.Tags.BlockMove)
        self.assertEqual(label.property("Tag"), 77)


if __name__ == "__main__":
    unittest.main()
