using NexilEngine;

// Sets the windows' sprites by name. This is the part the windows call; the
// atlas and font tables (a name that also picks the atlas, the fonts by kind)
// come with the helper's own component. Until then a name is the sprite's
// name in the widget's current atlas.
[StandIn]
public class AtlasHelper : MonoBehaviour
{
    // An empty name, or no widget, changes nothing.
    public static void SetSprite(UISpriteWidget sprite, string name)
    {
        if (sprite == null || string.IsNullOrEmpty(name))
            return;
        sprite.spriteName = name;
    }
}
