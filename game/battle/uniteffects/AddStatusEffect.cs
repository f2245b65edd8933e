// Puts a status on the unit. The target's own add operation refuses a
// blocked status type and replaces a status of the same type.
public class AddStatusEffect : BattleUnitEffect
{
    public int statusId;

    public override void Parse(string text)
    {
        statusId = ParseInt(text);
    }

    private object CreateStatus()
    {
        System.Func<int, object> create = UnitEffectHooks.CreateStatus;
        return create != null ? create(statusId) : null;
    }

    public override void ApplyToSprite(BaseSprite sprite)
    {
        ISpriteStatusEffect status = CreateStatus() as ISpriteStatusEffect;
        if (sprite != null && status != null)
            sprite.AddEffect(status);
    }

    public override void ApplyToBattleData(SpriteBattleData data)
    {
        IBattleStatusEffect status = CreateStatus() as IBattleStatusEffect;
        if (data != null && status != null)
            data.AddEffect(status);
    }
}
