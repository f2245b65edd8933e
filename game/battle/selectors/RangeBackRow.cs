using System.Collections.Generic;

// The occupied enemy back row in slot order, else the occupied front row.
public class RangeBackRow : TargetSelector
{
    public RangeBackRow()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, Row(caster.NewSelectionList(), enemySide, 1));
    }
}
