// A note for the people who build effect prefabs: a text and a flag.
public class KxEffectNote : KxEffectBase
{
    public const string DefaultText = "Effect notes";

    public string text = DefaultText;
    public bool flag = true;

    public bool Query()
    {
        return false;
    }
}
