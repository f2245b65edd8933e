// The widget that draws one sprite of an atlas. What the toolkit's
// foundation needs of it: its kind, its atlas and its sprite name; the fills
// of each kind and the sprite's border and padding belong to the sprite
// itself and replace the widget's virtual members.
public class UISpriteWidget : UIWidget
{
    public enum UISpriteKind
    {
        Simple,
        Sliced,
        Tiled,
        Filled,
    }

    [NexilEngine.SerializeField] private UIAtlas m_Atlas;
    [NexilEngine.SerializeField] private string m_SpriteName = string.Empty;
    [NexilEngine.SerializeField] private UISpriteKind m_Kind = UISpriteKind.Simple;

    public UIAtlas atlas
    {
        get { return m_Atlas; }
        set { m_Atlas = value; }
    }

    public string spriteName
    {
        get { return m_SpriteName; }
        set { m_SpriteName = value; }
    }

    public virtual UISpriteKind kind
    {
        get { return m_Kind; }
        set
        {
            if (m_Kind == value)
                return;
            m_Kind = value;
            MarkAsChanged();
        }
    }
}
