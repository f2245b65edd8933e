using System.Collections.Generic;
using NexilEngine;

namespace GameTests.Tween
{
    // Stand-ins for the GUI textures and texts, renderers and materials, lights,
    // audio sources and clips, and textures that colour and audio tweens drive:
    // plain records attached to game objects by the test, reached by the tween
    // through the access interfaces, which this class installs for one test.
    public sealed class FakeTargets : Tweener.IGuiTextureAccess, Tweener.IGuiTextAccess, Tweener.IRendererAccess,
                                      Tweener.IMaterialAccess, Tweener.ILightAccess, Tweener.IAudioSourceAccess,
                                      Tweener.ITextureAccess
    {
        public sealed class GuiTexture
        {
            public Color color;
            public object texture;
        }

        public sealed class Material
        {
            public readonly Dictionary<string, Color> colors = new Dictionary<string, Color>();

            public Material(Color main)
            {
                colors["_Color"] = main;
            }

            public Color Main
            {
                get { return colors["_Color"]; }
            }
        }

        public sealed class GuiText
        {
            public Material material;
        }

        public sealed class Renderer
        {
            public List<Material> materials = new List<Material>();
            public int listFetches;
        }

        public sealed class Light
        {
            public Color color;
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

        public sealed class Texture
        {
            public int width;
            public int height;
            public int format;
            public bool mipmaps;
            public Color[] pixels;
            public int applied;
        }

        private readonly Dictionary<GameObject, GuiTexture> m_GuiTextures = new Dictionary<GameObject, GuiTexture>();
        private readonly Dictionary<GameObject, GuiText> m_GuiTexts = new Dictionary<GameObject, GuiText>();
        private readonly Dictionary<GameObject, Renderer> m_Renderers = new Dictionary<GameObject, Renderer>();
        private readonly Dictionary<GameObject, Light> m_Lights = new Dictionary<GameObject, Light>();
        private readonly Dictionary<GameObject, AudioSource> m_Sources = new Dictionary<GameObject, AudioSource>();
        public readonly List<Texture> madeTextures = new List<Texture>();
        public readonly Texture blackTexture = new Texture { width = 1, height = 1, pixels = new[] { Color.black } };
        public int addedSources;
        // Every colour written to a GUI texture, GUI text material, renderer material or light, in order.
        public readonly List<object> colorWrites = new List<object>();

        public static FakeTargets Install()
        {
            FakeTargets fakes = new FakeTargets();
            Tweener.guiTextures = fakes;
            Tweener.guiTexts = fakes;
            Tweener.renderers = fakes;
            Tweener.materials = fakes;
            Tweener.lights = fakes;
            Tweener.audioSources = fakes;
            Tweener.textures = fakes;
            return fakes;
        }

        public static void Uninstall()
        {
            Tweener.guiTextures = null;
            Tweener.guiTexts = null;
            Tweener.renderers = null;
            Tweener.materials = null;
            Tweener.lights = null;
            Tweener.audioSources = null;
            Tweener.textures = null;
        }

        public GuiTexture AddGuiTexture(GameObject target, Color color)
        {
            GuiTexture made = new GuiTexture { color = color };
            m_GuiTextures[target] = made;
            return made;
        }

        public GuiText AddGuiText(GameObject target, Color color)
        {
            GuiText made = new GuiText { material = new Material(color) };
            m_GuiTexts[target] = made;
            return made;
        }

        public Renderer AddRenderer(GameObject target, params Color[] mainColors)
        {
            Renderer made = new Renderer();
            foreach (Color color in mainColors)
                made.materials.Add(new Material(color));
            m_Renderers[target] = made;
            return made;
        }

        public Light AddLight(GameObject target, Color color)
        {
            Light made = new Light { color = color };
            m_Lights[target] = made;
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
            colorWrites.Add(guiTexture);
        }

        void Tweener.IGuiTextureAccess.SetTexture(object guiTexture, object texture)
        {
            ((GuiTexture)guiTexture).texture = texture;
        }

        object Tweener.IGuiTextAccess.Find(GameObject target)
        {
            return Lookup(m_GuiTexts, target);
        }

        object Tweener.IGuiTextAccess.GetMaterial(object guiText)
        {
            return ((GuiText)guiText).material;
        }

        object Tweener.IRendererAccess.Find(GameObject target)
        {
            return Lookup(m_Renderers, target);
        }

        object Tweener.IRendererAccess.GetMaterial(object renderer)
        {
            return ((Renderer)renderer).materials[0];
        }

        object[] Tweener.IRendererAccess.GetMaterials(object renderer)
        {
            Renderer own = (Renderer)renderer;
            own.listFetches++;
            return own.materials.ToArray();
        }

        Color Tweener.IMaterialAccess.GetColor(object material)
        {
            return ((Material)material).Main;
        }

        void Tweener.IMaterialAccess.SetColor(object material, Color color)
        {
            ((Material)material).colors["_Color"] = color;
            colorWrites.Add(material);
        }

        // A property the material does not have reads as black, as the engine's does.
        Color Tweener.IMaterialAccess.GetColor(object material, string property)
        {
            Color found;
            return ((Material)material).colors.TryGetValue(property, out found) ? found : new Color(0f, 0f, 0f, 0f);
        }

        void Tweener.IMaterialAccess.SetColor(object material, string property, Color color)
        {
            ((Material)material).colors[property] = color;
            colorWrites.Add(material);
        }

        object Tweener.ILightAccess.Find(GameObject target)
        {
            return Lookup(m_Lights, target);
        }

        Color Tweener.ILightAccess.GetColor(object light)
        {
            return ((Light)light).color;
        }

        void Tweener.ILightAccess.SetColor(object light, Color color)
        {
            ((Light)light).color = color;
            colorWrites.Add(light);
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

        object Tweener.ITextureAccess.Create(int width, int height, int format, bool mipmaps)
        {
            Texture made = new Texture { width = width, height = height, format = format, mipmaps = mipmaps };
            madeTextures.Add(made);
            return made;
        }

        void Tweener.ITextureAccess.SetPixels(object texture, Color[] pixels)
        {
            ((Texture)texture).pixels = (Color[])pixels.Clone();
        }

        void Tweener.ITextureAccess.Apply(object texture)
        {
            ((Texture)texture).applied++;
        }

        object Tweener.ITextureAccess.GetBlackTexture()
        {
            return blackTexture;
        }
    }
}
