// The receiver of the message (an animation event or a sent message) that
// ends an effect object: its object is destroyed at the end of the frame.
public class KxSelfDestroy : KxEffectBase
{
    public const string DestroyMessage = "OnDestroyEffect";

    public void OnDestroyEffect()
    {
        Destroy(gameObject);
    }

    // A message that effect objects send and that needs no action.
    public void OnEffectEvent()
    {
    }
}
