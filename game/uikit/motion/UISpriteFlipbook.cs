using System;
using System.Collections.Generic;
using NexilEngine;

// Plays the sprites of its sprite widget's atlas whose names begin with a
// prefix, in name order, at a fixed frame rate, once or in a loop; every
// frame resizes the widget to the new sprite. At most one frame advances per
// update, however long the update took.
public class UISpriteFlipbook : MonoBehaviour
{
    [SerializeField] private string m_FramePrefix = string.Empty;
    // None: the sprite widget of this object, at the next collection.
    public UISpriteWidget sprite;
    // Frames per second; 0 or less stops the animation.
    [SerializeField] private int m_FrameRate = 30;
    [SerializeField] private bool m_Repeat = true;

    private readonly List<string> m_FrameNames = new List<string>();
    // Seconds towards the next frame.
    private float m_Elapsed;
    private int m_FrameIndex;
    private bool m_Playing = true;

    public int frameCount
    {
        get { return m_FrameNames.Count; }
    }

    public int frameIndex
    {
        get { return m_FrameIndex; }
    }

    // The sorted names of the frames.
    public List<string> frameNames
    {
        get { return m_FrameNames; }
    }

    public int frameRate
    {
        get { return m_FrameRate; }
        set { m_FrameRate = value; }
    }

    // Empty: every sprite of the atlas. A new prefix collects the frames again.
    public string framePrefix
    {
        get { return m_FramePrefix; }
        set
        {
            if (m_FramePrefix == value)
                return;
            m_FramePrefix = value;
            CollectFrames();
        }
    }

    public bool repeat
    {
        get { return m_Repeat; }
        set { m_Repeat = value; }
    }

    public bool isPlaying
    {
        get { return m_Playing; }
    }

    // Plays from the first frame, which shows at once.
    public void Restart()
    {
        m_Playing = true;
        m_FrameIndex = 0;
        if (sprite != null && m_FrameNames.Count > 0)
            ShowFrame();
    }

    protected void Start()
    {
        CollectFrames();
    }

    protected void Update()
    {
        if (!m_Playing || m_FrameNames.Count <= 1 || !Application.isPlaying || m_FrameRate <= 0)
            return;
        m_Elapsed += Time.deltaTime;
        float rate = 1f / m_FrameRate;
        if (rate >= m_Elapsed)
            return;
        m_Elapsed -= rate;
        if (++m_FrameIndex >= m_FrameNames.Count)
        {
            // A one-shot animation stops showing its last frame.
            m_FrameIndex = 0;
            m_Playing = m_Repeat;
        }
        if (m_Playing)
            ShowFrame();
    }

    private void ShowFrame()
    {
        sprite.spriteName = m_FrameNames[m_FrameIndex];
        sprite.SnapToPixels();
    }

    // In the invariant culture's order, so that the frames play alike
    // whatever the device's language.
    public void CollectFrames()
    {
        if (sprite == null)
            sprite = GetComponent<UISpriteWidget>();
        m_FrameNames.Clear();
        if (sprite == null || sprite.atlas == null)
            return;
        List<UIAtlasSprite> sprites = sprite.atlas.spriteList;
        bool all = string.IsNullOrEmpty(m_FramePrefix);
        for (int i = 0; i < sprites.Count; ++i)
        {
            string name = sprites[i] != null ? sprites[i].name : null;
            if (name == null)
                continue;
            if (all || name.StartsWith(m_FramePrefix, StringComparison.Ordinal))
                m_FrameNames.Add(name);
        }
        m_FrameNames.Sort(StringComparer.InvariantCulture);
    }
}
