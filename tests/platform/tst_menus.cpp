/*
 * Checks that a popup menu opens at the given screen point without blocking the caller, and that
 * its handler runs before the menu is visible.
 */
#include <gripix/platform/menus.h>

#include <QTest>

using namespace gripix::platform;

class TestMenus : public QObject {
    Q_OBJECT
private slots:
    void shouldPopUpAtScreenPointWithoutWaitingAndNotifyFirst()
    {
        TPopupMenu Menu;
        Menu.addAction("Item");
        QList<bool> VisibleWhenNotified;
        Menu.OnPopup = [&](QObject* Sender) {
            QCOMPARE(Sender, &Menu);
            VisibleWhenNotified << Menu.isVisible();
        };

        Menu.Popup(100, 120);

        // A single false entry proves one call, made while hidden.
        QCOMPARE(VisibleWhenNotified, QList<bool> {false});
        QVERIFY(Menu.isVisible());
        QCOMPARE(Menu.pos(), QPoint(100, 120));
        Menu.close();
    }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
