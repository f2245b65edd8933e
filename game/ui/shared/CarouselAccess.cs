using NexilEngine;

// One carousel's state, whichever holder keeps it: the behaviours that the
// squad (FormationCarouselState) and the lineup view (LineupCarouselState)
// share read and change their own holder through this.
public abstract class CarouselAccess
{
    public static readonly CarouselAccess Formation = new FormationAccess();
    public static readonly CarouselAccess Lineup = new LineupAccess();

    public abstract int SelectedIndex { get; set; }
    public abstract int Count { get; }
    public abstract int Spacing { get; }
    public abstract float TweenTime { get; }
    public abstract Vector3 AsidePosition { get; }
    public abstract bool ShowAsideAtOnce { get; set; }
    public abstract GameObject ModelRow { get; set; }
    public abstract GameObject InfoPanel { get; set; }

    // The drag factor of the game's UI (1 without the game's main behaviour).
    public static float DragScale()
    {
        IGameHost main = GameHost.Current;
        return !ReferenceEquals(main, null) ? main.UiScale : 1f;
    }

    private sealed class FormationAccess : CarouselAccess
    {
        public override int SelectedIndex
        {
            get { return FormationCarouselState.selectedIndex; }
            set { FormationCarouselState.selectedIndex = value; }
        }

        public override int Count { get { return FormationCarouselState.count; } }
        public override int Spacing { get { return FormationCarouselState.spacing; } }
        public override float TweenTime { get { return FormationCarouselState.tweenTime; } }
        public override Vector3 AsidePosition { get { return FormationCarouselState.asidePosition; } }

        public override bool ShowAsideAtOnce
        {
            get { return FormationCarouselState.showAsideAtOnce; }
            set { FormationCarouselState.showAsideAtOnce = value; }
        }

        public override GameObject ModelRow
        {
            get { return FormationCarouselState.modelRow; }
            set { FormationCarouselState.modelRow = value; }
        }

        public override GameObject InfoPanel
        {
            get { return FormationCarouselState.infoPanel; }
            set { FormationCarouselState.infoPanel = value; }
        }
    }

    private sealed class LineupAccess : CarouselAccess
    {
        public override int SelectedIndex
        {
            get { return LineupCarouselState.selectedIndex; }
            set { LineupCarouselState.selectedIndex = value; }
        }

        public override int Count { get { return LineupCarouselState.count; } }
        public override int Spacing { get { return LineupCarouselState.spacing; } }
        public override float TweenTime { get { return LineupCarouselState.tweenTime; } }
        public override Vector3 AsidePosition { get { return LineupCarouselState.asidePosition; } }

        public override bool ShowAsideAtOnce
        {
            get { return LineupCarouselState.showAsideAtOnce; }
            set { LineupCarouselState.showAsideAtOnce = value; }
        }

        public override GameObject ModelRow
        {
            get { return LineupCarouselState.modelRow; }
            set { LineupCarouselState.modelRow = value; }
        }

        public override GameObject InfoPanel
        {
            get { return LineupCarouselState.infoPanel; }
            set { LineupCarouselState.infoPanel = value; }
        }
    }
}
