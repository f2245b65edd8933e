using System.Collections.Generic;
using GameTests.UI.Heroes;
using GameTests.UI.Treasure;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Carousel
{
    // The squad's and the lineup view's world for the carousel tests: heroes
    // with models, their lineup (formation and roster), equipment and
    // treasures, the viewed lineup of another player, and the prefabs of
    // both windows' parts and cells.
    internal sealed class CarouselWorld
    {
        public const int Knight = 11510001;
        public const int Archer = 11510002;
        public const int Sword = 11510101;
        public const int Charm = 11510201;

        public readonly WindowBench Bench;
        public readonly TreasureWorld Treasures;
        public readonly HeroWorld Heroes;
        public readonly EquipManager Equip;
        public readonly FeatureManager519 Viewed;

        public CarouselWorld(WindowBench bench)
        {
            Bench = bench;
            Treasures = new TreasureWorld(bench);
            Heroes = Treasures.Heroes;
            Equip = bench.Manager<EquipManager>();
            Viewed = bench.Manager<FeatureManager519>();
            bench.Manager<FriendshipManager>();
            foreach (string part in new[] { SquadWindow.CarouselPartPath, SquadWindow.TabsPartPath, SquadDetailPanel.BondPartPath,
                                            SquadDetailPanel.FreePositionPath, PositionTabCell.PrefabPath, BondListCell.PrefabPath,
                                            GameUtil.LabelPrefabPath, BondChangePopup.PrefabPath,
                                            GreatSoldierWindow.CarouselPartPath, GreatSoldierWindow.TabsPartPath,
                                            LineupDetailPanel.BondPartPath })
                bench.RegisterPart(part);
            Heroes.Record(Knight, 3, 10, ConfigAttributes.DisplayScale, "2,3,1");
            Heroes.Record(Archer, 4, 12, ConfigAttributes.DisplayScale, "2,3,1");
            Bench.Texts(100011, 100012);
        }

        // The player's heroes on the positions (0: a free one), as both the
        // formation and the roster.
        public void Squad(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
            {
                if (id != 0 && Heroes.Heroes.GetHero(id) == null)
                    Heroes.Hero(id, Knight, 20, 2);
                list.Add(id);
            }
            Heroes.Lineup.ParseList(new Dictionary<string, object> { { FeatureManager517.LineupKey, list } });
            Heroes.Roster(ids);
        }

        // Another player's units on the positions: the formation holds the
        // non-zero ones, the roster every position.
        public List<EnemyItemData> ViewedLineup(params long[] ids)
        {
            List<BaseItemData> units = new List<BaseItemData>();
            List<EnemyItemData> made = new List<EnemyItemData>();
            List<long> formation = new List<long>();
            foreach (long id in ids)
            {
                if (id == 0)
                    continue;
                EnemyItemData unit = new EnemyItemData(id, 30, 1, 0, Archer, null);
                units.Add(unit);
                made.Add(unit);
                formation.Add(id);
            }
            Viewed.SetUnits(units);
            Viewed.SetLists(formation, new List<long>(ids));
            Viewed.SetEquipment(new Dictionary<long, EquipItemData>());
            Viewed.SetTreasures(new Dictionary<long, TreasureItemData>());
            return made;
        }

        public FriendshipFlag Bond(int id, string name, bool active)
        {
            FriendshipPrototype record = Bench.Record<FriendshipPrototype>(id);
            record.Name = name;
            record.Description = "About " + name;
            return new FriendshipFlag { bond = record, active = active };
        }

        public static List<string> Texts(IEnumerable<UITextWidget> labels)
        {
            return HeroWorld.Texts(labels);
        }

        public const float HalfScreenWidth = 360f;
        public const float HalfScreenHeight = 640f;
        private const float kEdgeTolerance = 0.5f;

        // Where each widget under the object draws, in the carousel part's
        // own units (the design screen's, around its centre), cut by the
        // clipping panel it is in; a widget cut away entirely draws nowhere
        // and is left out. A touch box counts as the size of the widget it is
        // on, since the undressed templates' widgets have no size of their own.
        public static Dictionary<UIWidget, Rect> DrawnRects(Transform part, GameObject under)
        {
            Dictionary<UIWidget, Rect> drawn = new Dictionary<UIWidget, Rect>();
            foreach (UIWidget widget in under.GetComponentsInChildren<UIWidget>())
            {
                if (!widget.enabled)
                    continue;
                Transform t = widget.transform;
                Rect rect = Bounds(part, UIMathUtil.WidgetWorldCorners(widget));
                BoxCollider box = widget.GetComponent<BoxCollider>();
                if (box != null)
                {
                    Vector3 c = box.center;
                    Vector3 h = box.size * 0.5f;
                    rect = Bounds(part, new[] { t.TransformPoint(c.x - h.x, c.y - h.y, 0f), t.TransformPoint(c.x + h.x, c.y + h.y, 0f) });
                }
                UIWidgetPanel panel = PanelOf(t);
                if (panel != null && panel.clipMode != UIClipMode.ClipNone)
                {
                    Transform p = panel.transform;
                    rect = Cut(rect, Bounds(part, new[] { p.TransformPoint(panel.clipMin.x, panel.clipMin.y, 0f),
                                                          p.TransformPoint(panel.clipMax.x, panel.clipMax.y, 0f) }));
                }
                if (rect.width > 0f && rect.height > 0f)
                    drawn[widget] = rect;
            }
            return drawn;
        }

        // The pages of a carousel's part: the info panel and the last page.
        // Every widget of the panel is seen whole on the design screen; the
        // last page's are seen whole on its own page and, elsewhere, wait
        // wholly past the screen's edge.
        public static void AssertPagesOnTheScreen(CarouselDetailPanel panel, bool lastPageShown)
        {
            Rect screen = Rect.MinMaxRect(-HalfScreenWidth, -HalfScreenHeight, HalfScreenWidth, HalfScreenHeight);
            Transform lastPage = panel.partParent.transform;
            Dictionary<UIWidget, Rect> drawn = DrawnRects(panel.transform, panel.infoPanel);
            foreach (KeyValuePair<UIWidget, Rect> entry in DrawnRects(panel.transform, lastPage.gameObject))
                drawn[entry.Key] = entry.Value;
            List<UIWidget> widgets = new List<UIWidget>(panel.infoPanel.GetComponentsInChildren<UIWidget>());
            foreach (UIWidget widget in lastPage.GetComponentsInChildren<UIWidget>())
            {
                if (!widgets.Contains(widget))
                    widgets.Add(widget);
            }
            List<string> wrong = new List<string>();
            int onLastPage = 0;
            foreach (UIWidget widget in widgets)
            {
                bool last = widget.transform.IsChildOf(lastPage);
                if (last)
                    onLastPage++;
                Rect rect;
                bool seen = drawn.TryGetValue(widget, out rect) && Cut(rect, screen).width > 0f && Cut(rect, screen).height > 0f;
                bool whole = seen && rect.xMin >= screen.xMin - kEdgeTolerance && rect.xMax <= screen.xMax + kEdgeTolerance &&
                             rect.yMin >= screen.yMin - kEdgeTolerance && rect.yMax <= screen.yMax + kEdgeTolerance;
                bool shown = !last || lastPageShown;
                if (shown ? !whole : seen)
                    wrong.Add(widget.name + (seen ? " seen at " + rect : " not seen"));
            }
            Assert.Greater(onLastPage, 0, "the last page has widgets");
            Assert.IsEmpty(wrong, lastPageShown ? "on the last page" : "on a unit page");
        }

        private static Rect Cut(Rect a, Rect b)
        {
            return Rect.MinMaxRect(Mathf.Max(a.xMin, b.xMin), Mathf.Max(a.yMin, b.yMin), Mathf.Min(a.xMax, b.xMax),
                                   Mathf.Min(a.yMax, b.yMax));
        }

        private static UIWidgetPanel PanelOf(Transform t)
        {
            for (; t != null; t = t.parent)
            {
                UIWidgetPanel panel = t.GetComponent<UIWidgetPanel>();
                if (panel != null)
                    return panel;
            }
            return null;
        }

        private static Rect Bounds(Transform space, Vector3[] world)
        {
            float xMin = float.MaxValue, yMin = float.MaxValue, xMax = float.MinValue, yMax = float.MinValue;
            foreach (Vector3 corner in world)
            {
                Vector3 p = space.InverseTransformPoint(corner);
                xMin = Mathf.Min(xMin, p.x);
                xMax = Mathf.Max(xMax, p.x);
                yMin = Mathf.Min(yMin, p.y);
                yMax = Mathf.Max(yMax, p.y);
            }
            return Rect.MinMaxRect(xMin, yMin, xMax, yMax);
        }
    }
}
