// One state of a sprite's state machine: the machine calls Enter when the
// state becomes current (or global), Execute once per frame while it is, and
// Exit when another state replaces it. Concrete sprite behaviours derive
// from it; the base hooks do nothing.
//
// The owner is typed by the lifecycle interface every sprite implements, so
// that the machine stands before the sprite class does.
public class SpriteState
{
    protected ILifecycleObject owner;

    public virtual void SetOwner(ILifecycleObject sprite)
    {
        owner = sprite;
    }

    public virtual void Enter(ILifecycleObject sprite)
    {
    }

    public virtual void Execute(ILifecycleObject sprite)
    {
    }

    public virtual void Exit(ILifecycleObject sprite)
    {
    }
}
