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
        return Keep(caster, new List<SpriteBattleData> { caster });
    }
}
