// No visible reaction: a countdown in milliseconds from 0, so done on its
// first update.
public class HitReactionNone : HitReaction
{
    public override void Update(float deltaTime)
    {
        timer -= deltaTime * 1000f;
        if (timer <= 0f)
            done = true;
    }
}
