using NexilEngine;

// The screen fade: one object whose GUI texture covers the whole screen, made
// once by game code and faded in and out by the screen-fade tweens. These
// only make, re-texture, re-order and destroy it. A destroyed fade object
// stays in screenFade, where it counts as no fade at all.
public partial class Tweener
{
    private const string kScreenFadeName = "ScreenFade";

    // Grey 0.5 shows the texture at its own brightness; alpha 0 keeps a new
    // fade invisible until a fade tween raises it.
    private static readonly Color s_NewFadeColor = new Color(0.5f, 0.5f, 0.5f, 0f);

    // Centred in the GUI's normalised screen coordinates, at the given drawing
    // depth (higher draws over lower), at its default scale, which spans the
    // screen. None, and nothing changed, when a fade object already exists.
    public static GameObject CreateScreenFade(Texture texture, int depth)
    {
        if (screenFade)
            return null;
        screenFade = new GameObject(kScreenFadeName);
        screenFade.transform.position = new Vector3(0.5f, 0.5f, (float)depth);
        if (guiTextures != null)
        {
            object image = guiTextures.Add(screenFade);
            guiTextures.SetTexture(image, texture);
            guiTextures.SetColor(image, s_NewFadeColor);
        }
        return screenFade;
    }

    public static GameObject CreateScreenFade(Texture texture)
    {
        return CreateScreenFade(texture, Defaults.fadeDepth);
    }

    // Over the game's 1 x 1 black texture; over none while the game's main
    // behaviour is not awake.
    public static GameObject CreateScreenFade()
    {
        return CreateScreenFade(TweenGame.BlackTexture, Defaults.fadeDepth);
    }

    public static void SwapScreenFadeTexture(Texture texture)
    {
        if (!screenFade || guiTextures == null)
            return;
        object image = guiTextures.Find(screenFade);
        if (image != null)
            guiTextures.SetTexture(image, texture);
    }

    // Only the depth changes.
    public static void SetScreenFadeDepth(int depth)
    {
        if (!screenFade)
            return;
        Transform own = screenFade.transform;
        Vector3 at = own.position;
        own.position = new Vector3(at.x, at.y, (float)depth);
    }

    // At the end of the frame.
    public static void DestroyScreenFade()
    {
        if (screenFade)
            Destroy(screenFade);
    }
}
