using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UI.City
{
    // The window bench with the hub's prefab and the windows it opens (as
    // recording stand-ins), its feature hooks and the city's touch switch
    // reset; the hub opened as the city scene opens it, through the window
    // manager's window group, so it is not one of the open windows.
    internal sealed class CityBench : System.IDisposable
    {
        public static readonly int[] OpenedTypes =
        {
            7, 9, 11, 16, 30, 38, 44, 52, 59, 62, 63, 77, 95, 103, 104, 110, 112, 134, 155, 175, 181, 201,
        };

        public readonly WindowBench bench = new WindowBench();
        // The hidden levels' manager is the city's gate: the boxes it put up.
        public readonly HiddenLevelManager gates;
        public readonly List<string> gateBoxes = new List<string>();

        public CityBench()
        {
            ResetStatics();
            bench.RegisterWindow(MainCityWindow.WindowType);
            bench.RegisterPart(MainCityWindow.TopStripPath);
            foreach (int type in OpenedTypes)
                bench.RegisterRecording((EnumUIType)type);
            bench.Text(LevelGate.LevelRequiredText, "Level {0} needed");
            bench.Texts(MainCityFunctionMenu.ComingSoonText);
            bench.Texts(HiddenLevelManager.DevelopersText, HiddenLevelManager.NormalText);
            gates = bench.Manager<HiddenLevelManager>();
            HiddenLevelStandIn services = new HiddenLevelStandIn();
            services.SwitchOn = () => true;
            services.Box = (text, enter) => gateBoxes.Add(text);
            gates.services = services;
        }

        // A gate that is sure to put up its box for the key: a button's, or a
        // building's.
        public void CloseGate(int key)
        {
            gates.developersChances[(EnumSpecialHideDevelopersLevelType)key] = 100;
        }

        public void CloseBuildingGate(int key)
        {
            gates.normalChances[(EnumSpecialHideNormalLevelType)key] = 100;
        }

        public MainCityWindow OpenHub()
        {
            UIManager.Instance.OpenWindows(false, new[] { MainCityWindow.WindowType }, new object[0]);
            MainCityWindow hub = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType);
            bench.Frame();
            return hub;
        }

        // A click after the throttle's interval has passed.
        public void Click(GameObject button)
        {
            bench.Wait(0.3125f);
            bench.Click(button);
        }

        public void Level(int level)
        {
            bench.Attribute(PlayerAttributeStore.Level, level);
        }

        private static void ResetStatics()
        {
            MainCityHooks.Reset();
            LoginRewardHooks.Rewards = null;
            OfferHooks.Reset();
            SceneTouchController.SceneTouchEnabled = true;
        }

        public void Dispose()
        {
            bench.Dispose();
            ResetStatics();
        }
    }
}
