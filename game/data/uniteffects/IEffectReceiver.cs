// A battle unit that takes unit effects: it calls the effect back with
// itself, through the operation for its own kind of target.
public interface IEffectReceiver
{
    void ApplyEffect(UnitEffect effect);
    void ApplySideEffect(UnitEffect effect);
}
