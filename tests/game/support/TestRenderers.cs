using NexilEngine;
using NUnit.Framework;

// The engine's renderers and materials for the game's tests, over the shaders
// the game test host holds: "Test/Colors" (the main colour "_Color", the
// colours "_SpecColor", "_Emission" and "_ReflectColor", the main texture
// "_MainTex") and "Game/Model". A test that needs them is ignored when the
// host runs without a graphics device, which it needs for shaders.
internal static class TestRenderers
{
    public const string ColorsShader = "Test/Colors";

    public static Shader FindShader(string name)
    {
        Shader shader = Shader.Find(name);
        if (shader == null)
            Assert.Ignore("the test host has no shader " + name + " (no graphics device)");
        return shader;
    }

    public static Material NewMaterial(Color main)
    {
        Material material = new Material(FindShader(ColorsShader));
        material.color = main;
        return material;
    }

    // A mesh renderer on the object with one new material per main colour, in slot order.
    public static MeshRenderer Add(GameObject target, params Color[] mainColors)
    {
        Material[] slots = new Material[mainColors.Length];
        for (int i = 0; i < slots.Length; i++)
            slots[i] = NewMaterial(mainColors[i]);
        MeshRenderer renderer = target.AddComponent<MeshRenderer>();
        renderer.sharedMaterials = slots;
        return renderer;
    }
}
