using System.Collections.Generic;

// The ally with the lowest share of its maximum hit points; ties go to the lowest slot.
public class RangeWeakestAlly : TargetSelector
{
    public RangeWeakestAlly()
    {
        targetSide = 0;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        float best = float.MaxValue;
        int bestSlot = 0;
        for (int slot = 0; slot < SlotCount; slot++)
        {
            SpriteBattleData unit = At(ownSide, slot);
            if (unit == null)
                continue;
            double ratio = (double)unit.Health / (double)unit.GetFloat(BattleUnitKeys.MaxHealth);
            if (ratio < best)
            {
                best = (float)ratio;
                bestSlot = slot;
            }
        }
        return Keep(caster, OneAt(caster.NewSelectionList(), ownSide, bestSlot));
    }
}
