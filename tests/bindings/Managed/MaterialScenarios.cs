using NexilEngine;

namespace BindingsFixtures
{
    // Materials and shaders as scripts use them, on the shaders the test adds
    // under "Test/Tinted" (a tint, a main texture and a float "_Cutoff"),
    // "Test/Transparent" (the same in the transparent queue) and
    // "Transparent/Diffuse".
    public static class MaterialScenarios
    {
        public static Material Tinted()
        {
            return new Material(Shader.Find("Test/Tinted"));
        }

        // Shaders by their name, by the old name of a current one, and none.
        public static string FindShaders()
        {
            return Probe.Join(Shader.Find("Test/Tinted").name, Shader.Find("Alpha/Diffuse").name,
                              Shader.Find("No/Such") == null, Shader.Find(null) == null);
        }

        // The new material's defaults, then values written by name and by ID, read back.
        public static string WriteAndReadBack(Material material)
        {
            string defaults = Probe.Join(material.name, Probe.Text(material.color), material.GetFloat("_Cutoff"),
                                         material.HasProperty("_Cutoff"), material.HasProperty("_NoSuch"),
                                         material.GetFloat("_NoSuch"));
            material.SetColor("_Color", new Color(0.25f, 0.5f, 0.75f, 1f));
            Color byName = material.GetColor("_Color");
            material.SetColor(Shader.PropertyToID("_Color"), new Color(1f, 0f, 0f, 0.5f));
            Color byID = material.color;
            material.SetVector("_Extra", new Vector4(1, 2, 3, 4));
            material.SetFloat("_Cutoff", 0.125f);
            material.SetTextureOffset("_MainTex", new Vector2(0.5f, 0.25f));
            material.mainTextureScale = new Vector2(2, 3);
            Matrix4x4 moved = Matrix4x4.identity;
            moved.m03 = 5;
            material.SetMatrix("_Moved", moved);
            return Probe.Join(defaults, Probe.Text(byName), Probe.Text(byID), Probe.Text(material.GetVector("_Extra")),
                              material.GetFloat("_Cutoff"), material.GetFloat(Shader.PropertyToID("_Cutoff")),
                              Probe.Text(material.GetTextureOffset("_MainTex")),
                              Shader.PropertyToID("_Color") == Shader.PropertyToID("_Color"),
                              Shader.PropertyToID("_Color") == Shader.PropertyToID("_Cutoff"));
        }

        // The shader's queue until one is set; then the one set.
        public static string RenderQueues()
        {
            Material material = new Material(Shader.Find("Test/Transparent"));
            int fromShader = material.renderQueue;
            material.renderQueue = 2500;
            return Probe.Join(fromShader, material.renderQueue);
        }

        public static string SwapShaders(Material material)
        {
            material.shader = Shader.Find("Test/Transparent");
            return Probe.Join(material.shader.name, material.renderQueue);
        }

        // A copy and a material given another's properties take its values; a
        // missing source is logged, even on a destroyed material.
        public static string Copies()
        {
            Material source = Tinted();
            source.name = "Source";
            source.color = new Color(0f, 1f, 0f, 1f);
            Material copy = new Material(source);
            Material other = new Material(Shader.Find("Test/Transparent"));
            other.CopyPropertiesFromMaterial(source);
            string fromNull = Probe.Catch(() => other.CopyPropertiesFromMaterial(null));
            Material dead = Tinted();
            Object.DestroyImmediate(dead);
            return Probe.Join(copy.name, copy.shader.name, Probe.Text(copy.color), copy == source,
                              Probe.Text(other.color), other.shader.name, fromNull,
                              Probe.Catch(() => dead.CopyPropertiesFromMaterial(null)),
                              Probe.Catch(() => dead.CopyPropertiesFromMaterial(source)));
        }

        // Constructors without a source and members of a destroyed material raise the missing object.
        public static string MissingObjects()
        {
            Material dead = Tinted();
            Object.DestroyImmediate(dead);
            return Probe.Join(Probe.Catch(() => new Material((Shader)null)),
                              Probe.Catch(() => new Material((Material)null)),
                              Probe.Catch(() => dead.SetFloat("_Cutoff", 1)),
                              Probe.Catch(() => { Color c = dead.color; }));
        }

        // The main texture is the "_MainTex" slot, however that was written,
        // and no other; a destroyed material raises.
        public static string MainTextures()
        {
            Material material = Tinted();
            Texture2D byName = new Texture2D(1, 1);
            Texture2D byProperty = new Texture2D(2, 2);
            bool emptyAtFirst = material.mainTexture == null;
            material.SetTexture("_MainTex", byName);
            bool readsByName = ReferenceEquals(material.mainTexture, byName);
            material.SetTexture("_Other", byProperty);
            bool otherSlotLeftAlone = ReferenceEquals(material.mainTexture, byName);
            material.mainTexture = byProperty;
            bool readsByProperty = ReferenceEquals(material.GetTexture("_MainTex"), byProperty) &&
                                   ReferenceEquals(material.mainTexture, byProperty);
            material.mainTexture = null;
            bool emptied = material.mainTexture == null;
            Material dead = Tinted();
            Object.DestroyImmediate(dead);
            return Probe.Join(emptyAtFirst, readsByName, otherSlotLeftAlone, readsByProperty, emptied,
                              Probe.Catch(() => { Texture t = dead.mainTexture; }));
        }

        // A tinted material with a 3 x 5 main texture.
        public static Material WithMainTexture()
        {
            Material material = Tinted();
            material.mainTexture = new Texture2D(3, 5);
            return material;
        }

        public static string MainTextureWidth(Material material)
        {
            Texture texture = material.mainTexture;
            return texture == null ? "none" : texture.width.ToString();
        }

        public static void SetGlobals()
        {
            Shader.SetGlobalColor("_GlobalTint", new Color(0.5f, 0.25f, 2f, 1f));
            Shader.SetGlobalColor(Shader.PropertyToID("_GlobalFog"), new Color(1f, 2f, 3f, 4f));
            Shader.SetGlobalFloat("_GlobalCut", 0.75f);
            Shader.globalMaximumLOD = 150;
        }

        // A 2 x 2 texture (bottom row red, green; top row blue, white) as the
        // main texture of a magenta-tinted material.
        public static Material TexturedMaterial()
        {
            Texture2D texture = new Texture2D(2, 2, TextureFormat.RGBA32, false);
            texture.SetPixels(new[] { Color.red, Color.green, Color.blue, Color.white });
            texture.Apply();
            Material material = Tinted();
            material.mainTexture = texture;
            material.color = new Color(1, 0, 1, 1);
            return material;
        }

        // The main texture moved by half its width, tinted green.
        public static string Retint(Material material)
        {
            material.mainTextureOffset = new Vector2(0.5f, 0);
            material.color = Color.green;
            return Probe.Join(material.mainTexture.width, Probe.Text(material.GetTextureOffset("_MainTex")));
        }
    }
}
