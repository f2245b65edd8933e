using System.Collections.Generic;
using System.Runtime.CompilerServices;

// Chooses a skill's targets on the simulated battlefield: two sides of six
// slots (0-2 the front row, 3-5 the back row, slot i and i + 3 in lane
// i mod 3), empty slots null. The caller hands both sides in the battle's own
// order without saying which holds the caster; the selector finds out by
// camp. A selector serves one selection at a time: the sides it found are
// forgotten before the next (ForgetSides), and the chosen list (one of the
// caster's selection lists) becomes the caster's current target list. Main
// thread only.
public class TargetSelector
{
    public const int SlotCount = 6;
    public const int RowLength = 3;
    // Draws are made in 0-99 and taken modulo the candidates.
    public const int DrawBound = 100;

    public SpriteBattleData[] ownSide;
    public SpriteBattleData[] enemySide;
    // 0 aims at the caster's own side, 1 at the opposing side.
    public int targetSide;

    // The lanes tried from a caster's lane: its own, then the nearer
    // neighbours, the lower lane first on a tie.
    private static readonly int[][] s_LaneOrder = { new[] { 0, 1, 2 }, new[] { 1, 0, 2 }, new[] { 2, 1, 0 } };

    public TargetSelector()
    {
        targetSide = 1;
    }

    public virtual List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        return null;
    }

    // Before a selection: the sides of the last one are not the caster's
    // of the next.
    public void ForgetSides()
    {
        ownSide = null;
        enemySide = null;
    }

    // The first occupied slot of the first side that has one decides which
    // side is the caster's; with both sides empty nothing is set.
    public void AssignSides(SpriteBattleData caster, SpriteBattleData[] sideA, SpriteBattleData[] sideB)
    {
        if (ownSide != null || enemySide != null)
            return;
        SpriteBattleData first = FirstOccupied(sideA);
        if (first != null)
        {
            bool own = first.side == caster.side;
            ownSide = own ? sideA : sideB;
            enemySide = own ? sideB : sideA;
            return;
        }
        first = FirstOccupied(sideB);
        if (first != null)
        {
            bool own = first.side == caster.side;
            ownSide = own ? sideB : sideA;
            enemySide = own ? sideA : sideB;
        }
    }

    // Whether the side this selector aims at has no living unit; an empty
    // side counts as all dead.
    public bool IsTargetSideDefeated(SpriteBattleData caster, SpriteBattleData[] sideA, SpriteBattleData[] sideB)
    {
        bool aHasUnits, aAllDead, casterOnA, bHasUnits, bAllDead, casterOnB;
        Survey(sideA, caster, out aHasUnits, out aAllDead, out casterOnA);
        Survey(sideB, caster, out bHasUnits, out bAllDead, out casterOnB);
        if (casterOnB)
            return targetSide == 0 ? bAllDead : aAllDead;
        if (casterOnA)
            return targetSide == 1 ? bAllDead : aAllDead;
        if (targetSide == 0)
            return true;
        if (bHasUnits)
            return bAllDead;
        if (aHasUnits)
            return aAllDead;
        return true;
    }

    // True when no unit of the caster's current target list lives, an empty
    // list included; empty entries are skipped.
    public bool AreTargetsDead(SpriteBattleData unit)
    {
        List<SpriteBattleData> list = unit.CurrentTargets;
        if (list == null)
            return true;
        for (int i = 0; i < list.Count; i++)
            if (list[i] != null && !list[i].IsDead())
                return false;
        return true;
    }

    private static void Survey(SpriteBattleData[] side, SpriteBattleData caster, out bool hasUnits, out bool allDead,
                               out bool casterCamp)
    {
        hasUnits = false;
        allDead = true;
        casterCamp = false;
        if (side == null)
            return;
        for (int i = 0; i < side.Length; i++)
        {
            SpriteBattleData unit = side[i];
            if (unit == null)
                continue;
            hasUnits = true;
            if (!unit.IsDead())
                allDead = false;
            if (unit.side == caster.side)
                casterCamp = true;
        }
    }

    // ---- helpers of the concrete selectors ----

    // Inlined: the row and lane searches ask it slot by slot.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    protected static SpriteBattleData At(SpriteBattleData[] side, int slot)
    {
        return side != null && slot >= 0 && slot < side.Length ? side[slot] : null;
    }

    protected static SpriteBattleData FirstOccupied(SpriteBattleData[] side)
    {
        if (side == null)
            return null;
        for (int i = 0; i < side.Length; i++)
            if (side[i] != null)
                return side[i];
        return null;
    }

    public static int LaneOf(SpriteBattleData unit)
    {
        int lane = unit.index % RowLength;
        return lane < 0 ? lane + RowLength : lane;
    }

    // The first occupied slot of a row (0 front, 1 back) in the lane search
    // order of the lane, or -1.
    protected static int FirstInRow(SpriteBattleData[] side, int row, int lane)
    {
        int[] order = s_LaneOrder[lane];
        for (int i = 0; i < order.Length; i++)
        {
            int slot = order[i] + row * RowLength;
            if (At(side, slot) != null)
                return slot;
        }
        return -1;
    }

    // The occupied slots from first to last (exclusive), in slot order.
    protected static void AddOccupied(List<SpriteBattleData> list, SpriteBattleData[] side, int first, int last)
    {
        for (int slot = first; slot < last; slot++)
        {
            SpriteBattleData unit = At(side, slot);
            if (unit != null)
                list.Add(unit);
        }
    }

    // The occupied slots of a side in slot order, into the candidates; their
    // count. The selector's own array of candidates serves its every draw:
    // a draw was a new list of slots (two for three draws) in every
    // selection of a random range, the garbage of a running round. A
    // selector serves one selection at a time.
    protected static int OccupiedSlots(SpriteBattleData[] side, int[] candidates)
    {
        int count = 0;
        for (int slot = 0; slot < SlotCount; slot++)
            if (At(side, slot) != null)
                candidates[count++] = slot;
        return count;
    }

    private readonly int[] m_Candidates = new int[SlotCount];

    // One draw in 0-99 taken modulo the candidates; the candidate at that
    // place is taken out (the later ones move up, keeping their order) and
    // its slot returned.
    protected static int DrawSlot(int[] candidates, ref int count)
    {
        int pick = NexilEngine.Random.Range(0, DrawBound) % count;
        int slot = candidates[pick];
        count--;
        for (int i = pick; i < count; i++)
            candidates[i] = candidates[i + 1];
        return slot;
    }

    // The helpers below fill the given empty list (the caster's
    // NewSelectionList) and return it.

    // One unit: the first occupied slot of the preferred row (0 front, 1
    // back) in lane order, else of the other row; none gives an empty list.
    protected static List<SpriteBattleData> Single(List<SpriteBattleData> list, SpriteBattleData[] side, int lane,
                                                   int preferredRow)
    {
        int slot = FirstInRow(side, preferredRow, lane);
        if (slot < 0)
            slot = FirstInRow(side, 1 - preferredRow, lane);
        if (slot >= 0)
            list.Add(At(side, slot));
        return list;
    }

    // The occupied slots of the preferred row in slot order, else of the other.
    protected static List<SpriteBattleData> Row(List<SpriteBattleData> list, SpriteBattleData[] side, int preferredRow)
    {
        AddOccupied(list, side, preferredRow * RowLength, (preferredRow + 1) * RowLength);
        if (list.Count == 0)
            AddOccupied(list, side, (1 - preferredRow) * RowLength, (2 - preferredRow) * RowLength);
        return list;
    }

    // The unit in the slot, which may be empty.
    protected static List<SpriteBattleData> OneAt(List<SpriteBattleData> list, SpriteBattleData[] side, int slot)
    {
        list.Add(At(side, slot));
        return list;
    }

    // Picks drawn one after another, each candidate taken out once picked.
    protected List<SpriteBattleData> Draw(List<SpriteBattleData> list, SpriteBattleData[] side, int count)
    {
        int[] candidates = m_Candidates;
        int left = OccupiedSlots(side, candidates);
        for (int i = 0; i < count && left > 0; i++)
            list.Add(At(side, DrawSlot(candidates, ref left)));
        return list;
    }

    protected List<SpriteBattleData> DrawThree(List<SpriteBattleData> list, SpriteBattleData[] side)
    {
        if (OccupiedSlots(side, m_Candidates) < 4)
        {
            AddOccupied(list, side, 0, SlotCount);
            return list;
        }
        return Draw(list, side, 3);
    }

    // Stores the list as the caster's current target list and returns it.
    protected static List<SpriteBattleData> Keep(SpriteBattleData caster, List<SpriteBattleData> list)
    {
        caster.CurrentTargets = list;
        return list;
    }
}
