using System.Collections.Generic;

// The enemy with the most hit points; ties go to the lowest slot. With no enemy above 0 the choice stays at slot 0, which the defeated-side test keeps from happening.
public class RangeHighestHpEnemy : TargetSelector
{
    public RangeHighestHpEnemy()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        float best = 0f;
        int bestSlot = 0;
        for (int slot = 0; slot < SlotCount; slot++)
        {
            SpriteBattleData unit = At(enemySide, slot);
            if (unit != null && unit.Health > best)
            {
                best = unit.Health;
                bestSlot = slot;
            }
        }
        return Keep(caster, OneAt(caster.NewSelectionList(), enemySide, bestSlot));
    }
}
