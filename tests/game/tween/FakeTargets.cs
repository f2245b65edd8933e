using System.Collections.Generic;
using NexilEngine;

namespace GameTests.Tween
{
    // Stand-ins for the GUI textures and texts that colour tweens drive:
    // plain records attached to game objects by the test, reached by the tween
    // through the access interfaces, which this class installs for one test.
    // A GUI text's material is the engine's own. Audio tweens drive the
    // engine's own audio sources.
    public sealed class FakeTargets : Tweener.IGuiTextureAccess, Tweener.IGuiTextAccess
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

        private readonly Dictionary<GameObject, GuiTexture> m_GuiTextures = new Dictionary<GameObject, GuiTexture>();
        private readonly Dictionary<GameObject, GuiText> m_GuiTexts = new Dictionary<GameObject, GuiText>();
        // Every colour written to a GUI texture, in order.
        public readonly List<GuiTexture> colorWrites = new List<GuiTexture>();

        public static FakeTargets Install()
        {
            FakeTargets fakes = new FakeTargets();
            Tweener.guiTextures = fakes;
            Tweener.guiTexts = fakes;
            return fakes;
        }

        // The engine's GUI elements again.
        public static void Uninstall()
        {
            Tweener.guiTextures = Tweener.engineGuiTextures;
            Tweener.guiTexts = Tweener.engineGuiTexts;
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

        public GuiTexture GuiTextureOf(GameObject target)
        {
            GuiTexture found;
            return m_GuiTextures.TryGetValue(target, out found) ? found : null;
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
    }
}
