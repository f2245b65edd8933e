using System.Collections.Generic;
using NexilEngine;

// One texture atlas: the named sprite rectangles of one atlas texture. What
// the toolkit's foundation needs of it is the look-up by name; the material,
// redirection to a replacement atlas and the coordinate conversions belong to
// the atlas itself.
public class UIAtlas : MonoBehaviour
{
    [SerializeField] private List<UIAtlasSprite> m_Sprites = new List<UIAtlasSprite>();

    public List<UIAtlasSprite> spriteList
    {
        get { return m_Sprites; }
        set { m_Sprites = value; }
    }

    // The first sprite of that name in list order (compared ordinally); none
    // for an empty name.
    public UIAtlasSprite GetSprite(string name)
    {
        if (string.IsNullOrEmpty(name))
            return null;
        for (int i = 0, n = m_Sprites.Count; i < n; ++i)
        {
            UIAtlasSprite sprite = m_Sprites[i];
            if (sprite != null && !string.IsNullOrEmpty(sprite.name) && string.Equals(sprite.name, name))
                return sprite;
        }
        return null;
    }
}
