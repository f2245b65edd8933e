using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UI.Challenge
{
    // The tower challenge as its windows meet it: the running challenge and
    // price managers, floors of the tower table, reset and run prices, and
    // states answered through the response intake.
    internal sealed class ChallengeWorld
    {
        public const long Now = 1700000000000L;
        public const string ModelPath = "Models/Floor";

        public readonly WindowBench Bench;
        public readonly FeatureManager534 Manager;
        public readonly FeatureManager536 Prices;

        public ChallengeWorld(WindowBench bench)
        {
            Bench = bench;
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(Now);
            Bench.Requests.Catch(FeatureManager534.StateRequest);
            Bench.Requests.Catch(FeatureManager534.PlainRequests);
            Manager = Bench.Manager<FeatureManager534>();
            Prices = Bench.Manager<FeatureManager536>();
            Bench.Register(ModelPath, Bench.Build.Root("FloorModel"));
        }

        public void Dispose()
        {
            Manager.Release();
            Prices.Release();
            TimeHelper.Release();
        }

        public TowerPrototype Floor(int id, string label, params int[] rewards)
        {
            TowerPrototype floor = Bench.Record<TowerPrototype>(id);
            floor.Name = "Floor " + id;
            floor.TowerLabel = label;
            floor.SuccessCondition.ConditionType = 10501;
            floor.SuccessCondition.ConditionValue = 5;
            floor.SettingL = 11;
            floor.ParamS = 22;
            floor.ExtraText = ModelPath;
            for (int i = 0; i + 1 < rewards.Length; i += 2)
                floor.RewardGoods.Add(new GoodsBean(rewards[i], rewards[i + 1]));
            InTable(TimedStageTraits.FloorTable, floor);
            return floor;
        }

        // The n-th purchase of the item costs base + (n - 1) x step.
        public void Price(int itemId, int basePrice, int step)
        {
            VIPPricePrototype record = Bench.Record<VIPPricePrototype>(10770000 + itemId % 1000);
            record.Times = itemId;
            record.IntAttributes = basePrice;
            record.PriceParam = step;
            InTable(VipRecordTraits.PriceTable, record);
        }

        public static void InTable(int table, BasePrototype record)
        {
            Dictionary<int, BasePrototype> records;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(table, out records))
            {
                records = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[table] = records;
            }
            records[record.Id] = record;
        }

        public sealed class State
        {
            public int current = 10481002;
            public int best = 10481005;
            public int runs = 3;
            public int pending;
            public int resetsUsed;
            public int resetLimit = 2;
            public bool ended;
            public bool auto;
            public int bought;
            public int purchaseLimit = 5;
            public long reference = Now + 30000;
            public readonly List<Dictionary<string, object>> entries = new List<Dictionary<string, object>>();

            // A timed entry of the goods record ending that many ms from now.
            public State Entry(long id, int goods, long endsIn)
            {
                Dictionary<string, object> entry = new Dictionary<string, object>();
                entry[FeatureManager534Entry.IdKey] = id.ToString();
                entry[FeatureManager534Entry.TimeKey] = (Now + endsIn).ToString();
                entry[PlayerDataKeys.UnitPrototypeId] = goods.ToString();
                entries.Add(entry);
                return this;
            }

            public Dictionary<string, object> Answer()
            {
                Dictionary<string, object> state = new Dictionary<string, object>();
                int[] values = { current, best, runs, pending, resetsUsed, resetLimit };
                for (int i = 0; i < values.Length; i++)
                    state[FeatureManager534State.IntKeys[i]] = values[i].ToString();
                state[FeatureManager534Entry.TimeKey] = reference.ToString();
                state[FeatureManager534State.FlagKey] = ended ? "true" : "false";
                state[FeatureManager534State.RunningKey] = auto ? "true" : "false";
                state[FeatureManager534State.FurtherKey] = bought.ToString();
                state[FeatureManager534State.LastValueKey] = purchaseLimit.ToString();
                state[FeatureManager534State.EntriesKey] = new List<object>(entries.ToArray());
                return new Dictionary<string, object> { { FeatureManager534.StateKey, state } };
            }
        }

        // The state as the server's answer to the challenge's last request.
        public void Answer(State state)
        {
            Notification request = Bench.Requests.Last(FeatureManager534.StateRequest);
            if (request == null)
                request = new Notification(FeatureManager534.StateRequest, Manager, null);
            Bench.Requests.Answer(request, state.Answer());
            Bench.Frame();
        }

        public ChallengeWindow OpenChallenge(State state)
        {
            Bench.RegisterWindow(ChallengeWindow.WindowType);
            ChallengeWindow window = Bench.Open<ChallengeWindow>(ChallengeWindow.WindowType, new object[0]);
            Bench.Frame();
            if (state != null)
                Answer(state);
            return window;
        }

        public void Click(GameObject button)
        {
            Bench.Wait(0.3125f);
            Bench.Click(button);
        }
    }

    // The engine's legacy animation for the run starter's opening: one clip
    // of a set length, and whether it was played.
    public class ChallengeOpening : MonoBehaviour
    {
        public float length;
        public bool played;
    }

    internal sealed class OpeningAnimations : IUIAnimations
    {
        public Behaviour Find(GameObject go) { return go.GetComponent<ChallengeOpening>(); }
        public int StateCount(Behaviour animation) { return 1; }
        public string StateName(Behaviour animation, int state) { return ChallengeAutoStart.OpeningClip; }
        public float GetSpeed(Behaviour animation, int state) { return 1f; }
        public void SetSpeed(Behaviour animation, int state, float speed) { }
        public float GetTime(Behaviour animation, int state) { return 0f; }
        public void SetTime(Behaviour animation, int state, float time) { }
        public float GetLength(Behaviour animation, int state) { return ((ChallengeOpening)animation).length; }
        public bool IsPlaying(Behaviour animation, string clip) { return ((ChallengeOpening)animation).played; }
        public void Play(Behaviour animation, string clip) { ((ChallengeOpening)animation).played = clip == ChallengeAutoStart.OpeningClip; }
        public void CrossFade(Behaviour animation, string clip) { }
        public void SetLayer(Behaviour animation, int state, int layer) { }
        public void Sample(Behaviour animation) { }
    }
}
