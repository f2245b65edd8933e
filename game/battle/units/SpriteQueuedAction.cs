// An action of a sprite's own queue that holds a number; when it finishes
// at the head of the queue its sprite goes back to idle if it says so. No
// part of the game queues one yet.
public class SpriteQueuedAction : SpriteAction
{
    public int Value { get; set; }

    public SpriteQueuedAction()
    {
        Blocking = true;
        PlayDefaultClipWhenFinished = true;
    }
}
