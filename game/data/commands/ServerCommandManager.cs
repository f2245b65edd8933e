using System;
using System.Collections.Generic;

// Runs the push commands an answer carries, before the answer reaches its
// observers. The server names each command's class; the names select
// entries of a fixed table rather than any type of the game, so an answer
// cannot make the client create an object of its choosing.
public class ServerCommandManager : BaseObject, IServerCommands
{
    public const string UnknownCommandText = "Unknown server command: ";
    private const string kRunLog = "Server command: ";
    private const string kFailedLog = "Server command failed: ";

    private static readonly Dictionary<string, Func<object>> s_Commands = new Dictionary<string, Func<object>>();

    static ServerCommandManager()
    {
        Register("PlayerLevelCommand", () => new PlayerLevelCommand());
        Register("PlayerCountersCommand", () => new PlayerCountersCommand());
        Register("PlayerValuesCommand", () => new PlayerValuesCommand());
        Register("PropsCountCommand", () => new PropsCountCommand());
        Register("TreasureRemoveCommand", () => new TreasureRemoveCommand());
        Register("TreasureUpdateCommand", () => new TreasureUpdateCommand());
        Register("TreasureDebrisUpdateCommand", () => new TreasureDebrisUpdateCommand());
        Register("HeroRemoveCommand", () => new HeroRemoveCommand());
        Register("HeroUpdateCommand", () => new HeroUpdateCommand());
        Register("HeroShardUpdateCommand", () => new HeroShardUpdateCommand());
        Register("HeroShardSyncCommand", () => new HeroShardSyncCommand());
        Register("EquipUpdateCommand", () => new EquipUpdateCommand());
        Register("EquipRemoveCommand", () => new EquipRemoveCommand());
        Register("EquipShardRemoveCommand", () => new EquipShardRemoveCommand());
        Register("EquipShardUpdateCommand", () => new EquipShardUpdateCommand());
        Register("GreatSoldierListCommand", () => new GreatSoldierListCommand());
        Register("GreatSoldierUpdateCommand", () => new GreatSoldierUpdateCommand());
    }

    public ServerCommandManager()
    {
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        NetworkHooks.Commands = this;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (ReferenceEquals(NetworkHooks.Commands, this))
            NetworkHooks.Commands = null;
    }

    // Adds (or replaces) the class the server's name selects. The managers
    // whose commands arrive later add theirs here.
    public static void Register(string name, Func<object> create)
    {
        s_Commands[name] = create;
    }

    public static bool IsRegistered(string name)
    {
        return s_Commands.ContainsKey(name);
    }

    // In the server's order. An unknown name shows a box and the loop goes
    // on; an entry that is no command is skipped; a command that fails is
    // logged and the next one runs.
    public void ExecuteCommands(Dictionary<string, object> commands)
    {
        if (commands == null)
            return;
        foreach (KeyValuePair<string, object> entry in commands)
        {
            Func<object> create;
            if (entry.Key == null || !s_Commands.TryGetValue(entry.Key, out create))
            {
                LogUtil.LogError(UnknownCommandText + entry.Key);
                NetworkHooks.Ui.ShowMessageBox(UnknownCommandText + entry.Key, null, null);
                continue;
            }
            LogUtil.Log(kRunLog + entry.Key);
            ServerCommand command = create() as ServerCommand;
            if (command == null)
                continue;
            try
            {
                command.Execute(entry.Value);
            }
            catch (Exception error)
            {
                LogUtil.LogError(kFailedLog + entry.Key + ": " + error.GetType().Name + " " + error.Message);
            }
        }
    }
}
