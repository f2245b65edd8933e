using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Widgets on a test atlas, under panel roots, with engine frames on the
    // test clock. The atlas texture is 64 x 32 texels, painted so that each
    // sprite shows what its fill draws (texel rectangles from the top-left):
    // - "white" (0, 0, 8, 8): white;
    // - "framed" (8, 0, 16, 16): a red border 4 texels wide around a green
    //   centre, its inner rectangle (12, 4, 8, 8);
    // - "tile" (24, 0, 8, 8): its left half blue, its right half yellow;
    // - "padded" (32, 0, 8, 8): white, with paddings 0.25 left, 0.125 top,
    //   0 right and 0.5 bottom;
    // - texels (44, 12, 16, 16) white too, around room for a sprite
    //   (48, 16, 8, 8) whose texels blend only with white when it is drawn
    //   stretched;
    // everything else transparent black.
    public abstract class WidgetFixture : ClockFixture
    {
        public const string TransparentShader = "UIKit/Transparent Colored";
        public const string PremultipliedShader = "UIKit/Premultiplied Colored";
        public const int AtlasWidth = 64;
        public const int AtlasHeight = 32;

        protected static readonly Color32 Red = new Color32(255, 0, 0, 255);
        protected static readonly Color32 Green = new Color32(0, 255, 0, 255);
        protected static readonly Color32 Blue = new Color32(0, 0, 255, 255);
        protected static readonly Color32 Yellow = new Color32(255, 255, 0, 255);

        private readonly List<Object> m_Assets = new List<Object>();

        protected UIAtlas atlas;
        protected Texture2D atlasTexture;

        [SetUp]
        public void MakeTheAtlas()
        {
            atlasTexture = NewAtlasTexture();
            atlas = NewAtlas("Test atlas", TransparentShader, atlasTexture);
        }

        [TearDown]
        public void DropTheAssetsAndDrawCalls()
        {
            GiveTheClockBack();
            base.DestroyTheObjects();
            // Panels hand their draw calls to the end of a frame that no
            // longer comes.
            foreach (Object batch in Object.FindObjectsOfType(typeof(UIDrawBatch)))
                Object.DestroyImmediate(((UIDrawBatch)batch).gameObject);
            foreach (Object asset in m_Assets)
            {
                if (asset != null)
                    Object.DestroyImmediate(asset);
            }
            m_Assets.Clear();
            UIKitHooks.stretchWidth = null;
            UIKitHooks.fitTextureToScreen = null;
        }

        protected T KeepAsset<T>(T asset) where T : Object
        {
            m_Assets.Add(asset);
            return asset;
        }

        protected Texture2D NewAtlasTexture()
        {
            Color[] texels = new Color[AtlasWidth * AtlasHeight];
            Paint(texels, 0, 0, 8, 8, Color.white);
            Paint(texels, 8, 0, 16, 16, Red);
            Paint(texels, 12, 4, 8, 8, Green);
            Paint(texels, 24, 0, 4, 8, Blue);
            Paint(texels, 28, 0, 4, 8, Yellow);
            Paint(texels, 32, 0, 8, 8, Color.white);
            Paint(texels, 44, 12, 16, 16, Color.white);
            Texture2D texture = KeepAsset(new Texture2D(AtlasWidth, AtlasHeight));
            texture.SetPixels(texels);
            texture.Apply();
            return texture;
        }

        // A rectangle of texels measured from the top-left; the texture's
        // rows run from the bottom.
        private static void Paint(Color[] texels, int x, int y, int w, int h, Color c)
        {
            for (int row = y; row < y + h; ++row)
            {
                for (int column = x; column < x + w; ++column)
                    texels[(AtlasHeight - 1 - row) * AtlasWidth + column] = c;
            }
        }

        protected Material NewMaterial(string name, string shader, Texture texture)
        {
            Material material = KeepAsset(new Material(Shader.Find(shader)));
            material.name = name;
            material.mainTexture = texture;
            return material;
        }

        // The test sprites, in texels.
        protected UIAtlas NewAtlas(string name, string shader, Texture texture)
        {
            UIAtlas made = NewObject(name).AddComponent<UIAtlas>();
            made.spriteMaterial = NewMaterial(name, shader, texture);
            made.spriteList.Add(Sprite("white", new Rect(0f, 0f, 8f, 8f), new Rect(0f, 0f, 8f, 8f)));
            made.spriteList.Add(Sprite("framed", new Rect(8f, 0f, 16f, 16f), new Rect(12f, 4f, 8f, 8f)));
            made.spriteList.Add(Sprite("tile", new Rect(24f, 0f, 8f, 8f), new Rect(24f, 0f, 8f, 8f)));
            UIAtlasSprite padded = Sprite("padded", new Rect(32f, 0f, 8f, 8f), new Rect(32f, 0f, 8f, 8f));
            padded.paddingLeft = 0.25f;
            padded.paddingTop = 0.125f;
            padded.paddingBottom = 0.5f;
            made.spriteList.Add(padded);
            return made;
        }

        protected static UIAtlasSprite Sprite(string name, Rect outer, Rect inner)
        {
            UIAtlasSprite sprite = new UIAtlasSprite();
            sprite.name = name;
            sprite.outer = outer;
            sprite.inner = inner;
            return sprite;
        }

        // A root object with a panel, on the layer.
        protected UIWidgetPanel NewPanel(string name, int layer)
        {
            GameObject root = NewObject(name);
            root.layer = layer;
            return root.AddComponent<UIWidgetPanel>();
        }

        // A sprite widget of the kind under the parent, size w x h pixels at
        // the local position, pivot top-left.
        protected T NewSprite<T>(GameObject parent, string sprite, float w, float h, Vector3 position)
            where T : UISpriteWidget
        {
            GameObject go = NewChild(parent, sprite);
            go.layer = parent.layer;
            T widget = go.AddComponent<T>();
            widget.pivot = UIWidget.UIWidgetPivot.TopLeft;
            go.transform.localPosition = position;
            go.transform.localScale = new Vector3(w, h, 1f);
            widget.atlas = atlas;
            widget.spriteName = sprite;
            return widget;
        }

        protected UISpriteWidget NewSprite(GameObject parent, string sprite, float w, float h, Vector3 position)
        {
            return NewSprite<UISpriteWidget>(parent, sprite, w, h, position);
        }

        protected static Mesh DrawnMesh(UIDrawBatch batch)
        {
            return batch.GetComponent<MeshFilter>().sharedMesh;
        }

        // The vertices of a fill of the widget in its own space.
        protected static Vector3[] Fill(UIWidget widget, out Vector2[] uvs, out Color32[] colors)
        {
            UIList<Vector3> v = new UIList<Vector3>();
            UIList<Vector2> u = new UIList<Vector2>();
            UIList<Color32> c = new UIList<Color32>();
            widget.FillGeometry(v, u, c);
            uvs = Copy(u);
            colors = Copy(c);
            return Copy(v);
        }

        protected static Vector3[] Fill(UIWidget widget)
        {
            Vector2[] uvs;
            Color32[] colors;
            return Fill(widget, out uvs, out colors);
        }

        protected static T[] Copy<T>(UIList<T> list)
        {
            T[] copy = new T[list.count];
            for (int i = 0; i < list.count; ++i)
                copy[i] = list.items[i];
            return copy;
        }
    }
}
