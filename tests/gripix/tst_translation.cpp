// The texts a user reads come through the application's translators; the
// translation is a small one made for the test, built by lrelease.
#include "fixture.h"

#include <QTranslator>
#include <QUndoStack>

using namespace fixture;

// The translator is a member because installTranslator takes no ownership: it has to live through
// every test.
class TestTranslation : public QObject {
    Q_OBJECT

    QTranslator German;

private slots:
    void initTestCase()
    {
        // A failed load ends initTestCase, and QtTest then runs none of the tests, so a missing
        // translation is not reported as wrong texts.
        QVERIFY(German.load(QStringLiteral(GRIPIX_TEST_TRANSLATION)));
        QVERIFY(QCoreApplication::installTranslator(&German));
    }

    void shouldNameUndoCommandsInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("Gesture");
        QTest::addColumn<QString>("Expected");
        // clang-format off
        QTest::newRow("arrow") << "arrow" << "Verschieben";
        QTest::newRow("shift arrow") << "shift arrow" << "Größe ändern";
        QTest::newRow("arrange") << "arrange" << "Anordnen";
        QTest::newRow("restore") << "restore" << "Layout wiederherstellen";
        // clang-format on
    }
    void shouldNameUndoCommandsInTheUsersLanguage()
    {
        QFETCH(QString, Gesture);
        QFETCH(QString, Expected);
        TTwoLabelForm F;
        QUndoStack Stack;
        F.Controller->SetUndoStack(&Stack);
        // Taken before anything moves, so that the "restore" row has the first places to go back
        // to.
        const QByteArray Saved = F.Controller->SaveLayout();
        F.Controller->AddTarget(F.First);
        if (Gesture == "arrow") {
            QTest::keyClick(&F.Form, Qt::Key_Right);
        } else if (Gesture == "shift arrow") {
            QTest::keyClick(&F.Form, Qt::Key_Right, Qt::ShiftModifier);
        } else if (Gesture == "arrange") {
            // The move puts First out of line with Second; without it arranging by the tops would
            // have nothing to change and push no command.
            F.First->move(40, 100);
            F.Controller->AddTarget(F.Second);
            QVERIFY(F.Controller->Arrange(akTops));
        } else if (Gesture == "restore") {
            F.First->move(40, 100);
            QVERIFY(F.Controller->RestoreLayout(Saved));
        }
        // One command means that the text below belongs to this gesture; a misspelt row would run
        // no branch and stop here with 0.
        QCOMPARE(Stack.count(), 1);
        QCOMPARE(Stack.undoText(), Expected);
    }

    void shouldReportLayoutErrorsInTheUsersLanguage()
    {
        TTwoLabelForm F;
        QString Error;
        // An array is valid JSON, so this gets past the parser and meets the check for an object.
        QVERIFY(!F.Controller->RestoreLayout(QByteArray("[]"), &Error));
        QCOMPARE(Error, QStringLiteral("Das Layout ist kein JSON-Objekt"));
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
