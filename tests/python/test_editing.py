"""Editing from Python: a real drag raises the signals, is undone, saved and
restored, and edits a form loaded from a .ui file."""

import os
import tempfile
import unittest

from PyQt6 import QtCore, QtGui, uic
from PyQt6.QtTest import QTest

from fixture import HERE, EditedForm, Pointer
import gripix

Moving = gripix.TSCState.scsMoving


class EditingTest(unittest.TestCase):
    def setUp(self):
        self.f = EditedForm()
        self.c = self.f.controller
        self.pointer = Pointer(self.f.form)

    def tearDown(self):
        self.f.close()

    def drag_first(self, by):
        start = self.f.centre(self.f.first)
        if not self.c.IsTarget(self.f.first):
            self.pointer.click(start)
        self.pointer.drag(start, start + by / 2, start + by)

    def test_should_signal_a_real_drag_in_order(self):
        events = []
        self.c.targetsChanged.connect(lambda: events.append(("targets", self.c.TargetCount)))
        self.c.sizeMoveStarted.connect(lambda state: events.append(("started", state)))
        self.c.sizeMoveStep.connect(lambda dx, dy, state: events.append(("step", dx, dy, state)))
        self.c.sizeMoveFinished.connect(lambda state: events.append(("finished", state)))
        self.c.controlGeometryChanged.connect(lambda w, old, new: events.append(("geometry", w, old, new)))
        self.drag_first(QtCore.QPoint(16, 8))
        self.assertEqual(events[0], ("targets", 1))
        self.assertEqual(events[1], ("started", Moving))
        # The steps are on the grid.
        self.assertEqual(events[2:-2], [("step", 8, 0, Moving), ("step", 16, 8, Moving)])
        self.assertEqual(events[-2], ("geometry", self.f.first, QtCore.QRect(40, 40, 100, 50), QtCore.QRect(56, 48, 100, 50)))
        self.assertEqual(events[-1], ("finished", Moving))
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(56, 48, 100, 50))

    def test_should_obey_the_tag_record(self):
        gripix.SetTag(self.f.first, self.c.Tags.BlockMove)
        self.drag_first(QtCore.QPoint(16, 8))
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(40, 40, 100, 50))

    def test_should_undo_a_drag_and_cancel_one_with_the_key(self):
        stack = QtGui.QUndoStack()
        self.c.SetUndoStack(stack)
        self.assertIs(self.c.UndoStack(), stack)
        self.drag_first(QtCore.QPoint(16, 8))
        self.assertEqual(stack.count(), 1)
        stack.undo()
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(40, 40, 100, 50))
        stack.redo()
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(56, 48, 100, 50))

        self.c.CancelDragKey = 27
        self.c.ClearTargets()
        self.c.AddTarget(self.f.first)
        start = self.f.centre(self.f.first)
        self.pointer.press(start)
        self.pointer.dispatch()
        self.pointer.move(start + QtCore.QPoint(24, 0))
        QTest.keyClick(self.f.form, QtCore.Qt.Key.Key_Escape)
        self.pointer.release(start + QtCore.QPoint(24, 0))
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(56, 48, 100, 50))
        self.assertEqual(stack.count(), 1)

    def test_should_restore_a_saved_layout_all_or_nothing(self):
        saved = self.c.SaveLayout()
        self.c.AddTarget(self.f.first)
        self.c.AddTarget(self.f.second)
        self.assertTrue(self.c.Arrange(gripix.TArrangeKind.akLefts))
        self.drag_first(QtCore.QPoint(16, 8))
        self.assertEqual(self.f.second.geometry(), QtCore.QRect(56, 48, 100, 50))
        self.assertEqual(self.c.RestoreLayout(bytes(saved)), (True, ""))
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(40, 40, 100, 50))
        self.assertEqual(self.f.second.geometry(), QtCore.QRect(200, 40, 100, 50))

        ok, error = self.c.RestoreLayout(b'{"version": 1, "controls": {"First": 3}}')
        self.assertFalse(ok)
        self.assertIn("First", error)

        with tempfile.TemporaryDirectory() as folder:
            name = os.path.join(folder, "layout.json")
            self.drag_first(QtCore.QPoint(16, 8))
            self.assertEqual(self.c.SaveLayout(name), (True, ""))
            self.assertEqual(self.c.RestoreLayout(saved), (True, ""))
            file = QtCore.QFile(name)
            self.assertTrue(file.open(QtCore.QIODevice.OpenModeFlag.ReadOnly))
            self.assertEqual(self.c.RestoreLayout(file), (True, ""))
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(56, 48, 100, 50))
        self.assertFalse(self.c.SaveLayout(os.path.join(HERE, "no such folder", "layout.json"))[0])

    def test_should_keep_inside_and_raise_from_python(self):
        self.c.AlignToGrid = False
        self.c.KeepInParent = True
        self.drag_first(QtCore.QPoint(-60, 0))
        self.assertEqual(self.f.first.geometry(), QtCore.QRect(0, 40, 100, 50))
        self.assertTrue(self.c.Arrange(gripix.TArrangeKind.akBringToFront))
        self.assertIs(self.f.panel.children()[-1], self.f.first)
        self.assertTrue(self.c.Arrange(gripix.TArrangeKind.akSendToBack))
        self.assertIsNot(self.f.panel.children()[-1], self.f.first)

    def test_should_edit_a_loaded_form_with_free_placement(self):
        form = uic.loadUi(os.path.join(HERE, "form.ui"))
        form.show()
        self.assertTrue(QTest.qWaitForWindowExposed(form))
        controller = gripix.TGripix(form)
        controller.FreePlacement = True
        controller.AlignToGrid = False
        controller.RegisterControl(form.okButton)
        controller.RegisterControl(form.nameEdit)
        before = form.okButton.geometry()
        pointer = Pointer(form)
        start = form.okButton.geometry().center()
        pointer.click(start)
        pointer.drag(start, start + QtCore.QPoint(10, 30), start + QtCore.QPoint(20, 60))
        moved = before.translated(20, 60)
        self.assertEqual(form.okButton.geometry(), moved)
        # The freed layout leaves the button where it was put.
        form.resize(400, 300)
        form.layout().activate()
        self.assertEqual(form.okButton.geometry(), moved)
        form.deleteLater()


if __name__ == "__main__":
    unittest.main()
