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
        return Keep(caster, new List<SpriteBattleData> { caster });
    }
}
