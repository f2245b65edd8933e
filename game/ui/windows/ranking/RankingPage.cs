// The pages of the ranking window; the feature managers box one as the
// window's data.
public enum RankingPage
{
    Page1 = 1,
    Page2 = 2,
    Page3 = 3,
    Page4 = 4,
    Page5 = 5,
}
