// The base of the behaviour objects that effect records create: each keeps
// the record it was made from and reads its parameters from it.
public abstract class EffectObject
{
    public readonly EffectPrototype prototype;

    protected EffectObject(EffectPrototype prototype)
    {
        this.prototype = prototype;
    }
}
