using System.Collections.Generic;

// One enemy drawn at random among the occupied slots.
public class RangeRandomEnemy : TargetSelector
{
    public RangeRandomEnemy()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, Draw(caster.NewSelectionList(), enemySide, 1));
    }
}
