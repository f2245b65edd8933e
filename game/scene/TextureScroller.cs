using NexilEngine;

// Scrolls the material's main texture continuously; each axis jumps back to
// 0 once it reaches 1.
public class TextureScroller : MonoBehaviour
{
    public float speedU;
    public float speedV;
    public Vector2 offset = new Vector2(0f, 0f);

    public void Start()
    {
        Material material = OwnMaterial();
        if (material != null)
            offset = material.GetTextureOffset(SpriteSheetAnimator.MainTextureProperty);
    }

    public void Update()
    {
        Scroll(Time.deltaTime);
    }

    public void Scroll(float deltaTime)
    {
        offset.x += deltaTime * speedU;
        if (offset.x >= 1f)
            offset.x = 0f;
        offset.y += deltaTime * speedV;
        if (offset.y >= 1f)
            offset.y = 0f;
        Material material = OwnMaterial();
        if (material != null)
            material.SetTextureOffset(SpriteSheetAnimator.MainTextureProperty, offset);
    }

    private Material OwnMaterial()
    {
        Renderer own = GetComponent<Renderer>();
        return own != null ? own.material : null;
    }
}
