using System.Collections;
using NexilEngine;

// What the colour, fade and audio tweens drive: the screen-space GUI textures
// and texts, renderers and their materials, lights, audio sources and clips,
// and run-time textures. The managed API has none of these classes yet, so
// each kind is reached through its own small interface, and the objects are
// handed around untyped. Nobody is installed by default: then no object has
// that kind of target, and the tweens leave it alone, as they do for an object
// that lacks one.
//
// Main thread only, like the rest of the class.
public partial class Tweener
{
    // Each Find returns the object's component of that kind, or null when it has
    // none (a destroyed component counts as none).

    // A screen-space image: its colour (0.5 grey shows the texture unchanged) and texture.
    public interface IGuiTextureAccess
    {
        object Find(GameObject target);
        // Adds a GUI texture component to the object and returns it.
        object Add(GameObject target);
        Color GetColor(object guiTexture);
        void SetColor(object guiTexture, Color color);
        void SetTexture(object guiTexture, object texture);
    }

    // A screen-space text; its colour is the main colour of its material.
    public interface IGuiTextAccess
    {
        object Find(GameObject target);
        object GetMaterial(object guiText);
    }

    public interface IRendererAccess
    {
        object Find(GameObject target);
        // The renderer's own instance of its first material.
        object GetMaterial(object renderer);
        // The renderer's own instances, one per sub-mesh, in slot order; a new
        // array on every call.
        object[] GetMaterials(object renderer);
    }

    public interface IMaterialAccess
    {
        // The main colour.
        Color GetColor(object material);
        void SetColor(object material, Color color);
        Color GetColor(object material, string property);
        void SetColor(object material, string property, Color color);
    }

    public interface ILightAccess
    {
        object Find(GameObject target);
        Color GetColor(object light);
        void SetColor(object light, Color color);
    }

    public interface IAudioSourceAccess
    {
        object Find(GameObject target);
        // Adds an audio source component to the object and returns it.
        object Add(GameObject target);
        float GetVolume(object source);
        void SetVolume(object source, float volume);
        float GetPitch(object source);
        void SetPitch(object source, float pitch);
        object GetClip(object source);
        void SetClip(object source, object clip);
        void SetPlayOnAwake(object source, bool play);
        // Plays the clip once on the source at volume scale 1, beside whatever it plays.
        void PlayOneShot(object source, object clip);
        // Seconds.
        float GetClipLength(object clip);
    }

    public interface ITextureAccess
    {
        // A new texture of the engine's format code (1: one byte per pixel, alpha only).
        object Create(int width, int height, int format, bool mipmaps);
        void SetPixels(object texture, Color[] pixels);
        // Uploads the pixels.
        void Apply(object texture);
        // The game's 1 x 1 black texture, made on first use.
        object GetBlackTexture();
    }

    public static IGuiTextureAccess guiTextures;
    public static IGuiTextAccess guiTexts;
    public static IRendererAccess renderers;
    public static IMaterialAccess materials;
    public static ILightAccess lights;
    public static IAudioSourceAccess audioSources;
    public static ITextureAccess textures;

    // The kinds of colour target, in the order an object's first one is chosen.
    private enum ColorTargetKind
    {
        None,
        GuiTexture,
        GuiText,
        Renderer,
        Light,
    }

    private struct ColorTarget
    {
        public ColorTargetKind kind;
        public object component;

        public ColorTarget(ColorTargetKind kind, object component)
        {
            this.kind = kind;
            this.component = component;
        }
    }

    // The object's first colour target: its GUI texture, else its GUI text, else
    // its renderer, else its light.
    private static ColorTarget FindColorTarget(GameObject target)
    {
        object found;
        if (guiTextures != null && (found = guiTextures.Find(target)) != null)
            return new ColorTarget(ColorTargetKind.GuiTexture, found);
        if (guiTexts != null && (found = guiTexts.Find(target)) != null)
            return new ColorTarget(ColorTargetKind.GuiText, found);
        if (renderers != null && (found = renderers.Find(target)) != null)
            return new ColorTarget(ColorTargetKind.Renderer, found);
        if (lights != null && (found = lights.Find(target)) != null)
            return new ColorTarget(ColorTargetKind.Light, found);
        return new ColorTarget(ColorTargetKind.None, null);
    }

    // The target's one colour: the GUI texture's, the main colour of the GUI
    // text's or the renderer's material, or the light's; (0, 0, 0, 0) without one.
    private static Color ReadColor(ColorTarget target)
    {
        switch (target.kind)
        {
            case ColorTargetKind.GuiTexture:
                return guiTextures.GetColor(target.component);
            case ColorTargetKind.GuiText:
                return materials != null ? materials.GetColor(guiTexts.GetMaterial(target.component)) : ZeroColor;
            case ColorTargetKind.Renderer:
                return materials != null ? materials.GetColor(renderers.GetMaterial(target.component)) : ZeroColor;
            case ColorTargetKind.Light:
                return lights.GetColor(target.component);
            default:
                return ZeroColor;
        }
    }

    private static void WriteColor(ColorTarget target, Color color)
    {
        switch (target.kind)
        {
            case ColorTargetKind.GuiTexture:
                guiTextures.SetColor(target.component, color);
                break;
            case ColorTargetKind.GuiText:
                if (materials != null)
                    materials.SetColor(guiTexts.GetMaterial(target.component), color);
                break;
            case ColorTargetKind.Renderer:
                if (materials != null)
                    materials.SetColor(renderers.GetMaterial(target.component), color);
                break;
            case ColorTargetKind.Light:
                lights.SetColor(target.component, color);
                break;
        }
    }

    private static Color ZeroColor
    {
        get { return new Color(0f, 0f, 0f, 0f); }
    }

    // The audio-source entry when it holds one, else the object's own source, else none.
    private static object AudioSourceOf(GameObject target, Hashtable args)
    {
        object given = args[Key.AudioSource];
        if (given != null)
            return given;
        return audioSources != null ? audioSources.Find(target) : null;
    }
}
