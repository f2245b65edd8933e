using NexilEngine;

// Shows the frames of a sprite animation on its object: tiles of a grid
// texture (through a unit quad mesh's UVs when the object has one, else the
// material's texture offset and scale), or frames of a sprite set drawn on a
// quad mesh it builds. Plays forward (with a partial loop), backward, back
// and forth, one random frame, or one selected frame.
public class KxSpriteAnimation : KxAnimatedEffect
{
    public const int GridSource = 0;
    public const int OwnFramesSource = 1;
    public const int SetListSource = 2;
    public const int Forward = 0;
    public const int Backward = 1;
    public const int PingPong = 2;
    public const int RandomFrame = 3;
    public const int SelectedFrame = 4;
    // Sent to the parent object as a partial loop passes and ends.
    public const string LoopPassMessage = "OnSpriteLoopPass";
    public const string LoopEndedMessage = "OnSpriteLoopEnded";

    public GameObject setListObject;
    public KxSpriteSetList setList;
    public KxSpriteFrame[] frames;
    private Renderer targetRenderer;
    private Vector2[] templateUVs;
    public int frameSource;
    public int playMode;
    public float startDelay;
    public int startFrame;
    public int frameCount;
    public int selectedFrame;
    public bool loop = true;
    public int loopStartFrame;
    public int loopFrameCount;
    public int loopTimes;
    public bool destroyWhenDone;
    public float framesPerSecond = 10f;
    public int columns = 2;
    public int rows = 2;
    public float frameScale = 1f;
    public int setIndex;
    public bool twoSided;
    public int quadAlignment = 1;
    public bool centreFrameRect;
    private bool quadBuilt;
    private float tileWidth;
    private float tileHeight;
    private float startTime;
    private int shownFrame = -999;
    private int currentFrame = -1;
    private bool inPartialLoop;
    private bool skipToEnd;

    public void Awake()
    {
        FindSetList();
        if (CachedMeshFilter == null)
            CachedMeshFilter = GetComponent<MeshFilter>();
        if (loopFrameCount == 0)
            loopFrameCount = frameCount - loopStartFrame;
    }

    public void Start()
    {
        Restart();
    }

    private void FindSetList()
    {
        if (setListObject == null && GetComponent<KxSpriteSetList>() != null)
            setListObject = gameObject;
        setList = setListObject != null ? setListObject.GetComponent<KxSpriteSetList>() : null;
    }

    public override int GetPlayState()
    {
        if (!enabled || !IsActive(gameObject))
            return -1;
        return startTime != 0f && isEnded ? 0 : 1;
    }

    public float GetDuration()
    {
        int steps = playMode == PingPong ? 2 * frameCount - 1 : frameCount;
        return steps / framesPerSecond;
    }

    public int GetShownFrame()
    {
        return shownFrame + startFrame;
    }

    public void SkipToEnd()
    {
        skipToEnd = true;
    }

    public bool IsInPartialLoop()
    {
        return inPartialLoop;
    }

    public override void ResetAnimation()
    {
        shownFrame = -1;
        currentFrame = -1;
        if (!enabled)
            enabled = true;
        Restart();
    }

    public void SetSelectedFrame(int frame)
    {
        selectedFrame = frame;
        ShowFrame(frame);
    }

    public int GetFrameCount()
    {
        if (frameSource != GridSource)
            return frames != null ? frames.Length : 0;
        return columns * rows;
    }

    public int GetPlayableFrameCount()
    {
        return GetFrameCount() - startFrame;
    }

    public void SelectSpriteSet(int index)
    {
        FindSetList();
        if (setList == null)
            return;
        KxSpriteSetEntry entry = setList.GetEntry(index);
        if (entry == null)
            return;
        frameScale = setList.scale;
        setIndex = index;
        startFrame = 0;
        frameCount = entry.frameCount;
        framesPerSecond = entry.framesPerSecond;
        loop = entry.loop;
        loopStartFrame = entry.loopStartFrame;
        // An entry without a partial loop loops over all its frames, as the
        // settings do at awake time; a loop frame count of 0 would show frame
        // 0 throughout.
        loopFrameCount = entry.loopFrameCount != 0 ? entry.loopFrameCount : frameCount - loopStartFrame;
        loopTimes = entry.loopTimes;
        frames = entry.frames;
        destroyWhenDone = false;
        Init();
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        framesPerSecond = KxSpeedRate.Speed(framesPerSecond, rate);
        startDelay = KxSpeedRate.Duration(startDelay, rate);
    }

    private void Init()
    {
        tileWidth = 1f / columns;
        tileHeight = 1f / rows;
        targetRenderer = GetComponent<Renderer>();
        startTime = GetEngineTime();
        if (frameCount <= 0)
            frameCount = columns * rows;
        shownFrame = -999;
        currentFrame = -1;
        inPartialLoop = false;
        skipToEnd = false;
    }

    private void Restart()
    {
        Init();
        if (targetRenderer == null)
        {
            enabled = false;
            return;
        }
        if (playMode == SelectedFrame)
        {
            ShowFrame(selectedFrame);
            return;
        }
        if (startDelay > 0f)
        {
            targetRenderer.enabled = false;
            return;
        }
        if (playMode == RandomFrame)
        {
            // The integer form excludes its upper bound: the last frame never shows.
            ShowFrame(Random.Range(0, frameCount - 1));
            return;
        }
        StartTimer();
        ShowFrame(0);
    }

    public void Update()
    {
        if (playMode == SelectedFrame || targetRenderer == null || columns * rows == 0)
            return;
        if (startDelay != 0f)
        {
            if (GetEngineTime() < startTime + startDelay)
                return;
            startDelay = 0f;
            StartTimer();
            targetRenderer.enabled = true;
        }
        if (playMode == RandomFrame)
            return;
        int n = Steps(timer.GetTime() * framesPerSecond);
        if (setList != null && frameCount <= 0)
        {
            setList.OnCycleEnd(this, 0);
            return;
        }
        if (frameCount <= 0)
            return;
        int cycle = playMode == PingPong ? 2 * frameCount - 1 : frameCount;
        if (n < cycle)
        {
            ShowFrame(n);
            return;
        }
        if (!loop)
        {
            if (setList != null && setList.OnCycleEnd(this, 1))
                return;
            Finish();
            return;
        }
        if (setList != null)
        {
            if (playMode == PingPong)
            {
                int back = 2 * frameCount - 2;
                if (back > 0 && n % back == 1 && setList.OnCycleEnd(this, n / (2 * frameCount - 1)))
                    return;
            }
            else if (n % frameCount == 0 && setList.OnCycleEnd(this, n / frameCount))
            {
                return;
            }
        }
        ShowFrame(n);
    }

    // Whole steps of elapsed frames, saturated rather than wrapped.
    private static int Steps(float frames)
    {
        if (!(frames > 0f))
            return 0;
        return frames >= int.MaxValue ? int.MaxValue : (int)frames;
    }

    private void ShowFrame(int n)
    {
        // No frames: nothing to show (a 0 count would divide by zero).
        if (targetRenderer == null || frameCount <= 0)
            return;
        currentFrame = n;
        int cycles = n / frameCount;
        int f;
        switch (playMode)
        {
            case Forward:
                f = loop ? PartialLoopFrame(n) % frameCount : n % frameCount;
                break;
            case Backward:
                f = frameCount - (n % frameCount) - 1;
                break;
            case PingPong:
            {
                int p = n == 0 ? 2 * frameCount - 1 : 2 * frameCount - 2;
                if (p <= 0)
                {
                    // One frame back and forth is that frame.
                    f = 0;
                    break;
                }
                cycles = n / p;
                int m = n % p;
                f = m < frameCount ? m : frameCount - (m % frameCount) - 2;
                break;
            }
            case RandomFrame:
                f = n;
                break;
            default:
                f = n % frameCount;
                break;
        }
        if (f == shownFrame)
            return;
        if (frameSource == GridSource)
            ShowTile(f);
        else if (!ShowSetFrame(f + startFrame))
            return;
        if (setList != null)
            setList.OnFrameShown(this, shownFrame, f, cycles);
        shownFrame = f;
    }

    private void ShowTile(int f)
    {
        if (columns <= 0)
            return;
        int tile = f + startFrame;
        int c = tile % columns;
        int r = tile / columns;
        Rect rect = new Rect(c * tileWidth, 1f - tileHeight - r * tileHeight, tileWidth, tileHeight);
        if (ShowTileOnTemplate(rect))
            return;
        Material own = targetRenderer.material;
        RegisterCreatedObject(own);
        own.mainTextureOffset = new Vector2(rect.x, rect.y);
        own.mainTextureScale = new Vector2(tileWidth, tileHeight);
    }

    // A unit quad's UVs (every coordinate 0 or 1) mapped onto the tile.
    private bool ShowTileOnTemplate(Rect rect)
    {
        if (CachedMeshFilter == null)
            CachedMeshFilter = GetComponent<MeshFilter>();
        MeshFilter filter = CachedMeshFilter;
        if (filter == null || filter.sharedMesh == null)
            return false;
        if (templateUVs == null)
        {
            Vector2[] uvs = filter.sharedMesh.uv;
            for (int i = 0; i < uvs.Length; i++)
                if (!IsUnit(uvs[i].x) || !IsUnit(uvs[i].y))
                    return false;
            templateUVs = uvs;
        }
        Vector2[] mapped = new Vector2[templateUVs.Length];
        for (int i = 0; i < mapped.Length; i++)
            mapped[i] = new Vector2(templateUVs[i].x == 0f ? rect.xMin : rect.xMax,
                                    templateUVs[i].y == 0f ? rect.yMin : rect.yMax);
        Mesh own = filter.mesh;
        RegisterCreatedObject(own);
        own.uv = mapped;
        return true;
    }

    private static bool IsUnit(float v)
    {
        return v == 0f || v == 1f;
    }

    // False when the frame is not there to show.
    private bool ShowSetFrame(int i)
    {
        if (frames == null || i < 0 || i >= frames.Length)
            return false;
        if (frameSource == SetListSource)
        {
            if (!KxSpriteQuad.TakeListMaterial(this, setListObject, setList, setIndex, 1) || !setList.IsReady())
                return false;
        }
        MeshFilter filter = KxSpriteQuad.QuadFilter(this);
        if (!quadBuilt)
        {
            quadBuilt = true;
            KxSpriteQuad.BuildQuad(filter, frameScale, frames[i], centreFrameRect, quadAlignment, twoSided);
            RegisterCreatedObject(filter.sharedMesh);
        }
        KxSpriteQuad.UpdateQuadVertices(filter, frameScale, frames[i], centreFrameRect, quadAlignment);
        KxSpriteQuad.SetQuadUV(filter, frames[i].uvRect);
        return true;
    }

    // ---- the partial loop of forward play ----

    private int LoopFrame(int n)
    {
        if (n < 0)
            return -1;
        int k = n - loopStartFrame;
        if (k < 0)
            return n;
        int r = k / loopFrameCount;
        if (loopTimes == 0 || r < loopTimes)
            return loopStartFrame + k % loopFrameCount;
        return k - loopFrameCount * (loopTimes - 1) + loopStartFrame;
    }

    private int LoopPass(int n)
    {
        int k = n - loopStartFrame;
        if (n < 0 || k < 0)
            return -1;
        int r = k / loopFrameCount;
        return loopTimes != 0 && r > loopTimes ? loopTimes : r;
    }

    private int PartialLoopFrame(int n)
    {
        if (loopFrameCount <= 0)
            return 0;
        if (skipToEnd)
        {
            LoopPass(n);
            Finish();
            skipToEnd = false;
            return loopStartFrame + loopFrameCount;
        }
        if (n < loopStartFrame)
            return n;
        inPartialLoop = true;
        int previous = LoopPass(currentFrame);
        int frame = LoopFrame(n);
        int pass = LoopPass(n);
        Transform parent = transform.parent;
        int until = System.Math.Min(pass, loopFrameCount - 1);
        for (int p = previous; p < until; p++)
            if (parent != null)
                parent.gameObject.SendMessage(LoopPassMessage, p, SendMessageOptions.DontRequireReceiver);
        if (loopTimes > 0 && pass >= loopTimes)
        {
            inPartialLoop = false;
            if (parent != null)
                parent.gameObject.SendMessage(LoopEndedMessage, pass, SendMessageOptions.DontRequireReceiver);
            if (frame >= frameCount)
            {
                Finish();
                return frameCount - 1;
            }
        }
        return frame;
    }

    private void Finish()
    {
        enabled = false;
        OnAnimationEnded();
        if (destroyWhenDone)
            Destroy(gameObject);
    }
}
