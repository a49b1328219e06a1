/*
 * Checks the rules that turn a control's tag number into permissions: whether a move or resize
 * along X or Y is blocked, whether move-only mode permits it, and which handles stay usable. The
 * functions take the tag record, the number of targets and the tag as plain arguments, so no form
 * or controller is needed. The tables use the default record, while the last two tests change its
 * fields to show that matching follows the record passed in.
 */
#include <gripix/tags_p.h>

#include <QTest>

using namespace gripix;

Q_DECLARE_METATYPE(gripix::TBtnPosSet)

namespace {

const TGripixTags Defaults;

// Handles left usable by the tags alone.
TBtnPosSet UsableHandles(intptr_t Tag, int TargetCount)
{
    // Tries the positions from bpLeft to bpBottomLeft, both included. The target count matters:
    // tag 2024 leaves all handles usable with one target and none with two.
    TBtnPosSet Usable;
    for (int P = bpLeft; P <= bpBottomLeft; ++P)
        if (!BtnDisabledByTag(Tag, TBtnPos(P), TargetCount, Defaults))
            Usable.Include(TBtnPos(P));
    return Usable;
}

const TBtnPosSet None;
const TBtnPosSet All = AllBtnPositions;

} // namespace

class TestTags : public QObject {
    Q_OBJECT
private slots:
    // The effect of every default tag value, through the tests the keyboard
    // and the grab handles ask: moves and resizes with only X or only Y set,
    // resizes in move-only mode, and the usable handles.
    void shouldGiveEachTagItsEffect_data()
    {
        QTest::addColumn<qintptr>("Tag");
        QTest::addColumn<int>("Targets");
        QTest::addColumn<bool>("MoveBlockedX");
        QTest::addColumn<bool>("MoveBlockedY");
        QTest::addColumn<bool>("ResizeBlockedX");
        QTest::addColumn<bool>("ResizeBlockedY");
        // The MoveOnlyRefused columns hold the opposite of TagPermits(), and the last of them asks
        // with neither X nor Y set. For an unrestricted control only that last one is refused.
        QTest::addColumn<bool>("MoveOnlyRefusedX");
        QTest::addColumn<bool>("MoveOnlyRefusedY");
        QTest::addColumn<bool>("MoveOnlyRefusedNone");
        QTest::addColumn<TBtnPosSet>("Handles");

        const auto Row = [](const char* Name, qintptr Tag, int Targets, bool MX, bool MY, bool RX, bool RY, bool OX, bool OY, bool O0, TBtnPosSet Handles) {
            QTest::newRow(Name) << Tag << Targets << MX << MY << RX << RY << OX << OY << O0 << Handles;
        };
        Row("no match 0", 0, 1, false, false, false, false, false, false, true, All);
        Row("no match 1", 1, 1, false, false, false, false, false, false, true, All);
        Row("1999 top only", 1999, 1, true, false, true, false, true, false, true, {bpTop});
        // This tag blocks both axes in TagBlocks(), yet TagPermits() still allows X, the axis its
        // one handle works on. The two functions are not simple opposites.
        Row("2000 left only", 2000, 1, true, true, true, true, false, true, true, {bpLeft});
        Row("2001 right only", 2001, 1, true, true, true, true, false, true, true, {bpRight});
        Row("2002 bottom only", 2002, 1, true, true, true, true, true, false, true, {bpBottom});
        Row("2003 top and bottom", 2003, 1, true, true, true, true, true, false, true, {bpTop, bpBottom});
        Row("2004 top and right", 2004, 1, true, true, true, true, false, false, true, {bpTop, bpRight});
        Row("2005 left and bottom", 2005, 1, true, true, true, true, false, false, true, {bpLeft, bpBottom});
        Row("2006 left and right", 2006, 1, false, true, false, true, false, true, true, {bpLeft, bpRight});
        Row("2007 left top right", 2007, 1, false, false, false, false, false, false, true, {bpLeft, bpTop, bpRight});
        Row("2008 left top bottom", 2008, 1, false, false, false, false, false, false, true, {bpLeft, bpTop, bpBottom});
        Row("2009 sides", 2009, 1, false, false, false, false, false, false, true, {bpLeft, bpTop, bpRight, bpBottom});
        // Both axes are blocked here and yet the handles stay usable, unlike tag 2021, which takes
        // them away as well.
        Row("2012 look only", 2012, 1, true, true, true, true, false, false, true, All);
        Row("2013 permit move", 2013, 1, false, false, false, false, false, false, true, All);
        Row("2014 permit resize", 2014, 1, false, false, false, false, false, false, false, All);
        Row("2015 permit all", 2015, 1, false, false, false, false, false, false, false, All);
        // The multi tags take effect with two targets. With one target the outcome equals that of
        // tag 0, as it also does for 2017, 2023, 2024 and 2025 below.
        Row("2016 permit multi move, one target", 2016, 1, false, false, false, false, false, false, true, All);
        Row("2017 permit multi, one target", 2017, 1, false, false, false, false, false, false, true, All);
        Row("2017 permit multi, two targets", 2017, 2, false, false, false, false, false, false, false, All);
        Row("2018 permit multi resize, two targets", 2018, 2, false, false, false, false, false, false, false, All);
        Row("2019 block move", 2019, 1, true, true, false, false, false, false, true, All);
        Row("2020 block resize", 2020, 1, false, false, true, true, false, false, true, None);
        Row("2021 block all", 2021, 1, true, true, true, true, false, false, true, None);
        Row("2023 block multi move, one target", 2023, 1, false, false, false, false, false, false, true, All);
        Row("2023 block multi move, two targets", 2023, 2, true, true, false, false, false, false, true, All);
        Row("2024 block multi, one target", 2024, 1, false, false, false, false, false, false, true, All);
        Row("2024 block multi, two targets", 2024, 2, true, true, true, true, false, false, true, None);
        Row("2025 block multi resize, one target", 2025, 1, false, false, false, false, false, false, true, All);
        Row("2025 block multi resize, two targets", 2025, 2, false, false, true, true, false, false, true, None);
    }
    void shouldGiveEachTagItsEffect()
    {
        QFETCH(qintptr, Tag);
        QFETCH(int, Targets);
        QFETCH(bool, MoveBlockedX);
        QFETCH(bool, MoveBlockedY);
        QFETCH(bool, ResizeBlockedX);
        QFETCH(bool, ResizeBlockedY);
        QFETCH(bool, MoveOnlyRefusedX);
        QFETCH(bool, MoveOnlyRefusedY);
        QFETCH(bool, MoveOnlyRefusedNone);
        QFETCH(TBtnPosSet, Handles);
        // The two numbers after Targets are the X and Y offsets, and the flag after them chooses
        // resize over move.
        QCOMPARE(TagBlocks(Defaults, Targets, 1, 0, false, Tag), MoveBlockedX);
        QCOMPARE(TagBlocks(Defaults, Targets, 0, 1, false, Tag), MoveBlockedY);
        QCOMPARE(TagBlocks(Defaults, Targets, 1, 0, true, Tag), ResizeBlockedX);
        QCOMPARE(TagBlocks(Defaults, Targets, 0, 1, true, Tag), ResizeBlockedY);
        QCOMPARE(!TagPermits(Defaults, Targets, 1, 0, true, Tag), MoveOnlyRefusedX);
        QCOMPARE(!TagPermits(Defaults, Targets, 0, 1, true, Tag), MoveOnlyRefusedY);
        QCOMPARE(!TagPermits(Defaults, Targets, 0, 0, true, Tag), MoveOnlyRefusedNone);
        QCOMPARE(UsableHandles(Tag, Targets).ToBits(), Handles.ToBits());
    }

    // Zero and negative offsets are tried too, because only the number of targets decides here:
    // even (0, 0) is blocked with two targets, while (-3, 7) is not with one.
    void shouldBlockSingleSelectionTagOnlyWithSeveralTargets()
    {
        for (int X : {0, 1, -3})
            for (int Y : {0, 1, 7})
                for (bool Sizing : {false, true}) {
                    QVERIFY(!TagBlocks(Defaults, 1, X, Y, Sizing, 2024));
                    QVERIFY(TagBlocks(Defaults, 2, X, Y, Sizing, 2024));
                }
    }

    // Without a matching tag, a permit needs at least one offset that is not zero. Tag 2016 lifts
    // that condition, but only when its rule applies, so two targets pass with (0, 0) and one does
    // not.
    void shouldPermitNothingWithoutAnAxisForAnUnrestrictedControl()
    {
        QVERIFY(!TagBlocks(Defaults, 1, 0, 0, false, 0));
        QVERIFY(!TagPermits(Defaults, 1, 0, 0, false, 0));
        QVERIFY(TagPermits(Defaults, 1, 1, 0, true, 0));
        QVERIFY(!TagPermits(Defaults, 1, 0, 0, false, 2016));
        QVERIFY(TagPermits(Defaults, 2, 0, 0, false, 2016));
    }

    // A handle on the left or top edge moves that edge, so it needs the move permission too.
    void shouldPermitHandlesInMoveOnlyModeByAxis_data()
    {
        QTest::addColumn<qintptr>("Tag");
        QTest::addColumn<TBtnPosSet>("Permitted");
        QTest::newRow("unrestricted") << qintptr(0) << All;
        // This tag permits Y only. The top and bottom handles need just that axis, while the
        // corners need X as well and drop out. For the same tag UsableHandles() leaves the bottom
        // handle alone.
        QTest::newRow("bottom only") << qintptr(2002) << TBtnPosSet {bpTop, bpBottom};
        QTest::newRow("left and right") << qintptr(2006) << TBtnPosSet {bpLeft, bpRight};
        QTest::newRow("top only") << qintptr(1999) << TBtnPosSet {bpTop, bpBottom};
    }
    void shouldPermitHandlesInMoveOnlyModeByAxis()
    {
        QFETCH(qintptr, Tag);
        QFETCH(TBtnPosSet, Permitted);
        TBtnPosSet Result;
        for (int P = bpLeft; P <= bpBottomLeft; ++P)
            if (BtnPermittedByTag(Defaults, 1, TBtnPos(P), Tag))
                Result.Include(TBtnPos(P));
        QCOMPARE(Result.ToBits(), Permitted.ToBits());
    }

    void shouldNeverDisableHandlesOfTagZero()
    {
        TGripixTags Tags;
        // Fields of 0 equal the tag of an untagged control, so a plain comparison would match. Tag
        // 0 has to count as no tag, whatever the record holds.
        Tags.OnlyLeftBtn = 0;
        Tags.BlockAll = 0;
        for (int P = bpLeft; P <= bpBottomLeft; ++P)
            for (int Count : {0, 1, 2})
                QVERIFY(!BtnDisabledByTag(0, TBtnPos(P), Count, Tags));
    }

    void shouldReadTheTagRecordOnEveryTest()
    {
        TGripixTags Tags;
        Tags.BlockMove = 77;
        QVERIFY(TagBlocks(Tags, 1, 1, 0, false, 77));
        QVERIFY(!TagBlocks(Tags, 1, 1, 0, false, 2019));
        // Two fields with one value: both rules apply.
        Tags.BlockResize = 77;
        // BlockMove still holds 77, so one tag value now blocks both moves and resizes. The resize
        // rule also takes the handles away, as tag 2020 does with the default record.
        QVERIFY(TagBlocks(Tags, 1, 1, 0, true, 77));
        QVERIFY(BtnDisabledByTag(77, bpLeft, 1, Tags));
    }
};

// No application object is created, since the functions work on plain values.
QTEST_APPLESS_MAIN(TestTags)
#include "tst_tags.moc"
