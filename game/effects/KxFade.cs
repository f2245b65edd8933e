using NexilEngine;

// The fade the ending components share: every colour of an effect hierarchy
// lowered to at most an alpha, on the renderers' own material copies or on
// the mesh filters' own mesh copies, which are registered with the fading
// component so that they are destroyed with it.
public static class KxFade
{
    public static void LowerAlpha(KxEffectBase owner, float alpha, bool meshColors)
    {
        if (meshColors)
        {
            MeshFilter[] filters = owner.GetComponentsInChildren<MeshFilter>(true);
            for (int i = 0; i < filters.Length; i++)
                SetMeshAlpha(owner, filters[i], alpha, true);
            return;
        }
        Renderer[] renderers = owner.GetComponentsInChildren<Renderer>(true);
        for (int i = 0; i < renderers.Length; i++)
            SetMaterialAlpha(owner, renderers[i], alpha, true);
    }

    // A renderer whose material has none of the effect colours is left alone.
    public static void SetMaterialAlpha(KxEffectBase owner, Renderer renderer, float alpha, bool lowerOnly)
    {
        string name = KxEffectBase.FindColorPropertyName(renderer.sharedMaterial);
        if (name == null)
            return;
        Material own = renderer.material;
        owner.RegisterCreatedObject(own);
        Color c = own.GetColor(name);
        c.a = lowerOnly ? Mathf.Min(c.a, alpha) : alpha;
        own.SetColor(name, c);
    }

    public static void SetMeshAlpha(KxEffectBase owner, MeshFilter filter, float alpha, bool lowerOnly)
    {
        if (filter.sharedMesh == null)
            return;
        Mesh own = filter.mesh;
        owner.RegisterCreatedObject(own);
        Color[] colors = own.colors;
        for (int i = 0; i < colors.Length; i++)
            colors[i].a = lowerOnly ? Mathf.Min(colors[i].a, alpha) : alpha;
        own.colors = colors;
    }
}
