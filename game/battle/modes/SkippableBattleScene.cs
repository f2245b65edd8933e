using System.Collections.Generic;
using NexilEngine;

// A battle whose playback the player may skip to its end: the losing side
// drops to 0 at once, the winners end at their maximum minus the damage the
// simulation recorded for them, and the side check then raises the result.
public class SkippableBattleScene : BattleScene
{
    public override bool SkipToEnd()
    {
        // Between two actions there is nothing to cut short.
        if (currentActor == null || !actorPlaying || currentActor.currentSkill == null)
            return false;
        currentActor.Interrupt(this);
        actorPlaying = false;
        actorDone = false;
        int losing = victory ? 0 : 1;
        SettleSide(losing, true);
        SettleSide(1 - losing, false);
        Output.CancelAllSkills();
        skipped = true;
        StopStepTimers();
        return true;
    }

    protected void StopStepTimers()
    {
        stepTimerIds.Clear();
        foreach (BattleTimer timer in stepTimers)
            if (timer != null)
            {
                timer.Cancel();
                Object.DestroyImmediate(timer.gameObject);
            }
        stepTimers.Clear();
    }

    // A losing unit shows its whole maximum and drops to 0; a winner (or a
    // survivor) shows the recorded damage and ends at its maximum minus it.
    private void SettleSide(int side, bool losing)
    {
        if (units == null || units[side] == null)
            return;
        foreach (FightSprite unit in new List<FightSprite>(units[side]))
        {
            if (unit == null || unit.IsDefeated())
                continue;
            float max = (float)unit.GetProperty(BattleUnitKeys.MaxHealth).Value;
            float damage = RecordedDamage(side, unit);
            if (Survives(losing, max, damage))
            {
                Output.ShowNumber(unit, (float)System.Math.Floor(-damage));
                unit.GetProperty(BattleUnitKeys.Health).SetValue(max - damage);
            }
            else
            {
                Output.ShowNumber(unit, (float)System.Math.Ceiling(-max));
                unit.GetProperty(BattleUnitKeys.Health).SetValue(0f);
            }
        }
    }

    // Whether a living unit of the side keeps the recorded outcome.
    protected virtual bool Survives(bool losing, float maxHealth, float recordedDamage)
    {
        return !losing;
    }

    protected float RecordedDamage(int side, FightSprite unit)
    {
        int position = System.Array.IndexOf(units[side], unit);
        return battleRecord != null && position >= 0 ? battleRecord.damageTaken[side][position] : 0f;
    }
}
