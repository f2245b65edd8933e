// The visible unit takes unit effects for itself and for its side.
public partial class FightSprite : IEffectReceiver
{
    public void ApplyEffect(UnitEffect effect)
    {
        if (effect != null)
            effect.ApplyToSprite(this);
    }

    public void ApplySideEffect(UnitEffect effect)
    {
        if (effect != null)
            effect.ApplyToSpriteSide(this);
    }
}
