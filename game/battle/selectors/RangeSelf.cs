using System.Collections.Generic;

// The caster alone.
public class RangeSelf : TargetSelector
{
    public RangeSelf()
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
