/*
 * Checks the conversions between TColor numbers, which hold blue, green and red from the high byte
 * down, and QColor. Two tests read tables that QTest feeds them row by row; the other two check
 * alpha and palette colours directly. System colours come from the application palette, so the
 * tests need a running QApplication.
 */
#include <gripix/platform/color.h>

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace gripix::platform;

class TestColor : public QObject {
    Q_OBJECT
private slots:
    void shouldConvertBetweenBgrAndQColor_data()
    {
        QTest::addColumn<uint>("Color");
        QTest::addColumn<QColor>("Expected");
        QTest::newRow("red") << uint(clRed) << QColor(255, 0, 0);
        QTest::newRow("navy") << uint(clNavy) << QColor(0, 0, 128);
        QTest::newRow("aqua") << uint(clAqua) << QColor(0, 255, 255);
        // The lowest byte is red: 0x56 becomes red, 0x34 green and 0x12 blue. Three different
        // bytes would reveal swapped channels.
        QTest::newRow("mixed") << uint(0x00123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("none is black") << uint(clNone) << QColor(0, 0, 0);
    }
    void shouldConvertBetweenBgrAndQColor()
    {
        QFETCH(uint, Color);
        QFETCH(QColor, Expected);
        QCOMPARE(ToQColor(Color), Expected);
        // clNone converts to black, so the way back from black cannot be expected to give clNone.
        if (Color != clNone)
            QCOMPARE(FromQColor(Expected), TColor(Color));
    }

    void shouldShowColoursAsQColorProperties_data()
    {
        QTest::addColumn<uint>("Color");
        QTest::addColumn<QColor>("Property");
        QTest::addColumn<uint>("Back");
        QTest::newRow("red") << uint(clRed) << QColor(255, 0, 0) << uint(clRed);
        QTest::newRow("mixed") << uint(0x00123456) << QColor(0x56, 0x34, 0x12) << uint(0x00123456);
        QTest::newRow("none is transparent") << uint(clNone) << QColor(Qt::transparent) << uint(clNone);
        // A system colour does not survive the round trip: it comes back as the plain number of
        // its current palette colour.
        QTest::newRow("system colour resolved")
            << uint(clBtnFace) << ToQColor(clBtnFace) << FromQColor(ToQColor(clBtnFace));
    }
    void shouldShowColoursAsQColorProperties()
    {
        QFETCH(uint, Color);
        QFETCH(QColor, Property);
        QFETCH(uint, Back);
        QCOMPARE(ToPropertyColor(Color), Property);
        QCOMPARE(FromPropertyColor(Property), TColor(Back));
    }

    void shouldDropTheAlphaOfAnyVisibleColour()
    {
        QCOMPARE(FromPropertyColor(QColor(255, 0, 0, 128)), clRed);
        // Alpha 0 gives clNone even with white channels, while the half transparent red above
        // keeps its colour.
        QCOMPARE(FromPropertyColor(QColor(255, 255, 255, 0)), clNone);
    }

    void shouldResolveSystemColorsThroughThePalette()
    {
        QVERIFY(IsSystemColor(clBtnFace));
        QVERIFY(!IsSystemColor(clWhite));
        QVERIFY(!IsSystemColor(clNone));
        QCOMPARE(ToQColor(clBtnFace), QApplication::palette().color(QPalette::Active, QPalette::Button).toRgb());
        QCOMPARE(ToQColor(clWindowText), QApplication::palette().color(QPalette::Active, QPalette::WindowText).toRgb());
    }
};

QTEST_MAIN(TestColor)
#include "tst_color.moc"
