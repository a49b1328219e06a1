/*
 * Exercises chains of TWndProcHook on live widgets: installing, passing on, removing in any order,
 * and outliving the widget. Messages reach a chain in three ways, by a direct Perform, by
 * PostMessage through the event loop, and by Qt events that QTest simulates. The hooks are lambdas
 * that log, count, consume or throw, and the tests compare those traces with what the chain should
 * have done. Each test gets a fresh window from init(), and cleanup() destroys it together with
 * the exception handler.
 */
#include <gripix/platform/application.h>
#include <gripix/platform/wndproc_p.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <map>
#include <memory>

using namespace gripix::platform;

namespace {

// The two ways a hook leaves the chain: a call of Remove(), or destruction of the TWndProcHook
// itself.
enum class TRemoval {
    Remove,
    Destroy
};

// Three hooks A, B, C installed in this order; each logs its name and passes
// the message on through the Previous() it saved when it was installed.
struct TThreeHooks {
    // The lambdas capture this, so the object must not be moved while its hooks are installed.
    explicit TThreeHooks(QWidget* Widget)
    {
        for (const QChar Name : QStringLiteral("ABC")) {
            auto& Hook = Hooks[Name] = std::make_unique<TWndProcHook>();
            Hook->Install(Widget, [this, Name](TLMessage& M) {
                Log += Name;
                // Looked up when a message arrives, not captured, because Previous() is known only
                // after Install has returned.
                Saved[Name](M);
            });
            Saved[Name] = Hook->Previous();
        }
    }

    std::map<QChar, std::unique_ptr<TWndProcHook>> Hooks;
    // Kept apart from Hooks so that a saved procedure can still be called once its hook is removed
    // or destroyed.
    std::map<QChar, TWndMethod> Saved;
    QString Log;
};

} // namespace

class TestWndProc : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Window = std::make_unique<QWidget>();
        Window->resize(200, 100);
        auto* Layout = new QVBoxLayout(Window.get());
        Edit = new QLineEdit(Window.get());
        Other = new QWidget(Window.get());
        Layout->addWidget(Edit);
        Layout->addWidget(Other);
        Window->show();
        // Simulated key and mouse input needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    }
    void cleanup()
    {
        // Deletes Edit and Other too, as children of the window; both pointers dangle until the
        // next init(). The handler is cleared because it may refer to locals of the test that set
        // it.
        Window.reset();
        Application::SetExceptionHandler({});
    }

    void shouldKeepTheChainWholeInAnyRemovalOrder_data()
    {
        QTest::addColumn<QString>("Order");
        QTest::addColumn<TRemoval>("How");
        // All six orders of three hooks, each with both ways of removal, make twelve rows.
        for (const char* Order : {"ABC", "ACB", "BAC", "BCA", "CAB", "CBA"}) {
            QTest::addRow("remove %s", Order) << QString::fromLatin1(Order) << TRemoval::Remove;
            QTest::addRow("destroy %s", Order) << QString::fromLatin1(Order) << TRemoval::Destroy;
        }
    }
    void shouldKeepTheChainWholeInAnyRemovalOrder()
    {
        QFETCH(QString, Order);
        QFETCH(TRemoval, How);
        TThreeHooks Chain(Other);
        QString Remaining = QStringLiteral("ABC");
        for (const QChar Name : Order) {
            if (How == TRemoval::Remove)
                Chain.Hooks[Name]->Remove();
            else
                Chain.Hooks[Name].reset();
            Remaining.remove(Name);

            Chain.Log.clear();
            Perform(Other, LM_USER);
            // The hook installed last runs first, so the log is the reverse of the installation
            // order: with B removed, "AC" remains and "CA" is logged.
            QString Expected = Remaining;
            std::reverse(Expected.begin(), Expected.end());
            QCOMPARE(Chain.Log, Expected);

            // What a removed hook saved now leads straight to the default.
            Chain.Log.clear();
            TLMessage Message {LM_USER};
            // With order "CBA", C saved the way to B. Once C is gone that way must bypass B,
            // although B is still installed, so nothing may be logged.
            Chain.Saved[Name](Message);
            QCOMPARE(Chain.Log, QString());
        }
        QVERIFY(!IsWindowProcReplaced(Other));
    }

    void shouldDropTheChainWithItsWidget()
    {
        auto* Doomed = new QWidget(Window.get());
        TWndProcHook Hook;
        int Calls = 0;
        Hook.Install(Doomed, [&Calls](TLMessage&) { ++Calls; });
        // Saved leads past the hook and Current leads into it, so both kinds of procedure are
        // tried after the widget is gone.
        const TWndMethod Saved = Hook.Previous();
        const TWndMethod Current = WindowProc(Doomed);
        QVERIFY(Hook.IsInstalled());

        // Deleting a child also takes it out of its parent, so the window does not delete it
        // again.
        delete Doomed;

        QVERIFY(!Hook.IsInstalled());
        TLMessage Message {LM_USER};
        Saved(Message);
        Current(Message);
        // Removing a hook that was already dropped with its widget must do nothing.
        Hook.Remove();
        QCOMPARE(Calls, 0);
    }

    void shouldRunTheTopOfTheChain()
    {
        // With no hook installed, the default procedure leaves the result at 0.
        QCOMPARE(Perform(Other, LM_USER, 1, 2), intptr_t(0));
        TWndProcHook Lower;
        TWndProcHook Upper;
        Lower.Install(Other, [](TLMessage& M) { M.Result = M.WParam + M.LParam; });
        const TWndMethod LowerSnapshot = WindowProc(Other);
        Upper.Install(Other, [](TLMessage& M) { M.Result = -1; });

        QVERIFY(IsWindowProcReplaced(Other));
        QCOMPARE(Perform(Other, LM_USER, 1, 2), intptr_t(-1));
        // A procedure read earlier stays the one it was.
        TLMessage Message {LM_USER, 3, 4};
        // Goes straight to Lower, giving 3 + 4 = 7, even though Upper is now on top and would
        // answer -1.
        LowerSnapshot(Message);
        QCOMPARE(Message.Result, intptr_t(7));

        Upper.Remove();
        QCOMPARE(Perform(Other, LM_USER, 1, 2), intptr_t(3));
        Lower.Remove();
        // Clears the 7 left from the call above; otherwise the check could not tell whether the
        // removed Lower had run again.
        Message.Result = 0;
        LowerSnapshot(Message);
        QCOMPARE(Message.Result, intptr_t(0));
    }

    void shouldDeliverPostedMessagesLaterThroughTheChain()
    {
        TWndProcHook Hook;
        QList<TLMessage> Seen;
        Hook.Install(Other, [&Seen](TLMessage& M) { Seen.append(M); });

        PostMessage(Other, LM_USER + 1, 5, 6);
        QVERIFY(Seen.isEmpty());
        // Runs the event loop until the message arrives; the check before it proves that
        // PostMessage itself did not call the hook.
        QTRY_COMPARE(Seen.size(), 1);
        QCOMPARE(Seen[0].Msg, LM_USER + 1);
        QCOMPARE(Seen[0].WParam, intptr_t(5));
        QCOMPARE(Seen[0].LParam, intptr_t(6));
    }

    void shouldDropPostedMessagesOfADestroyedWidget()
    {
        auto* Doomed = new QWidget(Window.get());
        TWndProcHook Hook;
        int Calls = 0;
        Hook.Install(Doomed, [&Calls](TLMessage&) { ++Calls; });
        PostMessage(Doomed, LM_USER + 1);
        delete Doomed;
        QCoreApplication::processEvents();
        QCOMPARE(Calls, 0);
    }

    // The default procedure reached inside a nested Perform belongs to that
    // Perform, not to the Qt event being handled around it.
    void shouldAttributeTheDefaultToTheInnermostDispatch_data()
    {
        QTest::addColumn<bool>("OuterPasses");
        QTest::addColumn<bool>("NestedConsumes");
        QTest::addColumn<QString>("Typed");
        // In the first row the nested Perform reaches its default, which must not count as the
        // outer key event being passed on, so nothing is typed. In the second the key has already
        // been passed on, and the nested hook swallowing its own message must not undo that.
        QTest::newRow("nested reaches the default, outer consumes") << false << false << QString();
        QTest::newRow("outer passes, then nested consumes") << true << true << QStringLiteral("a");
    }
    void shouldAttributeTheDefaultToTheInnermostDispatch()
    {
        QFETCH(bool, OuterPasses);
        QFETCH(bool, NestedConsumes);
        QFETCH(QString, Typed);
        TWndProcHook Nested;
        if (NestedConsumes)
            Nested.Install(Other, [](TLMessage&) {});
        TWndProcHook Outer;
        // Captures by reference, so that Outer.Previous() is read at call time, after Install has
        // set it.
        Outer.Install(Edit, [&](TLMessage& M) {
            if (OuterPasses)
                Outer.Previous()(M);
            Perform(Other, LM_USER);
        });

        QTest::keyClick(Edit, Qt::Key_A);

        QCOMPARE(Edit->text(), Typed);
    }

    void shouldHandExceptionsOfQtAndPostedMessagesToTheApplication_data()
    {
        QTest::addColumn<bool>("Posted");
        QTest::newRow("from a Qt event") << false;
        QTest::newRow("from a posted message") << true;
    }
    void shouldHandExceptionsOfQtAndPostedMessagesToTheApplication()
    {
        QFETCH(bool, Posted);
        QObject* Sender = nullptr;
        QString Text;
        Application::SetExceptionHandler([&](QObject* S, const std::exception& E) {
            Sender = S;
            Text = QString::fromUtf8(E.what());
        });
        TWndProcHook Hook;
        Hook.Install(Other, [](TLMessage& M) {
            // Throws for just the two messages under test, so that others, such as the mouse
            // release at the end, go through without a second exception.
            if (M.Msg == LM_LBUTTONDOWN || M.Msg == LM_USER)
                throw Exception(QStringLiteral("refused"));
        });

        if (Posted)
            PostMessage(Other, LM_USER);
        else
            QTest::mousePress(Other, Qt::LeftButton);

        // A posted message is delivered only by the event loop, hence the waiting form of the
        // comparison.
        QTRY_COMPARE(Text, QStringLiteral("refused"));
        QCOMPARE(Sender, Other);
        // Lets go of the button pressed above, so that the pressed state does not carry over into
        // later tests.
        QTest::mouseRelease(Other, Qt::LeftButton);
    }

    void shouldLetExceptionsOfPerformReachTheCaller()
    {
        TWndProcHook Hook;
        Hook.Install(Other, [](TLMessage&) { throw Exception(QStringLiteral("refused")); });
        // Perform calls the chain directly, so its caller can catch the exception; no application
        // handler is set here.
        QVERIFY_THROWS_EXCEPTION(Exception, Perform(Other, LM_USER));
    }

private:
    std::unique_ptr<QWidget> Window;
    // Edit and Other are owned by Window and valid only between init() and cleanup().
    QLineEdit* Edit = nullptr;
    QWidget* Other = nullptr;
};

QTEST_MAIN(TestWndProc)
#include "tst_wndproc.moc"
