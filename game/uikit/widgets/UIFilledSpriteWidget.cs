// A sprite cut by its fill amount, whatever kind it was given.
public class UIFilledSpriteWidget : UISpriteWidget
{
    public override UISpriteKind kind
    {
        get { return UISpriteKind.Filled; }
    }
}
