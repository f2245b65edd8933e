using System;
using System.Collections.Generic;
using System.Xml;
using NexilEngine;

namespace NexilPlayerTests
{
    // Beside the start-up loader: a loopback game server in the player's own
    // process, every address of the game pointed at it, and the device
    // report's request command (as the receiver table would give it) set
    // before the loader's step 90 sends the report. When the answer reaches
    // the report's observers, it logs that and what the server took, and
    // quits the player.
    public class StartupServerProbe : MonoBehaviour
    {
        // A command code of this probe's own; the server answers it {"result":0}.
        public const int DeviceReportCode = 2901;

        // Lives for the whole run: the report is answered after the start-up
        // scene, and with it this probe, may be gone.
        private static LoopbackGameServer s_Server;

        void Start()
        {
            s_Server = new LoopbackGameServer();
            ServerConfig.AddressA = s_Server.Url("/gate/a");
            ServerConfig.AddressB = s_Server.Url("/gate/b");
            ServerConfig.AddressC = s_Server.Url("/gate/c");
            ServerConfig.AddressD = s_Server.Url("/gate/d");
            ServerConfig.DefaultGameServerAddress = s_Server.Url("/game/default");
            ServerConfig.DefaultBaseAddress = s_Server.Url("/");
            ServerConfig.ResetInstance();

            XmlDocument document = new XmlDocument();
            document.LoadXml("<RequestCommand name=\"" + NetProtocol.DeviceReportName + "\" code=\"" +
                             DeviceReportCode + "\" address=\"g\"/>");
            RequestCommand command = new RequestCommand();
            command.ParseXml(document.DocumentElement);
            NotificationCenter.Instance.SetReceiver(NetProtocol.DeviceReportName, command);
            NotificationCenter.Instance.AddObserver(NetProtocol.DeviceReportName, delegate(Notification answer)
            {
                Console.WriteLine("StartupServerProbe: the device report was answered");
                LogRequests();
                // The run's work is done; its frame limit only bounds a run that fails.
                Application.Quit();
            });
            Console.WriteLine("StartupServerProbe: the loopback game server is on 127.0.0.1");
        }

        // What the server took, as its records hold it.
        private static void LogRequests()
        {
            foreach (LoopbackRequest request in s_Server.Requests)
            {
                List<string> keys = new List<string>(request.dataKeys);
                keys.Sort(StringComparer.Ordinal);
                Console.WriteLine("StartupServerProbe: the server took command " + request.code + " with " +
                                  string.Join(",", keys.ToArray()) + "; violations " + request.violations.Count);
            }
        }
    }
}
