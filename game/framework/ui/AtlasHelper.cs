using System.Collections.Generic;
using NexilEngine;

// The fonts of the toolkit's labels, by the object names of the start-up
// scene's fonts.
public enum FontKind
{
    BodyFont = 0,
    TitleFont = 1,
}

// Sets the windows' sprites and label fonts by name. The start-up scene's
// one helper holds every atlas and bitmap font of the game and, on waking,
// files them by their object names; a sprite text names the atlas, the
// separator and the sprite, and switches the widget to that atlas.
public class AtlasHelper : MonoBehaviour
{
    public const char Separator = '/';

    public UIAtlas[] atlases;
    public UIBitmapFont[] fonts;

    private static Dictionary<string, UIAtlas> s_Atlases = new Dictionary<string, UIAtlas>();
    private static Dictionary<string, UIBitmapFont> s_Fonts = new Dictionary<string, UIBitmapFont>();

    void Awake()
    {
        Init();
    }

    // The tables of a later helper replace those of an earlier one; of two
    // entries of one name, the later wins.
    public void Init()
    {
        s_Atlases = Table(atlases);
        s_Fonts = Table(fonts);
    }

    private static Dictionary<string, T> Table<T>(T[] entries) where T : NexilEngine.Object
    {
        Dictionary<string, T> table = new Dictionary<string, T>();
        if (entries == null)
            return table;
        foreach (T entry in entries)
        {
            if (entry != null)
                table[entry.name] = entry;
        }
        return table;
    }

    public static UIAtlas GetAtlas(string name)
    {
        UIAtlas atlas;
        return name != null && s_Atlases.TryGetValue(name, out atlas) ? atlas : null;
    }

    public static UIBitmapFont GetFont(FontKind kind)
    {
        UIBitmapFont font;
        return s_Fonts.TryGetValue(kind.ToString(), out font) ? font : null;
    }

    // "atlas/sprite" shows the sprite of that atlas, switching the widget to
    // it when it shows another (an unknown atlas changes nothing); a text
    // without the separator names a sprite of the widget's current atlas. An
    // empty text or no widget changes nothing.
    public static void SetSprite(UISpriteWidget sprite, string text)
    {
        if (sprite == null || string.IsNullOrEmpty(text))
            return;
        int separator = text.IndexOf(Separator);
        if (separator < 0)
        {
            sprite.spriteName = text;
            return;
        }
        string atlasName = text.Substring(0, separator);
        string spriteName = text.Substring(separator + 1);
        if (sprite.atlas == null || sprite.atlas.name != atlasName)
        {
            UIAtlas atlas = GetAtlas(atlasName);
            if (atlas == null)
                return;
            sprite.atlas = atlas;
        }
        sprite.spriteName = spriteName;
    }

    // The label gets the font of the kind, none when there is no such font.
    public static void SetFont(UITextWidget label, FontKind kind)
    {
        if (label != null)
            label.font = GetFont(kind);
    }
}
