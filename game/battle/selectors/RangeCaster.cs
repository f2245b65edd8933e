using System.Collections.Generic;

// The caster alone, as RangeSelf; the attack ranges give it no number of its own.
public class RangeCaster : TargetSelector
{
    public RangeCaster()
    {
        targetSide = 0;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        List<SpriteBattleData> list = caster.NewSelectionList();
        list.Add(caster);
        return Keep(caster, list);
    }
}
