using NexilEngine;

// Sets the tiling and offset of its renderer's material copy and, when asked,
// keeps the tiling proportional to the object's world scale.
public class KxTextureTiling : KxEffectBase
{
    public Vector2 tiling = new Vector2(2f, 2f);
    public Vector2 offset;
    public bool scaleWithObject;
    public Vector3 baseScale;
    public Vector2 baseTiling;

    public void Start()
    {
        Renderer own = GetComponent<Renderer>();
        if (own == null || own.sharedMaterial == null)
            return;
        Material copy = own.material;
        copy.mainTextureScale = tiling;
        copy.mainTextureOffset = offset;
        RegisterCreatedObject(copy);
    }

    public void Update()
    {
        if (!scaleWithObject)
            return;
        Vector3 scale = transform.lossyScale;
        if (baseScale.x != 0f)
            tiling.x = baseTiling.x * (scale.x / baseScale.x);
        if (baseScale.y != 0f)
            tiling.y = baseTiling.y * (scale.y / baseScale.y);
        Renderer own = GetComponent<Renderer>();
        if (own != null && own.sharedMaterial != null)
            own.material.mainTextureScale = tiling;
    }

    public override void CaptureBaseValues()
    {
        baseScale = transform.lossyScale;
        baseTiling = tiling;
    }
}
