// Saved layouts: what is written restores exactly, a faulty layout changes
// nothing, and a failed save leaves the old file as it was.
#include "fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace fixture;

namespace {

// Fifteen bytes that are not a valid layout, so a later comparison shows at once whether a save
// replaced the file or left it alone.
const QByteArray OldContent = "the old layout\n";

// Keeps every file of this process from growing past a few bytes, so that a
// write that reaches the disk fails as it does on a full one.
class TFileSizeLimit {
public:
    // The order matters: the signal is silenced and the present limit is kept before the small
    // limit takes effect.
    TFileSizeLimit()
    {
        // By default a write past the limit raises SIGXFSZ, which ends the process. With the
        // signal ignored the write fails with EFBIG instead, and the save gets an error it can
        // report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Saved);
        rlimit Small = Saved;
        // Lowers the soft limit and leaves the hard one as it was, which is what lets an
        // unprivileged process raise the soft limit again in the destructor. Sixteen bytes are
        // fewer than a layout of the fixture's controls takes, so a save that writes a file must
        // run into the limit.
        Small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &Small);
    }
    // The limit holds for the whole process, a test log written to a file included, so an object
    // of this type should live no longer than the one save it is meant to break.
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Saved); }

private:
    rlimit Saved {};
};

// A device that gives Data, then Padding spaces, then fails or ends; every
// write fails.
class TScriptedDevice : public QIODevice {
public:
    // The parameters bear the names of the members. In the initialiser list the name before the
    // parenthesis is the member and the one inside it the parameter; in the body the bare name
    // would mean the parameter.
    TScriptedDevice(QByteArray Data, qint64 Padding, bool Fails)
        : Data(std::move(Data))
        , Padding(Padding)
        , Fails(Fails) {}

    // A sequential device has no total size to ask for, so a reader has to go on until it meets
    // the end or an error, which is where the scripted faults lie.
    bool isSequential() const override { return true; }

protected:
    // Works in three stages, told apart by the two counters: first Data, then the padding, then
    // the end (0) or an error (-1). A call returns bytes of one stage at most, so a reader must
    // cope with short reads. With 30 bytes of Data, no padding and Fails set, a large read gets 30
    // and the next one gets -1.
    qint64 readData(char* To, qint64 Max) override
    {
        if (Given < Data.size()) {
            const qint64 Count = std::min(Max, Data.size() - Given);
            std::copy_n(Data.constData() + Given, Count, To);
            Given += Count;
            return Count;
        }
        if (Padded < Padding) {
            // Padding is made up on the fly, so many megabytes of it need no buffer here. Spaces
            // after a JSON document are legal, so they make the input longer without making it
            // malformed.
            const qint64 Count = std::min(Max, Padding - Padded);
            std::fill_n(To, Count, ' ');
            Padded += Count;
            return Count;
        }
        if (!Fails)
            return 0;
        // The text has to be set before -1 is returned, since the tests look for it in the message
        // the controller builds.
        setErrorString("the cable came loose");
        return -1;
    }
    qint64 writeData(const char*, qint64) override
    {
        setErrorString("the disk came loose");
        return -1;
    }

private:
    QByteArray Data;
    qint64 Padding;
    bool Fails;
    qint64 Given = 0;
    qint64 Padded = 0;
};

} // namespace

// Tests the saving and restoring of layouts on a form built anew for each test and each data row.
// Most tests save or spell out a layout, disturb the controls, restore, and compare the geometries
// with a snapshot taken before. Registered lists the controls the controller knows, in the order
// of their registration; the snapshots and MoveAll go by it, so a control registered later must be
// appended too. The helpers stay outside the private slots, because Qt Test would run a slot there
// without parameters as a test.
class TestLayoutFile : public QObject {
    Q_OBJECT

    std::unique_ptr<TEditedForm> F;
    QLabel* Caption = nullptr;
    QLineEdit* FirstEdit = nullptr;
    QLineEdit* LastEdit = nullptr;
    QFrame* Box = nullptr;
    QLineEdit* Inner = nullptr;
    QLabel* InnerLabel = nullptr;
    QLabel* Loose = nullptr;
    // Has to match what was registered with the controller, in the same order. The plain pointers
    // here belong to the form and dangle once F is reset; init sets them all again.
    QList<QWidget*> Registered;

    // Geometry is relative to the parent widget, so a nested control has an entry of its own that
    // does not change when its container moves.
    QMap<QWidget*, QRect> Geometries() const
    {
        QMap<QWidget*, QRect> Result;
        for (QWidget* W : Registered)
            Result.insert(W, W->geometry());
        return Result;
    }
    // isVisible() takes the ancestors into account: a control inside a hidden container counts as
    // not visible, even if it was never hidden itself.
    QMap<QWidget*, bool> Visibilities() const
    {
        QMap<QWidget*, bool> Result;
        for (QWidget* W : Registered)
            Result.insert(W, W->isVisible());
        return Result;
    }
    // Does the three steps that belong together: create, register, and append to Registered, so
    // that MoveAll disturbs the new control and the snapshots compare it.
    template <typename T = QLabel>
    T* AddRegistered(QWidget* Parent, QRect Bounds)
    {
        auto* Control = F->Add<T>(Parent, Bounds);
        F->Controller->RegisterControl(Control);
        Registered.append(Control);
        return Control;
    }
    // Moves each control within its own parent. Inner therefore shifts twice on the screen, once
    // with Box and once by itself, and each registered control ends up with a position that
    // differs from the saved one.
    void MoveAll(int dx)
    {
        for (QWidget* W : Registered)
            W->move(W->pos() + QPoint(dx, 0));
    }

private slots:
    void init()
    {
        F = std::make_unique<TEditedForm>();
        Caption = F->Add(QRect(10, 10, 80, 20), 0, "Caption");
        FirstEdit = F->Add<QLineEdit>(QRect(10, 40, 80, 20));
        // Stands between the two unnamed edits and is not registered. An index counted in order of
        // creation would make LastEdit number 2; counted with the registered ones first, it is
        // number 1.
        F->Add<QLineEdit>(QRect(100, 40, 80, 20), 0, "Named");
        LastEdit = F->Add<QLineEdit>(QRect(190, 40, 80, 20));
        Box = F->Add<QFrame>(QRect(10, 100, 200, 120), 0, "Box");
        Inner = F->Add<QLineEdit>(Box, QRect(5, 5, 60, 20), 0, "Inner");
        InnerLabel = F->Add(Box, QRect(5, 40, 60, 20));
        Loose = F->Add(QRect(300, 10, 60, 20), 0, "Loose");
        // Loose and Named are left out on purpose: the tests need controls that exist on the form
        // but that the controller was not told about.
        Registered = {Caption, FirstEdit, LastEdit, Box, Inner, InnerLabel};
        for (QWidget* W : Registered)
            F->Controller->RegisterControl(W);
        F->Controller->SetEnabled(true);
    }
    void cleanup() { F.reset(); }

    // Named controls by their names, the others by class and index among
    // the siblings of their class, nested ones below their containers. The
    // registered siblings count first, in registration order: Loose and
    // Named, not registered, come after them.
    void shouldKeyControlsByTheirPathBelowTheParent()
    {
        // Both labels get the same name, so the name cannot serve as a key and they fall back to
        // class and index. Caption is label 0 although it is keyed by its name, which makes the
        // twins QLabel#1 and QLabel#2; Loose would come after them.
        auto* Twin1 = F->Add(QRect(10, 230, 30, 20), 0, "Twin");
        auto* Twin2 = F->Add(QRect(50, 230, 30, 20), 0, "Twin");
        F->Controller->RegisterControl(Twin1);
        F->Controller->RegisterControl(Twin2);
        const QJsonObject Root = QJsonDocument::fromJson(F->Controller->SaveLayout()).object();
        QCOMPARE(Root.value("version").toInt(), 1);
        // QJsonObject gives its keys sorted, so the expected list is in alphabetical order and not
        // in that of registration. Eight keys stand for the six controls of init and the two
        // twins.
        const QJsonObject Controls = Root.value("controls").toObject();
        // A name two siblings share names neither.
        QCOMPARE(Controls.keys(), QStringList({"Box", "Box/Inner", "Box/QLabel#0", "Caption", "QLabel#1", "QLabel#2", "QLineEdit#0", "QLineEdit#1"}));
        QCOMPARE(Controls.value("Box/QLabel#0").toObject(),
                 QJsonObject({{"left", 5}, {"top", 40}, {"width", 60}, {"height", 20}, {"visible", true}}));
    }

    void shouldRestoreWhatWasSaved()
    {
        // Hidden before the save and shown after it, while Caption goes the other way round, so
        // the restore has to switch visibility in both directions.
        Inner->hide();
        const QByteArray Saved = F->Controller->SaveLayout();
        const QMap<QWidget*, QRect> Before = Geometries();
        MoveAll(7);
        LastEdit->resize(30, 30);
        Inner->show();
        Caption->hide();
        F->Controller->AddTarget(Inner);
        QUndoStack Stack;
        F->Controller->SetUndoStack(&Stack);
        // The spy starts after the controls were moved, so it counts just the changes the restore
        // makes.
        QSignalSpy Changed(F->Controller, &TGripix::controlGeometryChanged);

        // Starts out filled to prove that a restore without complaints empties the message instead
        // of leaving the old text.
        QString Error = "stale";
        QVERIFY(F->Controller->RestoreLayout(Saved, &Error));
        QCOMPARE(Error, QString());
        QCOMPARE(Geometries(), Before);
        // isVisibleTo() asks whether the label would show if the form did, so the answer does not
        // hang on the state of the window itself.
        QVERIFY(Caption->isVisibleTo(&F->Form));
        QVERIFY(Inner->isHidden());
        // A control the layout hides is no longer selected.
        QCOMPARE(F->Controller->TargetCount(), 0);
        // MoveAll displaced each registered control, so each one has to be put back and to report
        // it once: six signals for six controls, yet a single step on the undo stack.
        QCOMPARE(Changed.count(), Registered.size());
        QCOMPARE(Stack.count(), 1);
        QCOMPARE(Stack.undoText(), QString("Restore Layout"));
        // Undo returns to the state just before the restore, not to the saved one: LastEdit is
        // back at 190 + 7 = 197 with its size of 30 by 30, and Caption is hidden again.
        Stack.undo();
        QCOMPARE(LastEdit->geometry(), QRect(197, 40, 30, 30));
        QVERIFY(Caption->isHidden());
    }

    // A layout just saved restores exactly, whatever happened in between:
    // a raise() renames no key, a scroll moves no control inside a scroll
    // area, a scroll area smaller than a drag would leave it keeps its size,
    // and a negative size (Qt keeps the one it is given) comes back as 0.
    void shouldRestoreALayoutJustSaved_data()
    {
        QTest::addColumn<QString>("Case");
        for (const char* Case : {"raised", "lowered", "scrolled", "small scroll area", "negative height"})
            QTest::newRow(Case) << QString(Case);
    }
    void shouldRestoreALayoutJustSaved()
    {
        QFETCH(QString, Case);
        auto* Area = F->Add<QScrollArea>(QRect(220, 100, 150, 100), 0, "Area");
        // Here the area itself is registered and takes part in the layout. In the other cases it
        // is merely the unregistered container above the label.
        if (Case == "small scroll area") {
            Area->resize(10, 10);
            F->Controller->RegisterControl(Area);
            Registered.append(Area);
        }
        auto* Content = new QWidget;
        // Larger than the area of 150 by 100 in both directions, so both scroll bars have room to
        // move; in an area that shows all its content, setValue() would be cut back to 0.
        Content->resize(300, 400);
        Area->setWidget(Content);
        AddRegistered(Content, QRect(30, 200, 40, 20));
        if (Case == "negative height")
            AddRegistered(F->Panel, QRect(300, 230, 40, 20))->setGeometry(300, 230, 40, -5);
        const QByteArray Saved = F->Controller->SaveLayout();
        // Taken from the live widgets, where a height of -5 still stands. The loop below lifts
        // negative sizes to 0 and leaves the others alone, so 40 by -5 is expected back as 40 by
        // 0.
        QMap<QWidget*, QRect> Before = Geometries();
        for (QRect& R : Before)
            R.setSize(R.size().expandedTo(QSize(0, 0)));
        // raise() puts the widget last among its parent's children and lower() puts it first. An
        // index taken from that order would now lead to the wrong edit.
        if (Case == "raised")
            FirstEdit->raise();
        if (Case == "lowered")
            LastEdit->lower();
        if (Case == "scrolled") {
            // Scrolling moves Content inside the viewport, and the label goes along without a
            // change to its own position, which is relative to Content.
            Area->verticalScrollBar()->setValue(50);
            Area->horizontalScrollBar()->setValue(30);
        }
        // Displaces the controls in each case, so that a restore that did nothing could not pass.
        MoveAll(5);
        QString Error;
        QVERIFY2(F->Controller->RestoreLayout(Saved, &Error), qPrintable(Error));
        QCOMPARE(Geometries(), Before);
    }

    // Pages are keyed below their tab widget; which of them shows stays the
    // tab widget's choice, so restoring hides no tab.
    void shouldLeaveWhichPageShowsToTheTabWidget()
    {
        // The tab widget itself is not registered, yet its name is the first part of the keys of
        // its pages.
        auto* Tabs = F->Add<QTabWidget>(QRect(220, 100, 170, 120), 0, "Tabs");
        auto* One = new QWidget;
        One->setObjectName("One");
        Tabs->addTab(One, "One");
        Tabs->addTab(new QWidget, "Two");
        auto* Field = F->Add<QLineEdit>(One, QRect(4, 4, 50, 20));
        for (QWidget* W : QList<QWidget*> {One, Tabs->widget(1), Field})
            F->Controller->RegisterControl(W);
        const QByteArray Saved = F->Controller->SaveLayout();
        const QStringList Keys = QJsonDocument::fromJson(Saved).object().value("controls").toObject().keys();
        // QTabWidget keeps its pages in an inner stacked widget, which the keys pass over. The
        // second page has no name and becomes QWidget#1, since One is the first of that class even
        // though it is keyed by name.
        QVERIFY2(Keys.contains("Tabs/One/QLineEdit#0") && Keys.contains("Tabs/QWidget#1"), qPrintable(Keys.join(", ")));
        // At the time of the save page One was showing and the other was not. Now it is the
        // reverse, so a restore that applied visibility to pages would change the current tab or
        // hide one.
        Tabs->setCurrentIndex(1);
        Field->move(30, 30);
        QVERIFY(F->Controller->RestoreLayout(Saved));
        QCOMPARE(Field->pos(), QPoint(4, 4));
        QCOMPARE(Tabs->currentIndex(), 1);
        QVERIFY(Tabs->isTabVisible(0) && Tabs->isTabVisible(1));
    }

    void shouldRestoreThroughAFile()
    {
        QTemporaryDir Dir;
        const QString Path = Dir.filePath("layout.json");
        QFile Old(Path);
        QVERIFY(Old.open(QIODevice::WriteOnly));
        Old.write(OldContent);
        // Closing writes out what QFile has buffered, so the old content is on disk before the
        // save has to replace it.
        Old.close();
        QString Error = "stale";
        QVERIFY(F->Controller->SaveLayout(Path, &Error));
        QCOMPARE(Error, QString());
        const QMap<QWidget*, QRect> Before = Geometries();
        MoveAll(-3);
        QFile File(Path);
        QVERIFY(File.open(QIODevice::ReadOnly));
        // The file is saved by its path but read through the overload that takes an open device,
        // so this one test covers both ways in.
        QVERIFY2(F->Controller->RestoreLayout(&File, &Error), qPrintable(Error));
        QCOMPARE(Geometries(), Before);
    }

    // Every fault is found before anything changes: the good entry for Box,
    // which the faulty one follows, is not applied either. The rows with a
    // device read the layout from one that fails or never ends.
    void shouldRefuseAFaultyLayoutAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("Layout");
        QTest::addColumn<QStringList>("Named");
        QTest::addColumn<QString>("Device");
        // Valid, and different from Box's real bounds of (10, 100, 200, 120). If entries were
        // applied as they are read, Box would have moved by the time the fault in the next entry
        // shows.
        const QByteArray Good = R"("Box": {"left": 1, "top": 2, "width": 3, "height": 4, "visible": true})";
        const auto WithEntry = [&](const QByteArray& Path, const QByteArray& Entry) {
            return R"({"version": 1, "controls": {)" + Good + ", \"" + Path + "\": " + Entry + "}}";
        };
        const auto WithCaption = [&](const QByteArray& Members) { return WithEntry("Caption", "{" + Members + "}"); };
        const QByteArray Bounds = R"("left": 1, "top": 2, "width": 3, "height": 4)";
        // Without its last brace the text ends too early, and the fault is reported at the offset
        // that equals its length. That this entry also lacks "visible" does not matter, as the
        // parser stops first.
        const QByteArray Unclosed = WithCaption(Bounds).chopped(1);
        QTest::newRow("malformed JSON") << Unclosed << QStringList {"not valid JSON", QString("offset %1").arg(Unclosed.size())} << QString();
        QTest::newRow("not an object") << QByteArray("[1]") << QStringList {"not a JSON object"} << QString();
        QTest::newRow("no version") << QByteArray(R"({"controls": {}})") << QStringList {"no \"version\""} << QString();
        QTest::newRow("wrong version") << QByteArray(R"({"version": 3, "controls": {}})") << QStringList {"\"version\" 3"} << QString();
        QTest::newRow("version as text") << QByteArray(R"({"version": "1", "controls": {}})") << QStringList {"\"version\" \"1\""} << QString();
        QTest::newRow("no controls") << QByteArray(R"({"version": 1, "controls": []})") << QStringList {"no \"controls\" object"} << QString();
        QTest::newRow("no such control") << WithEntry("Box/Missing", "{" + Bounds + R"(, "visible": true})")
                                         << QStringList {"\"Box/Missing\"", "no such control"} << QString();
        // Loose is on the form, so its path leads to a control, but it was never registered. That
        // has a message of its own, apart from that of a path that leads nowhere.
        QTest::newRow("unregistered control") << WithEntry("Loose", "{" + Bounds + R"(, "visible": true})")
                                              << QStringList {"\"Loose\"", "not registered"} << QString();
        QTest::newRow("entry not an object") << WithEntry("Caption", "[]") << QStringList {"\"Caption\"", "not an object"} << QString();
        QTest::newRow("member missing") << WithCaption(R"("left": 1, "top": 2, "width": 3, "visible": true)")
                                        << QStringList {"\"Caption\"", "\"height\" is missing"} << QString();
        QTest::newRow("negative width") << WithCaption(R"("left": 1, "top": 2, "width": -1, "height": 4, "visible": true)")
                                        << QStringList {"\"Caption\"", "\"width\" -1 is out of range"} << QString();
        QTest::newRow("left too far") << WithCaption(R"("left": 20000000, "top": 2, "width": 3, "height": 4, "visible": true)")
                                      << QStringList {"\"Caption\"", "\"left\" 20000000 is out of range"} << QString();
        // 1e300 does not fit an int, so the range has to be checked on the number as parsed,
        // before any conversion. The row above has a value that an int would hold but that is
        // still too far out.
        QTest::newRow("huge top") << WithCaption(R"("left": 1, "top": 1e300, "width": 3, "height": 4, "visible": true)")
                                  << QStringList {"\"Caption\"", "\"top\" 1e+300 is out of range"} << QString();
        QTest::newRow("fraction") << WithCaption(R"("left": 1, "top": 2.5, "width": 3, "height": 4, "visible": true)")
                                  << QStringList {"\"Caption\"", "\"top\" must be an integer, not 2.5"} << QString();
        QTest::newRow("visibility as number") << WithCaption(Bounds + R"(, "visible": 1)")
                                              << QStringList {"\"Caption\"", "\"visible\" must be true or false"} << QString();
        const QByteArray Entry = "{" + Bounds + R"(, "visible": true})";
        const QByteArray TwoEntries = WithEntry("Caption", Entry).chopped(2) + R"(, "Capt\u0069on": )" + Entry + "}}";
        QTest::newRow("duplicate control") << TwoEntries << QStringList {"\"Caption\" twice", QString("offset %1").arg(TwoEntries.indexOf("\"Capt\\u"))} << QString();
        // The same pair the other way round. The reported offset is that of the second key in the
        // text, whichever of the two is escaped.
        const QByteArray EscapedFirst = WithEntry(R"(Capt\u0069on)", Entry).chopped(2) + R"(, "Caption": )" + Entry + "}}";
        QTest::newRow("duplicate control, escaped first") << EscapedFirst << QStringList {"\"Caption\" twice", QString("offset %1").arg(EscapedFirst.lastIndexOf("\"Caption\""))} << QString();
        // "left" occurs three times here, once in Box's entry and twice in Caption's. The last one
        // is the repetition, hence lastIndexOf().
        const QByteArray TwoLefts = WithCaption(Bounds + R"(, "visible": true, "left": 5)");
        QTest::newRow("duplicate member") << TwoLefts << QStringList {"\"left\" twice", QString("offset %1").arg(TwoLefts.lastIndexOf("\"left\""))} << QString();
        const QByteArray Whole = R"({"version": 1, "controls": {)" + Good + "}}";
        QTest::newRow("device fails mid-read") << Whole.left(30) << QStringList {"from the device", "after 30 bytes", "the cable came loose"} << "fails";
        // The text is complete and valid before the device fails, yet the layout is refused: a
        // read error counts even if what arrived could be parsed.
        QTest::newRow("device fails at the end") << Whole << QStringList {"from the device", QString("after %1 bytes").arg(Whole.size()), "the cable came loose"} << "fails";
        QTest::newRow("device past the size limit") << Whole << QStringList {"from the device", "larger than 33554432 bytes"} << "endless";
    }
    void shouldRefuseAFaultyLayoutAndChangeNothing()
    {
        QFETCH(QByteArray, Layout);
        QFETCH(QStringList, Named);
        QFETCH(QString, Device);
        // Sets up a state that a partial restore would disturb: a hidden control, a selected one,
        // and an empty undo stack.
        Inner->hide();
        F->Controller->AddTarget(Caption);
        const QMap<QWidget*, QRect> Before = Geometries();
        const QMap<QWidget*, bool> Shown = Visibilities();
        QUndoStack Stack;
        F->Controller->SetUndoStack(&Stack);
        QSignalSpy Changed(F->Controller, &TGripix::controlGeometryChanged);
        QString Error;
        if (Device.isEmpty()) {
            QVERIFY(!F->Controller->RestoreLayout(Layout, &Error));
        } else {
            // 40 << 20 is 41943040 bytes of padding, more than the limit of 33554432, so the
            // reader has to stop at its limit before the device runs out.
            TScriptedDevice Scripted(Layout, Device == "endless" ? 40 << 20 : 0, Device == "fails");
            QVERIFY(Scripted.open(QIODevice::ReadOnly));
            QVERIFY(!F->Controller->RestoreLayout(&Scripted, &Error));
        }
        for (const QString& Part : Named)
            QVERIFY2(Error.contains(Part), qPrintable(Error));
        QCOMPARE(Geometries(), Before);
        QCOMPARE(Visibilities(), Shown);
        QCOMPARE(F->Controller->getSelected(), QList<QWidget*> {Caption});
        QCOMPARE(Changed.count(), 0);
        QCOMPARE(Stack.count(), 0);
    }

    // Unknown members are named and skipped; the controls the layout does
    // not mention keep their bounds.
    void shouldSkipUnknownMembersAndRestoreTheRest()
    {
        const QByteArray Layout = R"({"version": 1, "comment": "mine", "controls": {
            "Box/Inner": {"left": 9, "top": 8, "width": 70, "height": 21, "visible": true, "colour": "red"}}})";
        Caption->move(33, 33);
        QString Error;
        // The restore succeeds and still fills Error: with a result of true the text is a notice
        // about what was skipped, so callers must go by the return value and not by whether Error
        // is empty.
        QVERIFY(F->Controller->RestoreLayout(Layout, &Error));
        QVERIFY2(Error.contains("\"comment\"") && Error.contains("\"colour\"") && Error.contains("\"Box/Inner\""), qPrintable(Error));
        QCOMPARE(Inner->geometry(), QRect(9, 8, 70, 21));
        QCOMPARE(Caption->pos(), QPoint(33, 33));
    }

    void shouldFailASaveWithoutHarm_data()
    {
        QTest::addColumn<QString>("Failure");
        QTest::newRow("write fails") << "write";
        QTest::newRow("no such directory") << "directory";
        QTest::newRow("read-only directory") << "read-only";
    }
    void shouldFailASaveWithoutHarm()
    {
        QFETCH(QString, Failure);
        QTemporaryDir Dir;
        QString Path = Dir.filePath("layout.json");
        if (Failure == "directory")
            Path = Dir.filePath("missing/layout.json");
        // For the missing directory there is no place to put an old file; the other cases start
        // with one that has to survive.
        if (Failure != "directory") {
            QFile Old(Path);
            QVERIFY(Old.open(QIODevice::WriteOnly));
            Old.write(OldContent);
        }
        if (Failure == "read-only") {
            // Permission bits do not hold root back, so the save would succeed and the row would
            // prove nothing.
            if (geteuid() == 0)
                QSKIP("root writes into a read-only directory");
            QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        QString Error;
        bool Saved;
        {
            // The limit is wanted in one case only but has to end with this block in any case,
            // hence the optional. The old file was written before it, and the checks below read
            // files after it.
            std::optional<TFileSizeLimit> Limit;
            if (Failure == "write")
                Limit.emplace();
            Saved = F->Controller->SaveLayout(Path, &Error);
        }
        // Comes before the first check, because a failed QVERIFY returns from the function at
        // once, and QTemporaryDir could not then empty a read-only directory.
        QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!Saved);
        QVERIFY2(Error.contains(Path), qPrintable(Error));
        if (Failure != "directory") {
            QFile Old(Path);
            QVERIFY(Old.open(QIODevice::ReadOnly));
            QCOMPARE(Old.readAll(), OldContent);
        }
        // Beside the old file nothing may be left behind, such as a half-written temporary file.
        QCOMPARE(QDir(Dir.path()).entryList(QDir::Files), Failure == "directory" ? QStringList() : QStringList {"layout.json"});
    }

    // A device that takes nothing gives false and says which and why.
    void shouldTellWhenADeviceTakesNothing_data()
    {
        QTest::addColumn<QString>("Device");
        QTest::addColumn<QStringList>("Named");
        // clang-format off
        QTest::newRow("full") << "full" << QStringList {"to /dev/full", qt_error_string(ENOSPC)};
        QTest::newRow("not open") << "closed" << QStringList {"to the device", "not open for writing"};
        QTest::newRow("fails mid-write") << "fails" << QStringList {"to the device", "the disk came loose"};
        // clang-format on
    }
    void shouldTellWhenADeviceTakesNothing()
    {
        QFETCH(QString, Device);
        QFETCH(QStringList, Named);
        // Linux refuses each write to this device with ENOSPC. QFile buffers small writes, so the
        // refusal may show only when the buffer is flushed, and the save has to notice it there as
        // well.
        QFile Full("/dev/full");
        // Never opened in any row. It is the target of the "closed" row and, at the end, the
        // unreadable source of the restore.
        QBuffer Closed;
        TScriptedDevice Failing({}, 0, true);
        QIODevice* Target = &Closed;
        if (Device == "full") {
            QVERIFY(Full.open(QIODevice::WriteOnly));
            Target = &Full;
        } else if (Device == "fails") {
            QVERIFY(Failing.open(QIODevice::WriteOnly));
            Target = &Failing;
        }
        QString Error;
        QVERIFY(!F->Controller->SaveLayout(Target, &Error));
        QVERIFY2(Error.startsWith("Cannot save the layout"), qPrintable(Error));
        for (const QString& Part : Named)
            QVERIFY2(Error.contains(Part), qPrintable(Error));
        Error.clear();
        // Runs in each row: reading from a device that is not open has to fail too, and with a
        // message.
        QVERIFY(!F->Controller->RestoreLayout(&Closed, &Error));
        QVERIFY(!Error.isEmpty());
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the class with
// Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
