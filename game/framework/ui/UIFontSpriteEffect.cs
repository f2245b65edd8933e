using NexilEngine;

// A banner: a text, a sprite and a root that pops in.
public class UIFontSpriteEffect : MonoBehaviour
{
    // The banner's sprite, named with its atlas (see AtlasHelper).
    public UISpriteWidget sprite;
    public UITextWidget label;
    public Component root;

    public void Clear()
    {
        SetText("");
    }

    // Pops from the banner start scale; the tween calls the callback (a
    // callback taking an argument) with the kind when the pop ends.
    public void Show(FontSpriteEffectEnum kind, string spriteName, System.Delegate onComplete, string text)
    {
        Present(spriteName, text);
        if (root == null)
            return;
        root.transform.localScale = UIConst.BannerStartScale;
        Tweener.ScaleTo(root.gameObject,
                        Tweener.MakeArgs(Tweener.Key.Scale, UIConst.BannerEndScale, Tweener.Key.Local, true,
                                         Tweener.Key.Delay, 0.05f, Tweener.Key.Duration, 0.3f, Tweener.Key.Complete,
                                         onComplete, Tweener.Key.CompleteArgument, kind));
    }

    // The big pop, from four times the size; the tween calls the callback (one
    // without an argument) when the pop ends.
    public void ShowBig(FontSpriteEffectEnum kind, string spriteName, System.Delegate onComplete, string text)
    {
        Present(spriteName, text);
        if (root == null)
            return;
        root.transform.localScale = UIConst.BannerBigStartScale;
        Tweener.ScaleTo(root.gameObject,
                        Tweener.MakeArgs(Tweener.Key.Scale, UIConst.BannerBigEndScale, Tweener.Key.Local, true,
                                         Tweener.Key.Delay, 0.1f, Tweener.Key.Duration, 0.5f, Tweener.Key.Complete,
                                         onComplete));
    }

    private void Present(string spriteName, string text)
    {
        SetText(text);
        AtlasHelper.SetSprite(sprite, spriteName);
    }

    private void SetText(string text)
    {
        if (label != null)
            label.text = text;
    }
}
