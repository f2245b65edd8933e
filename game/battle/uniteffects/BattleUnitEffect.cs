// A unit effect that acts on the simulated unit's battle data, for the unit
// itself or for its side; the other operations do nothing unless overridden.
public abstract class BattleUnitEffect : UnitEffect
{
    public virtual void ApplyToBattleDataSide(SpriteBattleData data)
    {
    }

    public virtual void ApplyToBattleData(SpriteBattleData data)
    {
    }
}
