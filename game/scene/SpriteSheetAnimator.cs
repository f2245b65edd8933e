using NexilEngine;

// Plays a flip-book laid out as a grid of frames in the material's main
// texture. The frame follows the global clock, so every instance shows the
// same frame at the same time.
public class SpriteSheetAnimator : MonoBehaviour
{
    public const string MainTextureProperty = "_MainTex";

    public int columns = 4;
    public int rows = 4;
    public int columnOffset;
    public int rowOffset;
    public int frameCount = 16;
    public int framesPerSecond = 10;

    public void Update()
    {
        Animate(columns, rows, columnOffset, rowOffset, frameCount, framesPerSecond);
    }

    public void Animate(int columnCount, int rowCount, int firstColumn, int firstRow, int frames, int rate)
    {
        Renderer own = GetComponent<Renderer>();
        Material material = own != null ? own.material : null;
        if (material == null)
            return;
        Vector2 scale;
        Vector2 offset;
        FrameAt(Time.time, columnCount, rowCount, firstColumn, firstRow, frames, rate, out scale, out offset);
        material.SetTextureScale(MainTextureProperty, scale);
        material.SetTextureOffset(MainTextureProperty, offset);
    }

    // Frames run left to right, then top to bottom, from the top-left cell
    // moved by the two offsets. A grid or a frame count below one would
    // divide by zero: they count as one.
    public static int FrameAt(float time, int columnCount, int rowCount, int firstColumn, int firstRow, int frames,
                              int rate, out Vector2 scale, out Vector2 offset)
    {
        if (columnCount < 1)
            columnCount = 1;
        if (rowCount < 1)
            rowCount = 1;
        if (frames < 1)
            frames = 1;
        int index = (int)(time * rate) % frames;
        if (index < 0)
            index += frames;
        scale = new Vector2(1f / columnCount, 1f / rowCount);
        int u = index % columnCount;
        int v = index / columnCount;
        offset = new Vector2((u + firstColumn) * scale.x, 1f - scale.y - (v + firstRow) * scale.y);
        return index;
    }
}
