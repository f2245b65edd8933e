using System;
using System.Collections.Generic;
using NexilEngine;

// The banners on screen, at most one per slot.
public class FontSpriteEffectManager
{
    public const string BannerPath = "UI/FontSpriteEffect";

    private static readonly string[] s_SpriteNames = { "Banner_Victory", "Banner_LevelUp", "Banner_Unlock" };
    private static FontSpriteEffectManager s_Instance;

    private readonly Dictionary<FontSpriteEffectEnum, UIFontSpriteEffect> m_Banners =
        new Dictionary<FontSpriteEffectEnum, UIFontSpriteEffect>();

    public static FontSpriteEffectManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new FontSpriteEffectManager();
            return s_Instance;
        }
    }

    public UIFontSpriteEffect GetBanner(FontSpriteEffectEnum kind)
    {
        UIFontSpriteEffect banner;
        return m_Banners.TryGetValue(kind, out banner) ? banner : null;
    }

    // The slot's earlier banner goes first. A slot above 2 keeps its banner
    // without animating it.
    public void Show(FontSpriteEffectEnum kind, GameObject parent, Delegate onComplete, Vector3 localPosition,
                     string text)
    {
        Remove(kind);
        GameObject prefab = ResourceLoader.Instance.Load(BannerPath) as GameObject;
        if (prefab == null)
            return;
        GameObject banner = UITools.AddChild(parent, prefab);
        banner.transform.localPosition = localPosition;
        UIFontSpriteEffect effect = banner.GetComponent<UIFontSpriteEffect>();
        m_Banners[kind] = effect;
        if (effect != null && (int)kind >= 0 && (int)kind <= 2)
            effect.ShowBig(kind, GetSpriteName(kind), onComplete, text);
    }

    // At once, so that a new banner of the slot never meets the old one.
    public void Remove(FontSpriteEffectEnum kind)
    {
        UIFontSpriteEffect banner;
        if (!m_Banners.TryGetValue(kind, out banner))
            return;
        if (banner != null)
            NexilEngine.Object.DestroyImmediate(banner.gameObject);
        m_Banners.Remove(kind);
    }

    public static string GetSpriteName(FontSpriteEffectEnum kind)
    {
        int index = (int)kind;
        return index >= 0 && index < s_SpriteNames.Length ? s_SpriteNames[index] : "";
    }
}
