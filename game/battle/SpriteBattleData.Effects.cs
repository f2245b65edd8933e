// The simulated unit takes unit effects for itself and for its side.
public sealed partial class SpriteBattleData : IEffectReceiver
{
    public void ApplyEffect(UnitEffect effect)
    {
        BattleUnitEffect battleEffect = effect as BattleUnitEffect;
        if (battleEffect != null)
            battleEffect.ApplyToBattleData(this);
    }

    public void ApplySideEffect(UnitEffect effect)
    {
        BattleUnitEffect battleEffect = effect as BattleUnitEffect;
        if (battleEffect != null)
            battleEffect.ApplyToBattleDataSide(this);
    }
}
