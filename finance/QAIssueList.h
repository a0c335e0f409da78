#pragma once

#include "core/undo/UndoTypedLists.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TEnterprise;
class TMob;
class TPlan;
class TQAIssueList;

// The kinds of figure a quality check flags.
enum TQAIssueType : std::uint8_t
{
    qaNoCover,
    qaNoPGR,
    qaJulyPGR,
    qaJunePGR,
    qaBuyFeed,
    qaHiSupp,
    qaNoShear,
    qaSeeSaw,
    qaEweLoss,
    qaEweGain,
    qaCowLoss,
    qaCowGain,
    qaHiGain,
    qaLwtDiff,
    qaSaleAct,
    qaSaleWt,
    qaSalePrice,
    qaBuyAct,
    qaBuyPrice,
    qaSheepTr,
    qaBeefTr,
    qaDeerTr,
    qaGrazeInc,
    qaWeanMob,
    qaNoScan,
    qaNoTail,
    qaNoWean,
    qaModelScan,
    qaModelTail,
    qaModelWean,
    // Raised when the income per kg DM is below the low limit.
    qaHiEnt,
    // Raised when it is above the high limit.
    qaLoEnt,
    qaNoEnt,
    qaNoContract,
    qaCropArea,
    qaNoTransferDestFarm,
    qaNoTransferDestEnt,
    qaNoTransferDestMob,
    qaNoTransferSrcFarm,
    qaNoTransferSrcEnt,
    qaNoTransferSrcMob
};

inline constexpr int QAIssueTypeCount = 41;

// One figure a modeller should look at: its kind and the name of the plan,
// block, feed, enterprise or mob it concerns.
class TQAIssue
{
public:
    explicit TQAIssue(TQAIssueList* AParent) : FParent(AParent) {}

    TQAIssueList* Parent() const { return FParent; }
    QString ObjectName() const { return FObjectName; }
    void SetObjectName(const QString& Value) { FObjectName = Value; }
    TQAIssueType IssueType() const { return FIssueType; }
    void SetIssueType(TQAIssueType Value) { FIssueType = Value; }

    // The kind as a decimal number followed by the name: "6Ewes".
    QString AsString() const;
    // The kind's text; "?" for a value outside the kinds.
    QString Caption() const;
    // The user chose to ignore the issue: its text is among the plan's kept
    // texts. Ignoring adds the text unless it is there; not ignoring removes
    // it. Both undoably.
    bool Ignore() const;
    void SetIgnore(bool Value);

    // The text of a kind; "?" for a value outside the kinds.
    static QString CaptionOf(int IssueType);

private:
    TQAIssueList* FParent;
    QString FObjectName;
    TQAIssueType FIssueType = qaNoCover;
};

// A plan's model quality issues: plausibility checks over its pastures,
// supplements, mobs, matings, events and money, rebuilt by FillIssues. The
// user can ignore single issues; their texts are stored with the plan, so
// that an ignored issue stays ignored when the checks run again.
class TQAIssueList : public TUndoObject
{
public:
    explicit TQAIssueList(TUndoObject* AParent = nullptr);
    ~TQAIssueList() override;

    TUndoStringList& Exceptions() { return FExceptions; }
    const TUndoStringList& Exceptions() const { return FExceptions; }
    // The checks run on the Actual of a farm in plan-versus-actual mode; set
    // by FillIssues.
    bool IsRVX() const { return FIsRVX; }

    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TQAIssue* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // The same over the issues not ignored.
    int ValidCount() const;
    // nullptr outside 0 to ValidCount - 1.
    TQAIssue* ValidItems(int Index) const;
    // A new empty issue, last.
    TQAIssue* Add();
    TQAIssue* Add(TQAIssueType IssueType, const QString& ObjectName);
    // Frees the issues; the ignored texts stay.
    void Clear() { FList.clear(); }

    // Clears the issues and runs every check in order over the plan that
    // owns the list; then, for a run of at most 12 months, forgets the
    // ignored texts of issues that no longer occur.
    void FillIssues();

    // The ignored issues' texts: a count and the strings.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TPlan& Plan() const;
    // A month after the calendar's current month is not checked in
    // plan-versus-actual mode.
    bool Skipped(int Code) const;
    void CheckPasture();
    void CheckCrops();
    void CheckFeeds();
    void CheckShearing();
    void CheckGains(TMob& Mob);
    void CheckWeighings(TMob& Mob);
    void CheckSales(TMob& Mob);
    void CheckPurchases(TMob& Mob);
    void CheckTransfers();
    void CheckGrazing(TMob& Mob);
    void CheckMatings(TMob& Mob);
    void CheckEnterprise(TEnterprise& Enterprise);
    void PruneExceptions();

    std::vector<std::unique_ptr<TQAIssue>> FList;
    TUndoStringList FExceptions;
    bool FIsRVX = false;
    // The display months' codes and the current month's, while checking.
    std::vector<int> FMonths;
    int FCurrentCode = 0;
};
