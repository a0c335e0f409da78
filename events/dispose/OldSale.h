#pragma once

#include "core/undo/UndoValues.h"

#include <array>
#include <cstdint>
#include <utility>

// The fixed sales of files before 5560: for each half-month of the year, a
// rule from the top weights, one from the bottom weights and one at random,
// each with its destination. They are read to become sale events.

enum TOldSaleVerb : std::uint8_t
{
    osvNone,
    osvNumber,
    osvPercent,
    osvCutOff,
    osvAll
};

inline constexpr int OldSaleVerbCount = 5;

enum TOldSaleDest : std::uint8_t
{
    osdStore,
    osdWorks,
    osdTransfer
};

inline constexpr int OldSaleDestCount = 3;

enum TOldSaleRuleType : std::uint8_t
{
    ortAbove,
    ortBelow,
    ortRandom
};

// One rule of a fixed sale: a number, a percentage or a live-weight
// cut-off, taken from the end its owner fixes.
class TOldSaleRule : public TUndoObject
{
public:
    TOldSaleRule(TUndoObject* AParent, TOldSaleRuleType RuleType);

    float Amount() const { return FAmount.Value(); }
    void SetAmount(float Value) { FAmount.SetValue(Value); }
    TOldSaleRuleType RuleType() const { return FRuleType; }
    TOldSaleVerb Verb() const { return static_cast<TOldSaleVerb>(FVerb.Value()); }
    void SetVerb(TOldSaleVerb Value) { FVerb.SetValue(Value); }

    // A verb that takes animals, with an amount unless a cut-off.
    bool Any() const;
    void Clear();
    // No amount means no verb (but for a cut-off at 0), and no verb no
    // amount.
    void Tidy();
    // "20", "-5%", "^10%", ">300 kg"; empty for none and all.
    QString AsString() const;
    // "top 20", "bottom 5%", "random 10%", "above 300 kg".
    QString AsDisplayString() const;
    // Reads a short text form back: "12%", ">300kg", "-5". A text whose
    // number is not a number raises EConvertError quoting it, and nothing
    // changes.
    void Parse(const QString& Text);
    // The verb and amount of a short text form; EConvertError as above.
    static std::pair<TOldSaleVerb, float> ParseText(const QString& Text);

    // The verb (refused as damaged outside its table), then the amount.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // The text with its prefixes chosen from the two sets.
    QString Text(bool Display) const;

    TUndoSingle FAmount;
    TOldSaleRuleType FRuleType;
    TUndoByte FVerb;
};

// The fixed sale of one half-month, with the numbers, weights and carcass
// grades that a run of the older program put beside it (never stored).
class TOldSale : public TUndoObject
{
public:
    static constexpr int GradeCount = 10;

    explicit TOldSale(TUndoObject* AParent = nullptr);

    TOldSaleDest AboveDest() const { return static_cast<TOldSaleDest>(FAboveDest.Value()); }
    void SetAboveDest(TOldSaleDest Value) { FAboveDest.SetValue(Value); }
    TOldSaleRule& AboveRule() { return FAboveRule; }
    TOldSaleRule& AboveXcpt() { return FAboveXcpt; }
    TOldSaleDest BelowDest() const { return static_cast<TOldSaleDest>(FBelowDest.Value()); }
    void SetBelowDest(TOldSaleDest Value) { FBelowDest.SetValue(Value); }
    TOldSaleRule& BelowRule() { return FBelowRule; }
    TOldSaleRule& BelowXcpt() { return FBelowXcpt; }
    TOldSaleDest RandomDest() const { return static_cast<TOldSaleDest>(FRandomDest.Value()); }
    void SetRandomDest(TOldSaleDest Value) { FRandomDest.SetValue(Value); }
    TOldSaleRule& RandomRule() { return FRandomRule; }

    std::int32_t AboveNum() const { return FAboveNum; }
    void SetAboveNum(std::int32_t Value) { FAboveNum = Value; }
    std::int32_t BelowNum() const { return FBelowNum; }
    void SetBelowNum(std::int32_t Value) { FBelowNum = Value; }
    std::int32_t RandomNum() const { return FRandomNum; }
    void SetRandomNum(std::int32_t Value) { FRandomNum = Value; }
    float AboveLwt() const { return FAboveLwt; }
    void SetAboveLwt(float Value) { FAboveLwt = Value; }
    float BelowLwt() const { return FBelowLwt; }
    void SetBelowLwt(float Value) { FBelowLwt = Value; }
    float RandomLwt() const { return FRandomLwt; }
    void SetRandomLwt(float Value) { FRandomLwt = Value; }
    // By grade 1 to 10; std::out_of_range for any other.
    std::int32_t GradeNum(int Grade) const;
    void SetGradeNum(int Grade, std::int32_t Value);
    float GradeCwt(int Grade) const;
    void SetGradeCwt(int Grade, float Value);
    std::int32_t StoreNum() const { return FStoreNum; }
    void SetStoreNum(std::int32_t Value) { FStoreNum = Value; }
    float StoreLwt() const { return FStoreLwt; }
    void SetStoreLwt(float Value) { FStoreLwt = Value; }
    int EventDay() const { return FEventDay; }
    void SetEventDay(int Value) { FEventDay = Value; }
    int EventMonth() const { return FEventMonth; }
    void SetEventMonth(int Value) { FEventMonth = Value; }

    // Some rule (not an exception) takes animals; to the store; to the works.
    bool Any() const;
    bool AnyStore() const;
    bool AnyWorks() const;
    // Every rule cleared; the top weights to the works, the bottom ones to
    // the store.
    void Clear();
    // Each rule tidied; a rule that takes nothing has no exception.
    void Tidy();
    // "20 x 5 & -10 & ^10%": the rules tidied, with their exceptions after
    // " x ".
    QString AsString();
    // The sale cleared, then a text of that form read back; EConvertError
    // when a number is not one, and then nothing changes.
    void SetAsString(const QString& Text);
    // "top 20 (except top 5) + random 10%".
    QString AsDisplayString();

    std::int32_t TotalNum() const;
    // Weighted by the numbers; 0 without animals.
    float TotalLwt() const;
    // The animals of the rules that go to the works.
    std::int32_t TotalWorks() const;
    // 2 x month - 1 for days up to 15, 2 x month after.
    int EventHalfMonth() const;
    // The half-month whose start lies nearest: 2 x month - 1 up to day 7,
    // 2 x month up to day 22, 2 x month + 1 after.
    int NearestHalfMonth() const;
    // The grades' numbers brought to TotalWorks a head at a time, visiting
    // grades 7, 4, 1, 8, 5, 2, 9, 6, 3, 10 and round again; grades without
    // animals are passed over.
    void FixGradeNumbers();

    // The rules (the random one in files after 5170), then the
    // destinations (likewise), each refused as damaged outside its table.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    static std::size_t GradeIndex(int Grade);
    void ReadDest(TStream& Stream, TUndoByte& Dest);

    TUndoByte FAboveDest;
    TOldSaleRule FAboveRule;
    TOldSaleRule FAboveXcpt;
    TUndoByte FBelowDest;
    TOldSaleRule FBelowRule;
    TOldSaleRule FBelowXcpt;
    TUndoByte FRandomDest;
    TOldSaleRule FRandomRule;
    std::int32_t FAboveNum = 0;
    std::int32_t FBelowNum = 0;
    std::int32_t FRandomNum = 0;
    float FAboveLwt = 0;
    float FBelowLwt = 0;
    float FRandomLwt = 0;
    std::array<std::int32_t, GradeCount> FGradeNum{};
    std::array<float, GradeCount> FGradeCwt{};
    std::int32_t FStoreNum = 0;
    float FStoreLwt = 0;
    int FEventDay = 0;
    int FEventMonth = 0;
};
