using System.Collections.Generic;

// The occupied enemy front row in slot order, else the occupied back row.
public class RangeFrontRow : TargetSelector
{
    public RangeFrontRow()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, Row(caster.NewSelectionList(), enemySide, 0));
    }
}
