// Makes the unit immune to a status type: the id joins the unit's blocked
// list (again, when it is there already).
public class StatusBlockEffect : BattleUnitEffect
{
    public int statusId;

    public override void Parse(string text)
    {
        statusId = ParseInt(text);
    }

    public override void ApplyToSprite(BaseSprite sprite)
    {
        if (sprite != null)
            sprite.BlockedEffectTypes.Add(statusId);
    }

    public override void ApplyToBattleData(SpriteBattleData data)
    {
        if (data != null)
            data.immunities.Add(statusId);
    }
}
