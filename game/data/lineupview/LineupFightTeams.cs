using System.Collections.Generic;

// The two teams whose fight values the game compares: the player's roster
// with the hero manager's heroes, and the viewed player's roster with its own
// units. The viewed lineup installs it while it runs.
public class LineupFightTeams : IFightTeams
{
    public List<long> FirstTeamMembers
    {
        get
        {
            FeatureManager518 own = ManagerRegistry.Instance.GetManager<FeatureManager518>();
            return own != null ? own.GetRoster() : null;
        }
    }

    public List<long> SecondTeamMembers
    {
        get
        {
            FeatureManager519 viewed = ManagerRegistry.Instance.GetManager<FeatureManager519>();
            return viewed != null ? viewed.GetRoster() : null;
        }
    }

    public IFightValueHero FindHero(long id)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        return heroes != null ? heroes.GetHero(id) : null;
    }

    public IFightValueHero FindSecondTeamMember(long id)
    {
        FeatureManager519 viewed = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        return viewed != null ? viewed.GetUnit(id) : null;
    }
}
