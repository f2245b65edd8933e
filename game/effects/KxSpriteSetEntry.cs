using NexilEngine;

// One sprite set of a set list: its frames and timing, the child effect
// spawned at one of its frames and the sound played at another.
[System.Serializable]
public class KxSpriteSetEntry
{
    // An entry without a source counts as done.
    public string sourceName = string.Empty;
    public string tag = string.Empty;
    public string name = string.Empty;
    public KxSpriteFrame[] frames;
    public GameObject childPrefab;
    public AudioClip sound;
    public bool enabled = true;
    public float weight = 1f;
    public int columns = 1;
    public int rows = 1;
    public Object reference;
    public int frameCount = 1;
    public bool loop;
    public int loopStartFrame;
    public int loopFrameCount;
    public int loopTimes;
    public float framesPerSecond = 20f;
    public int group;
    public int nextIndex = -1;
    public int order;
    public float playbackScale = 1f;
    public bool makeChild = true;
    public int childFrame;
    public bool childFirstCycleOnly = true;
    public bool childExtraComponent = true;
    public float childSpeedRate = 1f;
    public float childScale = 1f;
    public Vector3 childOffset;
    public Vector3 childRotation;
    public int soundFrame;
    public bool soundFirstCycleOnly = true;
    public bool soundLoop;
    public float soundVolume = 1f;
    public float soundPitch = 1f;

    public string GetFirstFrameName()
    {
        return frames != null && frames.Length > 0 ? frames[0].name : null;
    }

    public bool IsDisabled()
    {
        return !enabled;
    }

    public bool IsShared()
    {
        return false;
    }
}
