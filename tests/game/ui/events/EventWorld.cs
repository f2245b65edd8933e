using System;
using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UI.Events
{
    // The event windows' bench: every event window from the game's
    // descriptions, the item slot they fill, the event requests caught, a
    // running event manager, and the items the rewards name.
    internal sealed class EventWorld : IDisposable
    {
        public const int Sword = 11500001;
        public const int Shield = 11500002;
        public const int Potion = 11500003;
        public const int Gem = 11500004;

        public static readonly string[] Requests =
        {
            FeatureManager446.Action109522Request, FeatureManager446.Action109511Request,
            FeatureManager446.Action109521Request, MealStaminaWindow.ClaimRequest, RechargeKeys.StateRequest,
            FeatureManager446.Action491Request, FeatureManager446.Action109516Request,
            FeatureManager446.Action109512Request, FeatureManager446.Action109513Request,
            FeatureManager446.Action109520Request, RechargeKeys.CreateOrderRequest, RechargeKeys.CreateOrderCRequest,
            RechargeKeys.QueryOrderRequest, TokenEventWindow.ActionRequest, FeatureManager446.DrawRequest,
            FeatureManager446.Action109515Request,
        };

        public readonly WindowBench Bench;
        public readonly FeatureManager446 Events;

        public EventWorld()
        {
            TimeHelper.Release();
            Bench = new WindowBench();
            foreach (EnumUIType type in new[]
                     {
                         EventWindows.EventInfoWindow, EventWindows.CardDrawWindow, EventWindows.RechargeGiftWindow,
                         EventWindows.RewardPreviewWindow, EventWindows.LotteryWindow, EventWindows.MealWindow,
                         EventWindows.TieredWindow, MonthlyPackWindow.WindowType, ItemGridWindow.WindowType,
                         ExchangeEventWindow.WindowType, ProgressRewardWindow.WindowType, TokenEventWindow.WindowType,
                         RecruitEventWindow.WindowType,
                     })
                Bench.RegisterWindow(type);
            Bench.RegisterPart(EventWindows.CellPath);
            Bench.RegisterPart(EventWindows.PageCellPath);
            Bench.RegisterPart(ExchangeEventWindow.RowPath);
            Bench.RegisterPart(ProgressRewardWindow.RowPath);
            Bench.RegisterPart(ProgressRewardWindow.SecondRowPath);
            Bench.RegisterPart(TokenEventWindow.CellPath);
            Bench.RegisterPart(RecruitEventWindow.LogPath);
            Bench.RegisterRecording(EventWindows.RechargeWindow);
            Bench.Requests.Catch(Requests);
            Bench.Grades();
            Item(Sword, "Sword", 3);
            Item(Shield, "Shield", 2);
            Item(Potion, "Potion", 1);
            Item(Gem, "Gem", 4);
            Events = Bench.Manager<FeatureManager446>();
        }

        public void Dispose()
        {
            Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            TimeHelper.Release();
        }

        public PropsPrototype Item(int id, string name, int grade)
        {
            PropsPrototype item = Bench.Record<PropsPrototype>(id);
            item.Name = name;
            item.Icon = name.ToLowerInvariant();
            item.SecondIcon = "frame" + grade;
            item.Grade = grade;
            return item;
        }

        public T Open<T>(EnumUIType type, object data) where T : Component
        {
            T window = Bench.Open<T>(type, data);
            Bench.Frame();
            return window;
        }

        // The last request of the name answered, as the game's intake answers it.
        public void AnswerLast(string request, Dictionary<string, object> data)
        {
            Notification sent = Bench.Requests.Last(request);
            if (sent == null)
                throw new InvalidOperationException("No request " + request + " was sent");
            Bench.Requests.Answer(sent, data);
            Bench.Frame();
        }

        // A goods list as the server writes it: ids and counts as text.
        public static List<object> Goods(params int[] idsAndCounts)
        {
            List<object> list = new List<object>();
            for (int i = 0; i + 1 < idsAndCounts.Length; i += 2)
                list.Add(new Dictionary<string, object>
                {
                    { GoodsBean.ConfigIdKey, WindowText.Number(idsAndCounts[i]) },
                    { GoodsBean.CountKey, WindowText.Number(idsAndCounts[i + 1]) },
                });
            return list;
        }

        // The item slots under the part, in child order.
        public static List<ItemSlotView> Slots(Component part)
        {
            return Slots(part.gameObject);
        }

        public static List<ItemSlotView> Slots(GameObject part)
        {
            return new List<ItemSlotView>(part.GetComponentsInChildren<ItemSlotView>(true));
        }

        // A server time whose clock reads the hour and minute on the device.
        public static long At(int hour, int minute)
        {
            DateTime epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
            long offset = (long)TimeZoneInfo.Local.GetUtcOffset(epoch).TotalMilliseconds;
            const long day = 20000L * 86400000L;
            return day + (hour * 60L + minute) * 60000L - offset;
        }

        // A server time whose clock reads the hour and minute on the
        // server's wall clock, whatever the device's zone.
        public static long ServerAt(int hour, int minute)
        {
            return TimeHelper.Instance.ToServerMs(new DateTime(2024, 6, 3, hour, minute, 0));
        }

        public static void Clock(long ms)
        {
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(ms);
        }
    }
}
