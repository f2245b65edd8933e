using System.Collections.Generic;
using NexilEngine;

namespace GameTests.Tween
{
    // Stand-ins for the GUI textures and texts, audio sources and clips that
    // colour and audio tweens drive, which the managed API does not have yet:
    // plain records attached to game objects by the test, reached by the tween
    // through the access interfaces, which this class installs for one test.
    // A GUI text's material is the engine's own.
    public sealed class FakeTargets : Tweener.IGuiTextureAccess, Tweener.IGuiTextAccess, Tweener.IAudioSourceAccess
    {
        public sealed class GuiTexture
        {
            public Color color;
            public Texture texture;
        }

        public sealed class GuiText
        {
            public Material material;
        }

        public sealed class Clip
        {
            public float length;
        }

        public sealed class AudioSource
        {
            public float volume = 1f;
            public float pitch = 1f;
            public object clip;
            public bool playOnAwake = true;
            public readonly List<object> oneShots = new List<object>();
        }

        private readonly Dictionary<GameObject, GuiTexture> m_GuiTextures = new Dictionary<GameObject, GuiTexture>();
        private readonly Dictionary<GameObject, GuiText> m_GuiTexts = new Dictionary<GameObject, GuiText>();
        private readonly Dictionary<GameObject, AudioSource> m_Sources = new Dictionary<GameObject, AudioSource>();
        public int addedSources;
        // Every colour written to a GUI texture, in order.
        public readonly List<GuiTexture> colorWrites = new List<GuiTexture>();

        public static FakeTargets Install()
        {
            FakeTargets fakes = new FakeTargets();
            Tweener.guiTextures = fakes;
            Tweener.guiTexts = fakes;
            Tweener.audioSources = fakes;
            return fakes;
        }

        // The engine's GUI elements again; no audio.
        public static void Uninstall()
        {
            Tweener.guiTextures = Tweener.engineGuiTextures;
            Tweener.guiTexts = Tweener.engineGuiTexts;
            Tweener.audioSources = null;
        }

        public GuiTexture AddGuiTexture(GameObject target, Color color)
        {
            GuiTexture made = new GuiTexture { color = color };
            m_GuiTextures[target] = made;
            return made;
        }

        public GuiText AddGuiText(GameObject target, Color color)
        {
            GuiText made = new GuiText { material = TestRenderers.NewMaterial(color) };
            m_GuiTexts[target] = made;
            return made;
        }

        public AudioSource AddAudioSource(GameObject target, float volume, float pitch)
        {
            AudioSource made = new AudioSource { volume = volume, pitch = pitch };
            m_Sources[target] = made;
            return made;
        }

        public GuiTexture GuiTextureOf(GameObject target)
        {
            GuiTexture found;
            return m_GuiTextures.TryGetValue(target, out found) ? found : null;
        }

        public AudioSource AudioSourceOf(GameObject target)
        {
            AudioSource found;
            return m_Sources.TryGetValue(target, out found) ? found : null;
        }

        private static object Lookup<T>(Dictionary<GameObject, T> table, GameObject target) where T : class
        {
            T found;
            // A destroyed object has no components.
            if (target == null || !table.TryGetValue(target, out found))
                return null;
            return found;
        }

        object Tweener.IGuiTextureAccess.Find(GameObject target)
        {
            return Lookup(m_GuiTextures, target);
        }

        object Tweener.IGuiTextureAccess.Add(GameObject target)
        {
            return AddGuiTexture(target, new Color(0.5f, 0.5f, 0.5f, 0.5f));
        }

        Color Tweener.IGuiTextureAccess.GetColor(object guiTexture)
        {
            return ((GuiTexture)guiTexture).color;
        }

        void Tweener.IGuiTextureAccess.SetColor(object guiTexture, Color color)
        {
            ((GuiTexture)guiTexture).color = color;
            colorWrites.Add((GuiTexture)guiTexture);
        }

        void Tweener.IGuiTextureAccess.SetTexture(object guiTexture, Texture texture)
        {
            ((GuiTexture)guiTexture).texture = texture;
        }

        object Tweener.IGuiTextAccess.Find(GameObject target)
        {
            return Lookup(m_GuiTexts, target);
        }

        Material Tweener.IGuiTextAccess.GetMaterial(object guiText)
        {
            return ((GuiText)guiText).material;
        }

        object Tweener.IAudioSourceAccess.Find(GameObject target)
        {
            return Lookup(m_Sources, target);
        }
        object Tweener.IAudioSourceAccess.Add(GameObject target)
        {
            addedSources++;
            AudioSource made = new AudioSource();
            m_Sources[target] = made;
            return made;
        }

        float Tweener.IAudioSourceAccess.GetVolume(object source)
        {
            return ((AudioSource)source).volume;
        }

        void Tweener.IAudioSourceAccess.SetVolume(object source, float volume)
        {
            ((AudioSource)source).volume = volume;
        }

        float Tweener.IAudioSourceAccess.GetPitch(object source)
        {
            return ((AudioSource)source).pitch;
        }

        void Tweener.IAudioSourceAccess.SetPitch(object source, float pitch)
        {
            ((AudioSource)source).pitch = pitch;
        }

        object Tweener.IAudioSourceAccess.GetClip(object source)
        {
            return ((AudioSource)source).clip;
        }

        void Tweener.IAudioSourceAccess.SetClip(object source, object clip)
        {
            ((AudioSource)source).clip = clip;
        }

        void Tweener.IAudioSourceAccess.SetPlayOnAwake(object source, bool play)
        {
            ((AudioSource)source).playOnAwake = play;
        }

        void Tweener.IAudioSourceAccess.PlayOneShot(object source, object clip)
        {
            ((AudioSource)source).oneShots.Add(clip);
        }

        // As the engine's casts would, anything but a clip fails.
        float Tweener.IAudioSourceAccess.GetClipLength(object clip)
        {
            return ((Clip)clip).length;
        }
    }
}
