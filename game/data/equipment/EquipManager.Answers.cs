using System.Collections;
using System.Collections.Generic;

// The equipment's two batch requests and the operations the equipment
// windows call with their answers' data. Each operation reads every part of
// the answer before it changes anything, so a broken answer changes nothing.
public partial class EquipManager
{
    public const int NothingSelectedText = 1000759;

    public void RequestEquipBatch()
    {
        SendBatch(EquipAnswerKeys.EquipBatchRequest, EquipAnswerKeys.EquipList, selectedEquipIds, selectedEquipIds.Count);
    }

    public void RequestShardBatch()
    {
        SendBatch(EquipAnswerKeys.ShardBatchRequest, EquipAnswerKeys.ShardList, selectedShardIds, selectedShardIds.Count);
    }

    // The list goes as it is and is not emptied.
    private void SendBatch(string name, string key, object list, int count)
    {
        if (count == 0)
        {
            UIManager.Instance.ShowTip(TextManager.Instance.GetText(NothingSelectedText));
            return;
        }
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(key, list);
        request.SendWithRetry(true, true, null);
    }

    public void ApplyEquipResult(Dictionary<string, object> data)
    {
        HeroItemData hero = HeroItemData.Parse(Entry(data, EquipAnswerKeys.Hero));
        HeroItemData other = data.ContainsKey(EquipAnswerKeys.OtherHero) ? HeroItemData.Parse(Entry(data, EquipAnswerKeys.OtherHero)) : null;
        EquipItemData piece = EquipItemData.Parse(Entry(data, EquipAnswerKeys.Piece));
        EquipItemData otherPiece = data.ContainsKey(EquipAnswerKeys.OtherPiece) ? EquipItemData.Parse(Entry(data, EquipAnswerKeys.OtherPiece)) : null;
        StoreHero(hero);
        StoreHero(other);
        StorePiece(piece);
        StorePiece(otherPiece);
    }

    public void ApplyHeroEquipUpdate(Dictionary<string, object> data)
    {
        HeroItemData hero = HeroItemData.Parse(Entry(data, EquipAnswerKeys.Hero));
        EquipItemData piece = EquipItemData.Parse(Entry(data, EquipAnswerKeys.Piece));
        StoreHero(hero);
        StorePiece(piece);
    }

    public List<int> ApplyEquipChange(Dictionary<string, object> data)
    {
        EquipItemData piece = EquipItemData.Parse(Entry(data, EquipAnswerKeys.Piece));
        List<int> values = new List<int>();
        object list;
        if (data.TryGetValue(EquipAnswerKeys.ValueList, out list))
        {
            foreach (object value in (IEnumerable)list)
                values.Add(PlayerDataKeys.ParseInt(System.Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture)));
        }
        StorePiece(piece);
        return values;
    }

    // Whether the hero's worn items changed: another number of slots, or a
    // slot gone or holding another item.
    public bool ApplyAutoEquipResult(Dictionary<string, object> data, long heroId)
    {
        HeroManager heroes = Heroes();
        HeroItemData before = heroes != null ? heroes.GetHero(heroId) : null;
        Dictionary<int, long> old = before != null && before.idTable != null
            ? new Dictionary<int, long>(before.idTable) : new Dictionary<int, long>();
        HeroItemData hero = HeroItemData.Parse(Entry(data, EquipAnswerKeys.Hero));
        List<EquipItemData> pieces = ReadList(data, EquipAnswerKeys.PieceList, e => EquipItemData.Parse((Dictionary<string, object>)e));
        List<TreasureItemData> treasures = ReadList(data, EquipAnswerKeys.TreasureList, e => TreasureItemData.FromData((Dictionary<string, object>)e));
        StoreHero(hero);
        foreach (EquipItemData piece in pieces)
            StorePiece(piece);
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        if (bag != null)
        {
            foreach (TreasureItemData treasure in treasures)
                bag.AddTreasure(treasure.id, treasure);
        }
        Dictionary<int, long> now = hero.idTable ?? new Dictionary<int, long>();
        if (old.Count != now.Count)
            return true;
        foreach (KeyValuePair<int, long> slot in old)
        {
            long item;
            if (!now.TryGetValue(slot.Key, out item) || item != slot.Value)
                return true;
        }
        return false;
    }

    // Elements of the piece list that are no dictionary are skipped.
    public void ApplyBatchResult(Dictionary<string, object> data)
    {
        List<EquipResultItemData> results = ReadList(data, EquipAnswerKeys.ResultList, e => EquipResultItemData.Parse((Dictionary<string, object>)e));
        List<EquipItemData> pieces = new List<EquipItemData>();
        object list;
        if (data.TryGetValue(EquipAnswerKeys.PieceList, out list))
        {
            foreach (object element in (IEnumerable)list)
            {
                Dictionary<string, object> entry = element as Dictionary<string, object>;
                if (entry != null)
                    pieces.Add(EquipItemData.Parse(entry));
            }
        }
        lastResults.Clear();
        lastResults.AddRange(results);
        foreach (EquipItemData piece in pieces)
            StorePiece(piece);
    }

    public void ApplyShardUpdate(Dictionary<string, object> data)
    {
        EquipShardItemData shard = EquipShardItemData.Parse(Entry(data, EquipAnswerKeys.Shard));
        UpdateShard(shard.configId, shard);
    }

    public void ApplyEquipUpdate(Dictionary<string, object> data)
    {
        StorePiece(EquipItemData.Parse(Entry(data, EquipAnswerKeys.Piece)));
    }

    private static Dictionary<string, object> Entry(Dictionary<string, object> data, string key)
    {
        return (Dictionary<string, object>)data[key];
    }

    private static List<T> ReadList<T>(Dictionary<string, object> data, string key, System.Converter<object, T> read)
    {
        List<T> items = new List<T>();
        object list;
        if (data.TryGetValue(key, out list))
        {
            foreach (object element in (IEnumerable)list)
                items.Add(read(element));
        }
        return items;
    }

    private HeroManager Heroes()
    {
        return heroManager ?? ManagerRegistry.Instance.GetManager<HeroManager>();
    }

    private void StoreHero(HeroItemData hero)
    {
        HeroManager heroes = Heroes();
        if (hero != null && heroes != null)
            heroes.UpdateHeroField(hero.id, hero);
    }

    private void StorePiece(EquipItemData piece)
    {
        if (piece != null)
            AddEquip(piece.id, piece);
    }
}
