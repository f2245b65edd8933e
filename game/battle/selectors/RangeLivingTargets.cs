using System.Collections.Generic;

// The living units of the caster's current target list, in their order; the sides are not read.
public class RangeLivingTargets : TargetSelector
{
    public RangeLivingTargets()
    {
        targetSide = 1;
    }

    public override List<SpriteBattleData> Select(SpriteBattleData caster, SpriteBattleData[] sideA,
                                                 SpriteBattleData[] sideB)
    {
        List<SpriteBattleData> list = caster.NewSelectionList();
        List<SpriteBattleData> current = caster.CurrentTargets;
        if (current != null)
            for (int i = 0; i < current.Count; i++)
                if (current[i] != null && !current[i].IsDead())
                    list.Add(current[i]);
        return Keep(caster, list);
    }
}
