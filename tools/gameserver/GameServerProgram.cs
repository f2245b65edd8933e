using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Threading;

// The game server as a program of its own, for the player to play against:
// the loopback game server the game tests talk to, with the world of the
// sample game (GameWorld) keeping every player's state for the run, and the
// configuration version lists of the sample data served where the game
// downloads them. It listens on 127.0.0.1 only, on a port the system picks,
// and prints its address as the first line of its output.
//
//   mono nexil-game-server.exe [-start <state>] [-state <file>] [-parent <pid>]
//
// -start: the named state the world starts in (GameWorld.StateNames:
//         new-guest, every-feature, short-of-stamina); the state file, when
//         there is one, is written over with it.
// -state: the file the players' state is written to (JSON) after every
//         change, replaced whole each time. Without -start, a file that
//         exists is read first and the world goes on from it; a damaged file
//         is refused (the server does not start, and the file stays as it
//         is). Without either, the world starts as new-guest.
// -parent: the process whose end ends the server too (so that a player
//          killed without its script's clean-up leaves no server behind).
public static class GameServerProgram
{
    public const string AddressLineText = "Game server: ";
    public const int UsageExit = 2;
    public const int DamagedStateExit = 3;

    public static int Main(string[] args)
    {
        string statePath = null;
        string start = null;
        int parent = 0;
        for (int i = 0; i < args.Length; i++)
        {
            if (args[i] == "-state" && i + 1 < args.Length)
                statePath = Path.GetFullPath(args[++i]);
            else if (args[i] == "-start" && i + 1 < args.Length)
                start = args[++i];
            else if (args[i] == "-parent" && i + 1 < args.Length &&
                     int.TryParse(args[++i], NumberStyles.None, CultureInfo.InvariantCulture, out parent))
                continue;
            else
                return Usage();
        }

        GameWorld world;
        if (start != null)
        {
            world = GameWorld.Start(start);
            if (world == null)
            {
                Console.Error.WriteLine("no starting state is named " + start);
                return Usage();
            }
        }
        else if (statePath != null && File.Exists(statePath))
        {
            string error;
            world = GameWorld.Load(File.ReadAllText(statePath), out error);
            if (world == null)
            {
                Console.Error.WriteLine("the state file " + statePath + " is damaged (" + error +
                                        "); it is left as it is and the server does not start");
                return DamagedStateExit;
            }
        }
        else
            world = GameWorld.Start(GameWorld.NewGuestState);
        if (statePath != null)
        {
            world.Changed += changed => WriteState(statePath, changed.Describe());
            WriteState(statePath, world.Describe());
        }
        using (LoopbackGameServer server = new LoopbackGameServer())
        {
            server.World = world;
            ServeConfigurations(server);
            Console.WriteLine(AddressLineText + server.Url("/"));
            Console.Out.Flush();
            while (parent == 0 || IsRunning(parent))
                Thread.Sleep(500);
        }
        return 0;
    }

    private static int Usage()
    {
        Console.Error.WriteLine("usage: nexil-game-server.exe [-start <state>] [-state <file>] [-parent <pid>]");
        Console.Error.WriteLine("states: " + string.Join(", ", GameWorld.StateNames));
        return UsageExit;
    }

    // The version lists (and every table, should a player ask for one) under
    // the download base of server 0, where the game's loading check reads them.
    private static void ServeConfigurations(LoopbackGameServer server)
    {
        string folder = "/" + ServerConfig.DownloadPath + ServerConfig.ConfigWord + "0" + ServerConfig.AddressEnd;
        foreach (System.Collections.Generic.KeyValuePair<string, string> file in SampleGameContent.Files())
            server.ServeFile(folder + file.Key, file.Value);
    }

    private static bool IsRunning(int pid)
    {
        try
        {
            return !Process.GetProcessById(pid).HasExited;
        }
        catch (ArgumentException)
        {
            return false;
        }
    }

    // Written beside and moved over, so that a reader never sees half a file.
    private static void WriteState(string path, string text)
    {
        string written = path + ".writing";
        File.WriteAllText(written, text);
        File.Copy(written, path, true);
        File.Delete(written);
    }
}
