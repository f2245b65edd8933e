using System.Collections.Generic;

// Three distinct enemies drawn at random; with fewer than four, all of them in slot order and no draw.
public class RangeThreeRandomEnemies : TargetSelector
{
    public RangeThreeRandomEnemies()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, DrawThree(caster.NewSelectionList(), enemySide));
    }
}
