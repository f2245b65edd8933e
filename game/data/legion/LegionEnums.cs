// The legion operations the server knows. Their member names travel as the
// operation text, so they are the server's operation names.
public enum EnumLegionEditType
{
    ChangePassword = 0,
    EditDeclaration = 1,
    EditNotice = 2,
    Dissolve = 3,
}

public enum EnumLegionMemberActionType
{
    AcceptApplicant = 0,
    Promote = 1,
    RejectApplicant = 2,
    RejectAllApplicants = 3,
    Expel = 4,
    Appoint = 5,
    TransferLeader = 6,
}

public enum EnumLegionJoinActionType
{
    Apply = 0,
    Leave = 1,
    CancelApply = 2,
}

// The mode the legion-list window opens with.
public enum EnumLegionListMode
{
    Browse = 0,
    Join = 1,
}

// The tab the member window opens with; 0 refreshes without a window.
public enum EnumLegionMemberTab
{
    Refresh = 0,
    Members = 1,
    Applicants = 2,
}
