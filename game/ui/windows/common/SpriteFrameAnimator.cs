using NexilEngine;

// Steps a sprite through numbered frames (prefix + frame number), one frame
// every `interval` game frames: its speed follows the frame rate. A run that
// does not loop ends on frame 0, hides its object and calls back once.
public class SpriteFrameAnimator : MonoBehaviour
{
    public UISpriteWidget sprite;
    public string namePrefix = string.Empty;
    public System.Action onFinished;
    public int frameCount;
    public int interval;
    public int frameIndex;
    public int counter;
    public bool loop;
    public bool finished;

    void Update()
    {
        Step();
    }

    // One game frame.
    public void Step()
    {
        if (finished)
            return;
        counter++;
        if (sprite == null || frameCount == 0 || interval == 0 || counter % interval != 0)
            return;
        frameIndex++;
        if (frameIndex >= frameCount)
        {
            frameIndex = 0;
            if (!loop)
            {
                gameObject.SetActive(false);
                finished = true;
                if (onFinished != null)
                    onFinished();
            }
        }
        AtlasHelper.SetSprite(sprite, namePrefix + WindowText.Number(frameIndex));
    }

    // From the start again, a finished run too.
    public void ResetAnimation()
    {
        counter = 0;
        frameIndex = 0;
        finished = false;
    }

    // Back to the first frame; a finished run stays finished.
    public void Rewind()
    {
        counter = 0;
        frameIndex = 0;
    }

    public void Restart()
    {
        Rewind();
    }
}
