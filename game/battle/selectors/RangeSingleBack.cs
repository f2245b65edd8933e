using System.Collections.Generic;

// One enemy: the first occupied back slot in lane order from the caster's lane, else the first occupied front slot.
public class RangeSingleBack : TargetSelector
{
    public RangeSingleBack()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        AssignSides(caster, sideA, sideB);
        return Keep(caster, Single(caster.NewSelectionList(), enemySide, LaneOf(caster), 1));
    }
}
