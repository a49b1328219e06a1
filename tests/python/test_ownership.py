"""Ownership and errors as Python expects: the parent owns the controller,
a deleted one raises RuntimeError, the library's exceptions keep their
message, and a wrong argument type is a TypeError."""

import gc
import unittest

from PyQt6 import QtCore, QtGui, QtWidgets, sip

from fixture import APP, HERE  # noqa: F401
import gripix


class OwnershipTest(unittest.TestCase):
    def setUp(self):
        self.owner = QtWidgets.QWidget()

    def tearDown(self):
        if not sip.isdeleted(self.owner):
            sip.delete(self.owner)

    def test_should_be_a_widget_that_its_parent_owns(self):
        controller = gripix.TGripix(self.owner)
        self.assertIsInstance(controller, QtWidgets.QWidget)
        self.assertIs(controller.parent(), self.owner)
        del controller
        gc.collect()
        # Only the parent ends it.
        (controller,) = self.owner.findChildren(gripix.TGripix)
        self.assertTrue(controller.Enabled)

    def test_should_raise_runtime_error_once_the_parent_is_deleted(self):
        controller = gripix.TGripix(self.owner)
        destroyed = []
        controller.destroyed.connect(lambda: destroyed.append(True))
        sip.delete(self.owner)
        self.assertEqual(destroyed, [True])
        self.assertTrue(sip.isdeleted(controller))
        with self.assertRaises(RuntimeError):
            controller.RegisterControl(QtWidgets.QLabel())
        with self.assertRaises(RuntimeError):
            controller.BtnSize

    def test_should_raise_the_constructors_refusal_with_its_message(self):
        rows = [
            ("null", None, "TGripix Owner is nil!!!"),
            ("not a widget", QtCore.QObject(), "TGripix.Create: Owner must be a TWinControl"),
            ("graphic control", QtWidgets.QLabel(), "TGripix.Create: Owner must be a TWinControl"),
        ]
        for name, owner, message in rows:
            with self.subTest(name):
                with self.assertRaises(gripix.GripixError) as raised:
                    gripix.TGripix(owner)
                self.assertEqual(str(raised.exception), message)
                self.assertIsInstance(raised.exception, ValueError)
                if owner is not None:
                    self.assertEqual(owner.children(), [])

    def test_should_raise_the_librarys_exceptions_elsewhere_too(self):
        with self.assertRaises(gripix.GripixError) as raised:
            gripix.TPicture().LoadFromFile(HERE + "/missing.png")
        self.assertIn("missing.png", str(raised.exception))

    def test_should_refuse_a_wrong_argument_type(self):
        controller = gripix.TGripix(self.owner)
        calls = [
            ("constructor", lambda: gripix.TGripix("form")),
            ("mode", lambda: gripix.TGripix(self.owner, 1)),
            ("int setter", lambda: controller.SetBtnSize("9")),
            ("int property", lambda: setattr(controller, "BtnSize", "9")),
            ("bool property", lambda: setattr(controller, "ShowGrid", "yes")),
            ("enum property", lambda: setattr(controller, "BtnShape", 1)),
            ("colour property", lambda: setattr(controller, "BtnColor", "red")),
            ("value property", lambda: setattr(controller, "Constraints", None)),
            ("picture property", lambda: setattr(controller, "BtnImage", QtGui.QImage())),
            ("control", lambda: controller.RegisterControl(QtCore.QObject())),
            ("undo stack", lambda: controller.SetUndoStack(QtWidgets.QWidget())),
            ("layout", lambda: controller.RestoreLayout("{}")),
            ("hit test", lambda: controller.TargetCtrlFromPt((1, 2))),
            ("tag", lambda: gripix.SetTag(QtWidgets.QLabel(), "2013")),
        ]
        for name, call in calls:
            with self.subTest(name):
                self.assertRaises(TypeError, call)
        self.assertEqual(controller.BtnSize, 5)
        # As any read-only Python property.
        with self.assertRaises(AttributeError):
            controller.TargetCount = 3


if __name__ == "__main__":
    unittest.main()
