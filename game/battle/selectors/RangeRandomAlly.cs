using System.Collections.Generic;

// One ally drawn at random among the occupied slots.
public class RangeRandomAlly : TargetSelector
{
    public RangeRandomAlly()
    {
        targetSide = 0;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, Draw(caster.NewSelectionList(), ownSide, 1));
    }
}
