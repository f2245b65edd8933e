using System.Collections.Generic;

// A lane of up to two enemies: the first occupied front slot in lane order and the back slot of its lane when occupied; with the front row empty, the first occupied back slot alone.
public class RangeColumn : TargetSelector
{
    public RangeColumn()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        List<SpriteBattleData> list = caster.NewSelectionList();
        int front = FirstInRow(enemySide, 0, LaneOf(caster));
        if (front >= 0)
        {
            list.Add(At(enemySide, front));
            SpriteBattleData behind = At(enemySide, front + RowLength);
            if (behind != null)
                list.Add(behind);
        }
        else
        {
            int back = FirstInRow(enemySide, 1, LaneOf(caster));
            if (back >= 0)
                list.Add(At(enemySide, back));
        }
        return Keep(caster, list);
    }
}
