// A status effect on a unit, which the feature managers provide.
public interface ISpriteStatusEffect
{
    int TypeId { get; }
    int Remaining { get; }
    // Stores the sprite as owner and runs the effect's attach hook.
    void Attach(BaseSprite sprite);
    // Lowers the remaining count by one round.
    void Tick();
    // Detaches the effect from its owner.
    void Release();
}
