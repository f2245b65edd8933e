using System.Collections.Generic;

// The log-in goals (table 1113): what each asks of the player (the game
// server counts it: a log-in, the stages cleared, the stars earned), its
// target, where its go button leads and its goods.
public static partial class SampleGameContent
{
    public const int LoginGoalClaimCode = 4301;
    public const int FirstLoginGoal = LoginEntryPrototype.Table * 10000 + 1;

    public enum LoginGoalCount
    {
        LoggedIn,
        StagesCleared,
        StarsEarned,
    }

    public sealed class LoginGoal
    {
        public readonly int id;
        public readonly LoginGoalCount counts;
        public readonly int target;
        public readonly string name;
        public readonly string description;
        public readonly int goods;
        public readonly int count;

        public LoginGoal(int id, LoginGoalCount counts, int target, string name, string description, int goods, int count)
        {
            this.id = id;
            this.counts = counts;
            this.target = target;
            this.name = name;
            this.description = description;
            this.goods = goods;
            this.count = count;
        }
    }

    public static readonly LoginGoal[] LoginGoals =
    {
        new LoginGoal(FirstLoginGoal, LoginGoalCount.LoggedIn, 1, "Welcome back", "Log in to the game.", Potion, 2),
        new LoginGoal(FirstLoginGoal + 1, LoginGoalCount.StagesCleared, 5, "Five stages",
                      "Clear five stages.", Herb, 2),
        new LoginGoal(FirstLoginGoal + 2, LoginGoalCount.StarsEarned, 9, "Nine stars",
                      "Earn nine stars.", Crystal, 1),
    };

    public static string LoginGoalTableText()
    {
        List<string> records = new List<string>();
        foreach (LoginGoal goal in LoginGoals)
        {
            // The log-in goal's button leads to the level rewards, the
            // campaign's to the stage selection.
            bool campaign = goal.counts != LoginGoalCount.LoggedIn;
            records.Add(Record(ConfigAttributes.Id, goal.id, ConfigAttributes.Name, goal.name, ConfigAttributes.Description,
                               goal.description, ConfigAttributes.Icon, "goal_icon", LoginEntryPrototype.RewardsName,
                               goal.goods + "=" + goal.count, LoginEntryPrototype.TargetName, goal.target,
                               LoginEntryPrototype.KindName, campaign ? 1 : 0, LoginEntryPrototype.ParamName,
                               campaign ? "3=0" : "0", LoginEntryPrototype.TargetWindowName,
                               campaign ? (int)EnumUIType.Window16 : (int)EnumUIType.Window110));
        }
        return Table("LoginEntryPrototype", records.ToArray());
    }

    private static void AddLoginGoalCommands(List<Command> commands)
    {
        commands.Add(new Command(LoginManager.ClaimRequest, LoginGoalClaimCode, "g"));
    }
}
