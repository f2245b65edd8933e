using System.Collections.Generic;

// One enemy: the first occupied front slot in lane order from the caster's lane, else the first occupied back slot.
public class RangeSingleFront : TargetSelector
{
    public RangeSingleFront()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, Single(caster.NewSelectionList(), enemySide, LaneOf(caster), 0));
    }
}
