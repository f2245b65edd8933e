using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Threading;
using Mono.Unix;
using Mono.Unix.Native;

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
//         change, replaced whole each time (beside and renamed over), on a
//         thread of its own (StateWriter); the changes of the last moment
//         are written before the program ends, by its parent's end, SIGTERM
//         or SIGINT. Without -start, a file that exists is read first and
//         the world goes on from it; a damaged file is refused (the server
//         does not start, and the file stays as it is). Without either, the
//         world starts as new-guest.
// -parent: the process whose end ends the server too (so that a player
//          killed without its script's clean-up leaves no server behind).
public static class GameServerProgram
{
    public const string AddressLineText = "Game server: ";
    public const string UsageText = "usage: nexil-game-server.exe [-start <state>] [-state <file>] [-parent <pid>]";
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
        StateWriter state = null;
        if (statePath != null)
        {
            state = new StateWriter(statePath, world.Describe);
            world.Changed += changed => state.Changed();
            state.Changed();
            state.Flush();
        }
        using (LoopbackGameServer server = new LoopbackGameServer())
        {
            // The program serves for as long as it runs: it keeps no record
            // of the requests it has answered.
            server.KeepsRecords = false;
            server.World = world;
            ServeConfigurations(server);
            // SIGTERM and SIGINT end the serving loop instead of the process
            // at once, so that the last changes reach the state file. Caught
            // before the address is out (whoever reads it may end the program
            // at once) and counted by the handler whenever they come: the
            // loop looks at the counts, so none is missed.
            using (UnixSignal terminate = new UnixSignal(Signum.SIGTERM))
            using (UnixSignal interrupt = new UnixSignal(Signum.SIGINT))
            {
                Console.WriteLine(AddressLineText + server.Url("/"));
                Console.Out.Flush();
                Stopwatch sinceParentCheck = Stopwatch.StartNew();
                bool parentRuns = parent == 0 || IsRunning(parent);
                while (parentRuns && !terminate.IsSet && !interrupt.IsSet)
                {
                    Thread.Sleep(50);
                    if (parent != 0 && sinceParentCheck.ElapsedMilliseconds >= 500)
                    {
                        parentRuns = IsRunning(parent);
                        sinceParentCheck.Restart();
                    }
                }
            }
        }
        if (state != null)
            state.Dispose();
        return 0;
    }

    private static int Usage()
    {
        Console.Error.WriteLine(UsageText);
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
}
