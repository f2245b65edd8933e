using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class ChatWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.ChatBenchmarks
{
    // The managed halves of the chat benchmark: the chat window open on the
    // world channel, and two ways of putting 200 messages into its list.
    public static class ChatWindowBenchmarks
    {
        public const int Messages = 200;

        private static ChatWindow s_Window;
        private static FeatureManager322 s_Chat;
        private static List<ChatMessage> s_Arrived;
        private static GameObject s_CellPrefab;
        private static string s_Last = string.Empty;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                ChatWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            s_Chat = new FeatureManager322();
            s_Chat.Start();
            s_Arrived = new List<ChatMessage>();
            for (int i = 0; i < Messages; i++)
            {
                s_Arrived.Add(new ChatMessage { channel = (int)ChatChannel.World, senderKey = "p" + (i % 7),
                                                senderName = "Player " + (i % 7), content = "message " + i, role = i % 2 });
            }
            UIManager.Instance.OpenWindow(false, ChatWindow.WindowType, new object[0]);
            s_Window = UIManager.Instance.GetWindow<ChatWindow>(ChatWindow.WindowType);
            if (s_Window == null)
                return 0f;
            s_Window.chatManager = s_Chat;
            s_Window.ShowChannel((int)ChatChannel.World, false);
            s_CellPrefab = s_Window.otherCellPrefab;
            return s_CellPrefab != null ? 1f : 0f;
        }

        private static int Count()
        {
            return s_Window.worldList.transform.childCount;
        }

        // Per step: the list cleared, then the 200 as the chat posts them.
        public static float Append(int count)
        {
            ChatChannelRecord world = s_Chat.GetChannel((int)ChatChannel.World);
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Window.ClearList((int)ChatChannel.World);
                NotificationCenter.Instance.PostNotification(FeatureManager322.NewMessagesNotification, world, s_Arrived);
                if (Count() == Messages)
                    done += 1f;
            }
            s_Last = "append";
            return done;
        }

        // Baseline, per step: the list cleared, then 200 copies of the cell
        // prefab under it, each with its name and text written.
        public static float BareCopies(int count)
        {
            GameObject list = s_Window.worldList.gameObject;
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Window.ClearList((int)ChatChannel.World);
                foreach (ChatMessage message in s_Arrived)
                {
                    ChatMessageCell cell = UITools.AddChild(list, s_CellPrefab).GetComponent<ChatMessageCell>();
                    cell.nameLabel.text = message.senderName;
                    cell.contentLabel.text = message.content;
                }
                if (Count() == Messages)
                    done += 1f;
            }
            s_Last = "copies";
            return done;
        }

        public static float Check(int unused)
        {
            if (s_Last != "append")
                return 1f;
            ChatMessageCell last = s_Window.worldList.transform.GetChild(Messages - 1).GetComponent<ChatMessageCell>();
            float y = ChatWindow.CellTop - ChatWindow.CellStep * (Messages - 1);
            return last.message == s_Arrived[Messages - 1] && last.transform.localPosition.y == y ? 1f : 0f;
        }
    }
}
