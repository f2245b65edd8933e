using System.Collections.Generic;

// Three distinct allies drawn at random; with fewer than four, all of them in slot order and no draw.
public class RangeThreeRandomAllies : TargetSelector
{
    public RangeThreeRandomAllies()
    {
        targetSide = 0;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, DrawThree(caster.NewSelectionList(), ownSide));
    }
}
