using System.Collections.Generic;

// Chooses nothing and keeps nothing: a reaction that uses it targets the unit that provoked it, which only the reacting unit knows.
public class RangeAttacker : TargetSelector
{
    public RangeAttacker()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        return null;
    }
}
