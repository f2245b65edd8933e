// A sprite drawn as nine quads, whatever kind it was given.
public class UISlicedSpriteWidget : UISpriteWidget
{
    public override UISpriteKind kind
    {
        get { return UISpriteKind.Sliced; }
    }
}
