// An action that a sprite runs from its queue (BaseSprite.AddAction).
public abstract class SpriteAction : BaseAction
{
    private BaseSprite m_Owner;
    private bool m_PlayDefaultClipWhenFinished;

    public BaseSprite Owner
    {
        get { return m_Owner; }
        set { m_Owner = value; }
    }

    // The sprite plays its default clip when this action finishes.
    public bool PlayDefaultClipWhenFinished
    {
        get { return m_PlayDefaultClipWhenFinished; }
        set { m_PlayDefaultClipWhenFinished = value; }
    }
}
