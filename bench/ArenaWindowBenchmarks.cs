using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class ArenaWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.ArenaBenchmarks
{
    // The managed halves of the arena countdown benchmarks: the arena open
    // over fifty players to challenge, and the two ways its cards' countdowns
    // follow the seconds.
    public static class ArenaWindowBenchmarks
    {
        public const int Cards = 50;
        private const string Tick = "CountdownTick";

        private static ArenaWindow s_Window;
        private static ArenaChallengeCell[] s_Cards = new ArenaChallengeCell[0];
        private static string s_FirstShown;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                ArenaWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 50);
            TimeHelper.Instance.SetServerTime(TimeHelper.Instance.ToServerMs(new System.DateTime(2026, 12, 19, 10, 0, 0)));
            RankingManager ranking = new RankingManager();
            ranking.Start();
            for (int rank = 1; rank <= Cards; rank++)
                ranking.rankingListA[rank] = new RankingItemData("Player" + rank, rank, 2, rank, "key" + rank, 9000 - rank,
                                                                 rank % 6, new System.Collections.Generic.List<int>(), "");
            ranking.ownRank = Cards + 1;
            UIManager.Instance.OpenWindow(false, ArenaWindow.WindowType, null);
            s_Window = UIManager.Instance.GetWindow<ArenaWindow>(ArenaWindow.WindowType);
            if (s_Window == null)
                return 0f;
            // The list as its answer would start it: here no server answers.
            s_Window.StartCoroutine(s_Window.Fill(EnumArenaTab.Challenge));
            return 1f;
        }

        // 1 once the fill has placed every card.
        public static float Filled(int unused)
        {
            if (s_Window == null || s_Window.filling)
                return 0f;
            s_Cards = s_Window.challengePanel.GetComponentsInChildren<ArenaChallengeCell>(true);
            return s_Cards.Length == Cards ? 1f : 0f;
        }

        // The window's own tick again, from the benchmark's clock.
        private static void RestartWindowTick()
        {
            s_Window.CancelInvoke("SettlementTick");
            s_Window.InvokeRepeating("SettlementTick", 0f, 1f);
        }

        // Each card on its own call, as the arena runs them.
        public static float UseCardTimers(int unused)
        {
            RestartWindowTick();
            foreach (ArenaChallengeCell card in s_Cards)
            {
                card.CancelInvoke(Tick);
                card.InvokeRepeating(Tick, 0f, 1f);
            }
            s_FirstShown = s_Cards.Length > 0 ? s_Cards[0].countdownLabel.text : null;
            return s_Cards.Length == Cards ? 1f : 0f;
        }

        // The cards' calls stopped; TickAll does their work once a second.
        public static float UseOneTick(int unused)
        {
            RestartWindowTick();
            foreach (ArenaChallengeCell card in s_Cards)
                card.CancelInvoke(Tick);
            s_FirstShown = s_Cards.Length > 0 ? s_Cards[0].countdownLabel.text : null;
            return s_Cards.Length == Cards ? 1f : 0f;
        }

        public static float NextServerSecond(int count)
        {
            TimeHelper.Instance.Tick();
            return 1f;
        }

        public static float TickAll(int count)
        {
            for (int i = 0; i < s_Cards.Length; i++)
                s_Cards[i].CountdownTick();
            return 1f;
        }

        // What the card mode calls after its second: nothing to do.
        public static float Unchanged(int count)
        {
            return 1f;
        }

        // The seconds have moved every card's countdown on, and all fifty
        // show the same.
        public static float CountdownsChanged(int unused)
        {
            if (s_Cards.Length != Cards)
                return 0f;
            string shown = s_Cards[0].countdownLabel.text;
            foreach (ArenaChallengeCell card in s_Cards)
            {
                if (card.countdownLabel.text != shown)
                    return 0f;
            }
            return shown != s_FirstShown ? 1f : 0f;
        }

        public static float Check(int unused)
        {
            return s_Cards.Length == Cards ? 1f : 0f;
        }
    }
}
