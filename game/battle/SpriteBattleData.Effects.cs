// The simulated unit takes unit effects for itself and for its side.
public sealed partial class SpriteBattleData : IEffectReceiver
{
    public void ApplyEffect(UnitEffect effect)
    {
        if (effect != null)
            effect.ApplyToBattleData(this);
    }

    public void ApplySideEffect(UnitEffect effect)
    {
        if (effect != null)
            effect.ApplyToBattleDataSide(this);
    }
}
