// A sprite drawn as repeated tiles, whatever kind it was given.
public class UITiledSpriteWidget : UISlicedSpriteWidget
{
    public override UISpriteKind kind
    {
        get { return UISpriteKind.Tiled; }
    }
}
