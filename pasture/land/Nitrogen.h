#pragma once

#include "core/undo/MissingValue.h"
#include "pasture/land/LandEvent.h"

class TNitrogenList;

// Nitrogen fertiliser spread on part of a block on one day. The pasture
// there grows Response kg DM for every kg N, spread evenly over Days days
// from the application on.
class TNitrogen : public TLandEvent
{
public:
    // 40 kg N per ha at a response of 10 over 61 days, dated on the first of
    // the display range's September; no area, at map position 0.
    explicit TNitrogen(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('N'); }
    QString Caption() override { return Name(); }

    float Area() const override { return FArea.Value(); }
    TDateTime Date1() const override { return FDate1.Value(); }
    // The last day of the response.
    TDateTime Date2() const override { return Date1() + Days() - 1; }
    std::int32_t Days() const override { return FDays.Value(); }
    float MapPos1() const override { return FMapPos1.Value(); }
    float MapPos2() const override { return MapPos1() + Area(); }
    // Capped at the block's area and raised to 0; a strip that would run off
    // the map starts at the block's area less the application's.
    void SetArea(float Value) override;
    void SetDate1(TDateTime Value) override { FDate1.SetValue(Value); }
    // Sets the days up to that day.
    void SetDate2(TDateTime Value) override;
    // 1 to 199 days are stored; others are ignored.
    // Days from 1 to MaxDays are stored; others are ignored.
    void SetDays(std::int32_t Value) override;
    static constexpr std::int32_t MaxDays = 199;
    void SetMapPos1(float Value) override { FMapPos1.SetValue(Value); }
    void SetMapPos2(float Value) override { SetArea(Value - MapPos1()); }

    void Touch() { NotifyChange(); }

    // kg N per ha: from 0 up to, not including, 100; others are ignored.
    float Rate() const { return FRate.Value(); }
    void SetRate(float Value);
    // kg DM per kg N: above 0 and below 100; others are ignored.
    float Response() const { return FResponse.Value(); }
    void SetResponse(float Value);
    QString Comment() const { return FComment.Value(); }
    void SetComment(const QString& Value) { FComment.SetValue(Value); }
    TMissingSingle& ActualCost() { return FActualCost; }
    // Made by the list's FindOrCreateNitrogen.
    bool AutoCreated() const { return FAutoCreated; }
    void SetAutoCreated(bool Value) { FAutoCreated = Value; }

    // kg N.
    float Amount() const { return Rate() * Area(); }
    // It is applied on or after the first day of the run.
    bool CostApplies();
    // Dollars: the amount at the farm's price of nitrogen, when the cost
    // applies.
    float ModelCost();
    // The actual cost when entered, else the model's.
    float BestCost();
    // "[mmm yy]   " and the name.
    QString DatedCaption() const;
    // "[mmm yy]".
    QString Date1AsString() const;
    // "yy".
    QString Year1AsString() const;
    std::int32_t Duration() const { return Days() - 1; }
    int MonthCode() const { return MonthCode1(); }
    // Its response ended more than six months before the run starts.
    bool Prior();

    // kg DM a day the application adds on the day, and the hectares that
    // respond; 0 outside its days. In long-term runs a day before the
    // application counts a run's whole years later, so that an application
    // late in the repeated year carries over into its start.
    float GrowthOn(TDateTime Date);
    float GrowthAreaOn(TDateTime Date);

    // Identifier, name, date, days, rate, response, area, map position,
    // comment, actual cost. Older layouts are converted.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

private:
    friend class TNitrogenList;

    // The day index into the days of the response; -1 when the application
    // gives nothing on the day.
    int ResponseDay(TDateTime Date);

    TUndoSingle FArea;
    bool FAutoCreated = false;
    TUndoInteger FDays;
    TUndoDate FDate1;
    TUndoSingle FRate;
    TUndoSingle FResponse;
    // Without a parent: a move on the map changes no result.
    TUndoSingle FMapPos1;
    TUndoString FComment;
    TMissingSingle FActualCost;
};

// A block's nitrogen applications.
class TNitrogenList : public TLandEventList
{
public:
    explicit TNitrogenList(TUndoObject* AParent = nullptr);

    TNitrogen* Nitrogen(int Index) const { return static_cast<TNitrogen*>(Items(Index)); }
    // An application named "Nitrogen", "Nitrogen 2", ...
    TNitrogen* AddItem() override;
    // The first application of month Code made by this call, else a new one
    // on the month's first day at rate 0, named "1 " and the month's "mmm yy".
    TNitrogen* FindOrCreateNitrogen(int Code);
    // Deletes, undoably, every application whose response ends before month
    // Code.
    void DropBefore(int Code) override;

    // Of the applications made exactly on the day: their hectares, kg N and
    // response times kg N.
    float NAreaAppliedOn(TDateTime Date) const;
    float NAmountAppliedOn(TDateTime Date) const;
    float NResponseAppliedOn(TDateTime Date) const;
    // The hectares of the applications whose days hold the date.
    float NAreaOn(TDateTime Date) const;
    // The hectares applied on the month's first day (Kind 0) or its 16th
    // (Kind 1).
    float Area(int Code, int Kind) const;
    float GrowthOn(TDateTime Date);
    float GrowthAreaOn(TDateTime Date);
    // kg N, dollars and hectares of the whole list.
    float Amount() const;
    float Cost();
    float TotArea() const;
    // Dollars of the applications made in the month.
    float CostByMonth(int Code);
    // kg N and dollars of the applications made in the display range.
    float DisplayAmount();
    float DisplayCost();
    // kg N per ha of the block applied in the display range, "0"; empty for
    // a block of no area.
    QString QAString();
    // The first period of the block whose crops and nitrogen take more than
    // its area (with 0.1 ha to spare); its month is kept as "mmm yy".
    bool PastureAreaExceeded();
    QString WarningMonth() const { return FWarningMonth; }

    int VisibleCount();
    bool AnyVisible() { return VisibleCount() > 0; }
    TNitrogen* VisibleNitrogen(int Index);
    // By date, earliest first.
    void SortByDate();
    // The applications side by side from map position 0, starting again at
    // 0 where one would run off the map.
    void SetDefaultMapPositions();
    // Each of the last Months run months takes a copy of every application
    // of Template made in the second-last month of Template's run of the
    // same calendar month.
    void Extend(const TNitrogenList& Template, int Months);
    void MoveYear(int Years);

    // The count of the applications that are not Prior, then those.
    void WriteStream(TStream& Stream) override;

protected:
    // Name, days, rate, response and the date or half-month.
    qint64 MinItemBytes() const override { return 4 + 4 + 4 + 4 + 4; }

private:
    QString FWarningMonth;
};
