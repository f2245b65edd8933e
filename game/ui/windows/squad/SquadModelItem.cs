using NexilEngine;

// A model of the squad's carousel: a hero (a tap opens its detail) or the
// marker of a free position (a tap opens the hero picker for it, once the
// player's level has opened the position).
public class SquadModelItem : CarouselModelItem
{
    public const int HeroKind = 0;
    public const int FreePositionKind = 1;
    public const int LockedText = 30073;
    public const string TapLogText = "Squad model tapped: ";
    public const string HeroPushText = "SquadHero";

    public HeroItemData hero;
    public int kind;

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Formation; }
    }

    public void Init(HeroItemData shown, int modelKind, int position)
    {
        hero = shown;
        kind = modelKind;
        index = position;
    }

    protected override void OnTapped()
    {
        Debug.Log(TapLogText + WindowText.Number(kind));
        if (kind == HeroKind)
        {
            CarouselPositions.OpenHeroDetail(hero, index);
            if (hero != null && hero.prototype != null)
                LocalPushScheduler.Instance.Register(HeroPushText + WindowText.Number(hero.prototype.Grade));
        }
        else if (kind == FreePositionKind)
        {
            int unlock = CarouselPositions.UnlockLevel(index);
            if (LevelGate.PlayerLevel() < unlock)
            {
                UIManager.Instance.ShowTip(WindowText.FormatText(LockedText, unlock));
                return;
            }
            CarouselPositions.OpenPicker(index);
        }
    }
}
