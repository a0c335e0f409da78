#pragma once

#include "events/MobEvent.h"
#include "events/StockAge.h"
#include "events/dispose/DisposeAge.h"
#include "events/dispose/SaleRule.h"

class TMating;

// The base of the events that take animals out of a mob: sales, transfers
// out, losses and deaths. The event states a rule rather than the animals:
// which animals are candidates (Source), how many leave (Sell, with an
// optional Keep) and from which end of the live-weight distribution they are
// taken (RuleType). The mob run applies it and writes back what left.
class TDisposeEvent : public TMobEvent
{
public:
    // Sells a number, keeps none, takes from all animals: at random in a
    // mixed-age mob, from the top weights in any other.
    explicit TDisposeEvent(TUndoObject* AParent = nullptr);

    bool Any() const override { return FSell.Any(); }

    TDisposeAge& Adult() { return FAdult; }
    const TDisposeAge& Adult() const { return FAdult; }
    TDisposeAge& Offspring() { return FOffspring; }
    const TDisposeAge& Offspring() const { return FOffspring; }
    TDisposeAge& Sold(TStockAge Age) { return Age == saMain ? FAdult : FOffspring; }
    const TDisposeAge& Sold(TStockAge Age) const { return Age == saMain ? FAdult : FOffspring; }
    TSaleRule& Sell() { return FSell; }
    const TSaleRule& Sell() const { return FSell; }
    TSaleRule& Keep() { return FKeep; }
    const TSaleRule& Keep() const { return FKeep; }

    TSaleRuleType RuleType() const { return static_cast<TSaleRuleType>(FRuleType.Value()); }
    // The rule a new event of the mob starts with: at random from a
    // mixed-age mob, else the heaviest first.
    static TSaleRuleType DefaultRuleType(const TMob* Mob);
    // A weight rule type needs a sell verb that counts; at random there is
    // no weight to cut off either.
    void SetRuleType(TSaleRuleType Value);
    TSaleSource Source() const { return static_cast<TSaleSource>(FSource.Value()); }
    // The calving rule types take pregnant dams only: another source takes
    // at random.
    void SetSource(TSaleSource Value);
    // The place of the source in the views' list, -1 for dpsAdult; an index
    // outside 1 to 7 sets dpsAll.
    int SourceIndex() const;
    void SetSourceIndex(int Value);
    // Dry and empty dams go first. Read on a mixed-age beef mob in a
    // long-term run, the flag is cleared.
    bool SellDry1();
    void SetSellDry1(bool Value) { FSellDry.SetValue(Value); }

    // The source is the offspring at foot.
    bool IsOffspring() const;
    bool IsEmptyDry();
    // A sale to the works: its animals are priced by carcass weight.
    virtual bool IsWorksSale() const { return false; }

    // The sell rule's text when it takes animals, else "None".
    QString RuleAsString() const;
    // The price per head of the animals taken; 0 for a kind without one.
    virtual float BasePricePerHead() { return 0; }
    float PriceTotal() { return FAdult.PriceTotal() + FOffspring.PriceTotal(); }

    // Set by the mob run.
    bool IsLactating() const { return FIsLactating; }
    void SetIsLactating(bool Value) { FIsLactating = Value; }
    std::int32_t Kept() const { return FKept; }
    void SetKept(std::int32_t Value) { FKept = Value; }
    std::int32_t KeepTop() const { return FKeepTop; }
    void SetKeepTop(std::int32_t Value) { FKeepTop = Value; }
    float SoldPregPct() const { return FSoldPregPct.Value(); }
    void SetSoldPregPct(float Value) { FSoldPregPct.SetValue(Value); }
    float SoldLactPct() const { return FSoldLactPct.Value(); }
    void SetSoldLactPct(float Value) { FSoldLactPct.SetValue(Value); }
    float SoldFemPct() const { return FSoldFemPct.Value(); }
    void SetSoldFemPct(float Value) { FSoldFemPct.SetValue(Value); }
    bool ShowSellDry() const { return FShowSellDry; }
    void SetShowSellDry(bool Value) { FShowSellDry = Value; }
    // The mating whose losses to tailing a system death carries.
    TMating* Mating() const { return FMating; }
    void SetMating(TMating* Value) { FMating = Value; }

    // Sets the source without the setter's change of a calving rule type,
    // as converting an older file does.
    void StoreSource(TSaleSource Value) { FSource.SetValue(Value); }

    // The model's figures of both groups cleared before a run.
    void ClearSold();
    // A past event keeps what it did: a sell or keep rule that depends on
    // the mob becomes the number that left or stayed.
    void Simplify();

    // The sell-dry flag travels in the record's comment, as a leading "~",
    // which writing puts there and reading takes off; the event's own
    // comment stays as the user wrote it. Without the flag a comment's
    // leading "~"s cannot be written, since reading would take them for it:
    // CommentAsKept says so, for the views to tell the user as they type.
    // The 6.3.71 layout holds the adults' actual weight and model number,
    // the sell rule and the flag, and writes selling all but a kept number
    // as the older "down to" rule. Reading converts every older layout; a
    // byte outside its table is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

    // Without the sell-dry flag, Text less its leading "~"s.
    QString CommentAsKept(const QString& Text) override;

protected:
    QString StoredComment() const override;
    // The record after the event's base record, from files after 6127.
    void ReadDisposal(TStream& Stream);
    void ReadRuleType(TStream& Stream);
    void ReadSource(TStream& Stream);
    // "Down to n" of older files: sell all but keep n, the weight ends
    // exchanged.
    void ConvertDownTo();
    // Sets the fields without the setters' side effects.
    void StoreRuleType(TSaleRuleType Value) { FRuleType.SetValue(Value); }
    bool SellDryFlag() const { return FSellDry.Value(); }

private:
    // The mob is mixed-age beef in a long-term run.
    bool SellDryVoid();

    TDisposeAge FAdult;
    TDisposeAge FOffspring;
    bool FIsLactating = false;
    TUndoByte FRuleType;
    TSaleRule FSell;
    TSaleRule FKeep;
    std::int32_t FKept = 0;
    std::int32_t FKeepTop = 0;
    TUndoBoolean FSellDry;
    bool FShowSellDry = false;
    TUndoByte FSource;
    TUndoSingle FSoldPregPct;
    TUndoSingle FSoldLactPct;
    TUndoSingle FSoldFemPct;
    TMating* FMating = nullptr;
};

// Tells the user that a farm file keeps the comment typed as Kept (see
// TMobEvent::CommentAsKept).
QString CommentNotKeptMessage(const QString& Typed, const QString& Kept);
