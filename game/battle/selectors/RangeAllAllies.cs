using System.Collections.Generic;

// Every occupied slot of the caster's side, the caster included, in slot order.
public class RangeAllAllies : TargetSelector
{
    public RangeAllAllies()
    {
        targetSide = 0;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        List<SpriteBattleData> list = caster.NewSelectionList();
        AddOccupied(list, ownSide, 0, SlotCount);
        return Keep(caster, list);
    }
}
