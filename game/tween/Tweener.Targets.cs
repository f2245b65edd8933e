using System.Collections;
using NexilEngine;

// What the colour, fade and audio tweens drive: the screen-space GUI textures
// and texts, renderers and their materials, lights, and audio sources and
// clips. Renderers, materials, lights and the GUI elements are the engine's
// own. The GUI elements and the audio sources are reached through small
// interfaces and handed around untyped (the engine's GUI elements by
// default); the audio classes are not in the managed API yet, so with none
// installed no object has an audio target, and the tweens leave it alone, as
// they do for an object that lacks one.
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
        void SetTexture(object guiTexture, Texture texture);
    }

    // A screen-space text; its colour is the main colour of its material.
    public interface IGuiTextAccess
    {
        object Find(GameObject target);
        Material GetMaterial(object guiText);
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

    // The engine's GUI texture components.
    private sealed class EngineGuiTextures : IGuiTextureAccess
    {
        public object Find(GameObject target)
        {
            GUITexture found = target.GetComponent<GUITexture>();
            return found != null ? found : null;
        }

        public object Add(GameObject target)
        {
            return target.AddComponent<GUITexture>();
        }

        public Color GetColor(object guiTexture)
        {
            return ((GUITexture)guiTexture).color;
        }

        public void SetColor(object guiTexture, Color color)
        {
            ((GUITexture)guiTexture).color = color;
        }

        public void SetTexture(object guiTexture, Texture texture)
        {
            ((GUITexture)guiTexture).texture = texture;
        }
    }

    // The engine's GUI text components that have a material to colour (one
    // without, when the built-in resources hold no font material, is none).
    private sealed class EngineGuiTexts : IGuiTextAccess
    {
        public object Find(GameObject target)
        {
            GUIText found = target.GetComponent<GUIText>();
            return found != null && found.material != null ? found : null;
        }

        public Material GetMaterial(object guiText)
        {
            return ((GUIText)guiText).material;
        }
    }

    // The engine's audio sources and clips.
    private sealed class EngineAudioSources : IAudioSourceAccess
    {
        public object Find(GameObject target)
        {
            AudioSource found = target.GetComponent<AudioSource>();
            return found != null ? found : null;
        }

        public object Add(GameObject target)
        {
            return target.AddComponent<AudioSource>();
        }

        public float GetVolume(object source)
        {
            return ((AudioSource)source).volume;
        }

        public void SetVolume(object source, float volume)
        {
            ((AudioSource)source).volume = volume;
        }

        public float GetPitch(object source)
        {
            return ((AudioSource)source).pitch;
        }

        public void SetPitch(object source, float pitch)
        {
            ((AudioSource)source).pitch = pitch;
        }

        public object GetClip(object source)
        {
            AudioClip clip = ((AudioSource)source).clip;
            return clip != null ? clip : null;
        }

        public void SetClip(object source, object clip)
        {
            ((AudioSource)source).clip = clip as AudioClip;
        }

        public void SetPlayOnAwake(object source, bool play)
        {
            ((AudioSource)source).playOnAwake = play;
        }

        public void PlayOneShot(object source, object clip)
        {
            ((AudioSource)source).PlayOneShot(clip as AudioClip);
        }

        // Anything but a clip fails, as its cast does.
        public float GetClipLength(object clip)
        {
            return ((AudioClip)clip).length;
        }
    }

    public static readonly IGuiTextureAccess engineGuiTextures = new EngineGuiTextures();
    public static readonly IGuiTextAccess engineGuiTexts = new EngineGuiTexts();
    public static IGuiTextureAccess guiTextures = engineGuiTextures;
    public static IGuiTextAccess guiTexts = engineGuiTexts;
    public static readonly IAudioSourceAccess engineAudioSources = new EngineAudioSources();
    public static IAudioSourceAccess audioSources = engineAudioSources;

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
        Renderer renderer = target.renderer;
        if (renderer != null)
            return new ColorTarget(ColorTargetKind.Renderer, renderer);
        Light light = target.light as Light;
        if (light != null)
            return new ColorTarget(ColorTargetKind.Light, light);
        return new ColorTarget(ColorTargetKind.None, null);
    }

    // The target's one colour: the GUI texture's, the main colour of the GUI
    // text's material or of the renderer's own first material, or the
    // light's; (0, 0, 0, 0) without one.
    private static Color ReadColor(ColorTarget target)
    {
        switch (target.kind)
        {
            case ColorTargetKind.GuiTexture:
                return guiTextures.GetColor(target.component);
            case ColorTargetKind.GuiText:
                return guiTexts.GetMaterial(target.component).color;
            case ColorTargetKind.Renderer:
                return ((Renderer)target.component).material.color;
            case ColorTargetKind.Light:
                return ((Light)target.component).color;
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
                guiTexts.GetMaterial(target.component).color = color;
                break;
            case ColorTargetKind.Renderer:
                ((Renderer)target.component).material.color = color;
                break;
            case ColorTargetKind.Light:
                ((Light)target.component).color = color;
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
