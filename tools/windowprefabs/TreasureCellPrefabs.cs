using NexilEngine;

// The rows of the treasure and pack windows: the ticked treasure row, the
// selection row, the bond row of the detail, the pack's treasure row and
// the sale's ticked item row.
public static class TreasureCellPrefabs
{
    public const float RowWidth = 600f;
    public const float RowHeight = 98f;
    public const int AttributeRows = 3;

    private static void Box(PrefabBuilder build, GameObject row)
    {
        BoxCollider box = row.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, 90f, 1f);
        // A row is read on its plate; its own buttons keep their faces.
        build.RowPlate(row);
    }

    private static void Attributes(PrefabBuilder build, GameObject root, out UITextWidget[] names,
                                   out UITextWidget[] values)
    {
        names = new UITextWidget[AttributeRows];
        values = new UITextWidget[AttributeRows];
        for (int i = 0; i < AttributeRows; i++)
        {
            names[i] = build.Label(root, "AttributeName" + i, 20f, 20f - 20f * i);
            values[i] = build.Label(root, "AttributeValue" + i, 100f, 20f - 20f * i);
        }
    }

    // The row's touch box, which flips the tick box at its right end.
    private static void Tick(PrefabBuilder build, TickCell cell, GameObject root)
    {
        cell.checkButton = build.Button(root, "Row", 0f, 0f, RowWidth, 90f);
        UIToggleBox tick = build.Toggle(root, "Tick", 250f, 0f, false);
        tick.checkMark = build.Sprite(tick.gameObject, "Mark", 0f, 0f, ItemPrefabs.TickSprite);
        cell.checkBox = tick;
    }

    // The framed icon with its corner sprite and the level under it; beside
    // it, three lines from its left: the name; the grade and the number after
    // their captions; the refine level after its caption (bare, they read
    // "3 1" and "0").
    private static void Head(PrefabBuilder build, GameObject root, out UISpriteWidget frame, out UISpriteWidget icon,
                             out UITextWidget level, out UITextWidget name, out UITextWidget grade,
                             out UITextWidget number, out UITextWidget stars)
    {
        frame = build.Sprite(root, "Frame", -250f, 0f);
        icon = build.Sprite(frame.gameObject, "Icon", 0f, 0f);
        level = build.Label(root, "Level", -250f, -28f);
        name = build.LeftLabel(root, "Name", HeadX, HeadTopY);
        TextLabels.RightCaption(build, root, "GradeCaption", HeadGradeX - CaptionGap, HeadMiddleY,
                                global::PetSkillPanel.GradeCaptionText);
        grade = build.LeftLabel(root, "Grade", HeadGradeX, HeadMiddleY);
        build.RightLabel(root, "NumberCaption", HeadNumberX - CaptionGap, HeadMiddleY, "No.");
        number = build.LeftLabel(root, "Number", HeadNumberX, HeadMiddleY);
        build.RightLabel(root, "RefineCaption", HeadRefineX - CaptionGap, HeadBottomY, "Refine");
        stars = build.LeftLabel(root, "RefineStars", HeadRefineX, HeadBottomY);
    }

    private const float HeadX = EquipmentCellPrefabs.SelectTextX;
    private const float HeadGradeX = -117f;
    private const float HeadNumberX = -40f;
    private const float HeadRefineX = -95f;
    private const float CaptionGap = EquipmentCellPrefabs.SelectCaptionGap;
    private const float HeadTopY = 30f;
    private const float HeadMiddleY = -2f;
    private const float HeadBottomY = -34f;

    // Who wears the treasure, on the bottom line after the refine level, a
    // size smaller so that a hero's name ends before the row's buttons.
    private static UITextWidget Wearer(PrefabBuilder build, GameObject root)
    {
        UITextWidget wearer = build.LeftLabel(root, "Wearer", WearerX, HeadBottomY);
        wearer.transform.localScale = new Vector3(WearerTextSize, WearerTextSize, 1f);
        return wearer;
    }

    private const float WearerX = -60f;
    public const float WearerTextSize = 20f;

    public static GameObject TreasureListCell(PrefabBuilder build)
    {
        TreasureListCell cell = build.Cell<TreasureListCell>("TreasureListCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        Head(build, root, out cell.frameSprite, out cell.iconSprite, out cell.levelLabel, out cell.nameLabel,
             out cell.gradeLabel, out cell.numberLabel, out cell.refineStarsLabel);
        cell.thirdSprite = build.Sprite(cell.frameSprite.gameObject, "Corner", 30f, 30f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        Attributes(build, root, out cell.attributeNames, out cell.attributeValues);
        cell.valueLabel = build.Label(root, "Value", 160f, 0f);
        cell.materialValueMarker = HeroPrefabs.Hidden(build.Sprite(root, "MaterialValue", 130f, 0f).gameObject).transform;
        cell.saleValueMarker = HeroPrefabs.Hidden(build.Sprite(root, "Coins", 130f, 0f).gameObject).transform;
        Tick(build, cell, root);
        return root;
    }

    public static GameObject TreasureSelectCell(PrefabBuilder build)
    {
        TreasureSelectCellUI cell = build.Cell<TreasureSelectCellUI>("TreasureSelectCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        Head(build, root, out cell.frameSprite, out cell.iconSprite, out cell.levelLabel, out cell.nameLabel,
             out cell.gradeLabel, out cell.valueLabel, out cell.refineStarsLabel);
        cell.iconButton = build.Button(root, "IconButton", -250f, 0f, 90f, 90f);
        cell.wearerLabel = Wearer(build, root);
        Attributes(build, root, out cell.attributeNames, out cell.attributeValues);
        cell.equipButton = build.Button(root, "Equip", 240f, 0f, 100f, 60f);
        return root;
    }

    public static GameObject TreasureBondItem(PrefabBuilder build)
    {
        TreasureBondItem item = build.Root<TreasureBondItem>("TreasureBondItem");
        GameObject root = item.gameObject;
        item.heroFrame = build.Sprite(root, "HeroFrame", -250f, 0f);
        item.heroIcon = build.Sprite(item.heroFrame.gameObject, "HeroIcon", 0f, 0f);
        item.heroNameLabel = build.Label(root, "HeroName", -180f, 25f);
        item.bondNameLabel = build.Label(root, "BondName", -180f, 0f);
        item.bondDescriptionLabel = build.Label(root, "BondDescription", -180f, -25f);
        return root;
    }

    public static GameObject BagTreasureCell(PrefabBuilder build)
    {
        BagTreasureCellUI cell = build.Cell<BagTreasureCellUI>("BagTreasureCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        Head(build, root, out cell.frameSprite, out cell.iconSprite, out cell.levelLabel, out cell.nameLabel,
             out cell.gradeLabel, out cell.numberLabel, out cell.refineStarsLabel);
        cell.thirdSprite = build.Sprite(cell.frameSprite.gameObject, "Corner", 30f, 30f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        cell.wearerLabel = Wearer(build, root);
        cell.newFlag = HeroPrefabs.Hidden(build.Sprite(root, "New", -280f, 30f).gameObject).transform;
        Attributes(build, root, out cell.attributeNames, out cell.attributeValues);
        cell.strengthenButton = build.Button(root, "Strengthen", 160f, 0f, 80f, 60f);
        cell.refineButton = build.Button(root, "Refine", 250f, 0f, 80f, 60f);
        return root;
    }

    public static GameObject PropsSaleCell(PrefabBuilder build)
    {
        PropsSaleCell cell = build.Cell<PropsSaleCell>("PropsSaleCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.secondSprite = build.Sprite(cell.frameSprite.gameObject, "Corner", 30f, 30f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        cell.nameLabel = build.Label(root, "Name", -180f, 25f);
        cell.countLabel = build.Label(root, "Count", 0f, 25f);
        cell.descriptionLabel = build.Label(root, "Description", -180f, -15f);
        cell.saleValueLabel = build.Label(root, "SaleValue", 160f, 0f);
        Tick(build, cell, root);
        return root;
    }
}
