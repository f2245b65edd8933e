using System.Collections.Generic;

// Every occupied slot of the opposing side, in slot order.
public class RangeAllEnemies : TargetSelector
{
    public RangeAllEnemies()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        List<SpriteBattleData> list = caster.NewSelectionList();
        AddOccupied(list, enemySide, 0, SlotCount);
        return Keep(caster, list);
    }
}
