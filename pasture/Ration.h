#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoObjectPointer.h"
#include "pasture/Feed.h"

#include <cstdint>

class TMob;
struct TMobMonthFigures;

// How a ration line's amount is read; stored as one byte.
enum TRationRule : std::uint8_t
{
    rrDailyTotal,     // feed units a day for the whole mob
    rrDailyPerHead,   // feed units a head a day
    rrPercentOfDemand // per cent of the mob's daily intake
};

inline constexpr int RationRuleCount = 3;

// One line of a mob's ration of older files: a feed and an amount read by
// its rule. Amounts are in the feed's units; DM amounts in kg of standard DM.
// No line gives a head more than the mob's whole daily intake.
class TRationItem : public TFarmObject
{
public:
    explicit TRationItem(TUndoObject* AParent = nullptr);

    // A negative amount is not stored.
    float Value() const { return FAmount.Value(); }
    void SetValue(float Value);
    TFeed* Feed() const { return static_cast<TFeed*>(FFeed.Value()); }
    // Another feed starts the line at 0.
    void SetFeed(TFeed* Value);
    TRationRule Rule() const { return static_cast<TRationRule>(FRule.Value()); }
    void SetRule(TRationRule Value) { FRule.SetValue(Value); }
    // Points the line at the feed its record names. An index that names no
    // feed of the farm is refused as damaged; -1 names none.
    void ResolveFeed();

    // Units a head a day, at most the units that meet the mob's intake.
    float AmountPerHead();
    // Writing turns the line to the daily-total rule.
    void SetAmountPerHead(float Value);
    float AmountTotal();
    void SetAmountTotal(float Value);
    float AmountDMPerHead();
    void SetAmountDMPerHead(float Value);
    float AmountDMTotal();
    void SetAmountDMTotal(float Value);
    // Of the mob's daily intake; 0 when it eats nothing. A written share is
    // held to 0 to 100 first.
    float AmountPercent();
    void SetAmountPercent(float Value);
    // $ a head a day.
    float Cost();
    // Standard DM a head a day. Writing it reads the value per head when
    // the feed's unit holds standard DM; the line ends on the daily-total
    // rule either way.
    float AsStdDM();
    void SetAsStdDM(float Value);
    // A line of another rule becomes the daily total it stands for.
    void ConvertToAmountRule();

    // Feed index, the rule (from 5556 on; older lines are per head) and the
    // amount. The feed is resolved at once.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The figures of the mob's run in the ration's month.
    TMobMonthFigures Figures();

    TUndoSingle FAmount;
    TUndoObjectPointer FFeed;
    TUndoByte FRule;
};

// The ration of one mob for one half of a calendar month: the lines of the
// feeds it is given. A mob of an older file has 24 of them; the current file
// keeps its feeding in the plan's supplements.
class TRation : public TTypedList<TRationItem, TFarmList>
{
public:
    explicit TRation(TUndoObject* AParent = nullptr);

    // 1 to 24: odd the 1st to the 15th of calendar month (CalHm + 1) div 2,
    // even the 16th to its end.
    std::int32_t CalHm() const { return FCalHm; }
    void SetCalHm(std::int32_t Value) { FCalHm = Value; }
    // The index in the farm's feeds of the feed a new line of ScaleRations
    // is given.
    std::int32_t DefaultFeed() const { return FDefaultFeed; }
    void SetDefaultFeed(std::int32_t Value) { FDefaultFeed = Value; }

    TMob* Mob() const;
    // The run month of the ration's calendar month, counted from the run's
    // first month; 0 outside a farm.
    int MonthCode();
    // The figures of the mob's run in that month.
    TMobMonthFigures Figures();

    // Notified.
    TRationItem* AddItem() override;
    TRationItem* RationItem(int Index) const { return Items(Index); }
    TRationItem* FindByFeed(const TFeed* Feed) const;
    TRationItem* FindOrCreateByFeed(TFeed* Feed);

    // The line of the feed's amounts; 0 without a line. Writing makes the
    // line when missing.
    float AmountPerHead(const TFeed* Feed);
    void SetAmountPerHead(TFeed* Feed, float Value);
    float AmountTotal(const TFeed* Feed);
    void SetAmountTotal(TFeed* Feed, float Value);
    float AmountPercent(const TFeed* Feed);
    void SetAmountPercent(TFeed* Feed, float Value);
    float AmountDMPerHead(const TFeed* Feed);
    void SetAmountDMPerHead(TFeed* Feed, float Value);
    float AmountDMTotal(const TFeed* Feed);
    void SetAmountDMTotal(TFeed* Feed, float Value);
    bool FeedInUse(const TFeed* Feed) const { return FindByFeed(Feed) != nullptr; }

    float Cost();
    // Standard DM a head a day; writing scales the ration to it.
    float AsStdDM();
    void SetAsStdDM(float Value) { ScaleRations(Value); }
    // Of the lines of the farm's feed at Index; writing sets the first such
    // line, made when missing.
    float AsStdDMFeed(int Index);
    void SetAsStdDMFeed(int Index, float Value);
    // AsStdDM with one decimal; empty for none. Writing takes the text as a
    // number in the user's locale (empty as 0) and scales the ration to it;
    // a text that is no number raises EConvertError quoting it, and nothing
    // changes.
    QString AsString();
    void SetAsString(const QString& Text);

    // Deletes, undoably, every line of amount 0.
    void RemoveEmpties();
    // Sets the ration to a total of standard DM a head a day, keeping the
    // proportions of its feeds; 0 empties it. An empty ration gets one line
    // of the default feed, unless that feed's definition is incomplete,
    // which the user is told.
    void ScaleRations(float NewStdDM);
    // Later lines of a feed add their amounts to its first line.
    void MergeMultipleEntries();
    void ConvertToAmountRule();
    void ResolveFeeds();

protected:
    qint64 MinItemBytes() const override;

private:
    TFeed* FeedAt(int Index) const;

    std::int32_t FCalHm = 0;
    std::int32_t FDefaultFeed = 0;
};
