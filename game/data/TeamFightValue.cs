using System.Collections.Generic;
using System.Globalization;

// A hero's seven combat values, in the hero record's declaration order
// (index 1 to 7). The owned-hero records implement it when they arrive.
public interface IFightValueHero
{
    float GetCombatValue(int index);
}

// The two hero teams and where their members are found: the team managers
// and the hero manager implement it when they arrive. With none set, both
// teams are empty.
public interface IFightTeams
{
    List<long> FirstTeamMembers { get; }
    List<long> SecondTeamMembers { get; }
    // The hero manager's hero, or null.
    IFightValueHero FindHero(long id);
    // The second team manager's own member, or null.
    IFightValueHero FindSecondTeamMember(long id);
}

// The fight value of the two hero teams, from their members' combat values:
// the team managers and the hero manager answer through the installed teams
// (the first team's is GameUtil.ComputeTeamFightValue).
public static class TeamFightValue
{
    public static IFightTeams Teams { get; set; }

    public static float OfSecondTeam()
    {
        IFightTeams teams = Teams;
        return teams == null ? 0f : ComputeFightValue(teams.SecondTeamMembers, teams, true);
    }

    // Every non-zero member counts against the value, found or not.
    public static float ComputeFightValue(List<long> members, IFightTeams teams, bool second)
    {
        float a = 0f, b = 0f, c = 0f, d = 0f, e = 0f;
        int count = 0;
        if (members != null)
        {
            foreach (long id in members)
            {
                if (id == 0)
                    continue;
                count++;
                IFightValueHero hero = second ? teams.FindSecondTeamMember(id) : teams.FindHero(id);
                if (hero == null)
                {
                    if (second)
                        LogUtil.LogError("No member of the second team has the id " + id.ToString(CultureInfo.InvariantCulture));
                    continue;
                }
                a += hero.GetCombatValue(7);
                b += hero.GetCombatValue(6);
                c += hero.GetCombatValue(5);
                d += hero.GetCombatValue(4);
                e += hero.GetCombatValue(2) + hero.GetCombatValue(1) + hero.GetCombatValue(3);
            }
        }
        double value = 0.2 * b + a + c + d + 10.0 * e - 1500.0 * count;
        return (int)value;
    }
}
