#pragma once

#include "core/undo/MissingValue.h"
#include "core/undo/UndoObjectPointer.h"
#include "pasture/Feed.h"
#include "pasture/land/LandEvent.h"

class TCropList;

// A crop on part of a block from its sowing date to its harvest date. While
// it stands its area is out of the block's grazing; its yield is a feed of
// the farm: kept (conserved), eaten by the stock (feed and forage crops) or
// sold (cash crops). A crop of an older file may run over the year end, its
// harvest date before its sowing date.
class TCrop : public TLandEvent
{
public:
    // The farm's first feed with its default yield, no area, at map position
    // 0, sown and harvested on the first day of the display range.
    explicit TCrop(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('C'); }
    QString Caption() override { return Name(); }

    float Area() const override { return FArea.Value(); }
    TDateTime Date1() const override { return FDate1.Value(); }
    TDateTime Date2() const override { return FDate2.Value(); }
    // Date2 - Date1 + 1, to the nearest day.
    std::int32_t Days() const override;
    float MapPos1() const override { return FMapPos1.Value(); }
    float MapPos2() const override { return MapPos1() + Area(); }
    // Capped at the block's area and raised to 0; a strip that would run off
    // the map starts at the block's area less the crop's.
    void SetArea(float Value) override;
    void SetDate1(TDateTime Value) override { FDate1.SetValue(Value); }
    void SetDate2(TDateTime Value) override { FDate2.SetValue(Value); }
    // Moves the harvest date.
    void SetDays(std::int32_t Value) override { SetDate2(Date1() + Value - 1); }
    void SetMapPos1(float Value) override { FMapPos1.SetValue(Value); }
    void SetMapPos2(float Value) override { SetArea(Value - MapPos1()); }

    // "0" from 10 ha, else "0.0".
    QString AreaAsString() const;
    // Places a new crop as it is first proposed: a quarter of its block,
    // from three eighths of the way down the block's map. Its area is the
    // figure of one decimal that its fields show (a quarter of 1000.0002 ha
    // is 250.0 ha, not 250.00006), so that typing back what is shown
    // changes nothing.
    void ProposePlace();
    // Its position in its list; -1 outside one.
    int CropIndex();
    int MonthCode() const { return MonthCode1(); }
    // Another crop of its list of the same feed, area and map position ends
    // the day before it is sown.
    bool HasPredecessor();
    // It is sown after the first day of the run and follows no crop.
    bool CostApplies();
    // It lies wholly before the run.
    bool Prior();
    // The first day its yield can be fed.
    TDateTime FeedingDate();

    // Units of the feed per ha. Values from 0 up to, not including, 100000
    // are stored.
    float RawYieldPerHa() const { return FYieldPerHa.Value(); }
    void SetRawYieldPerHa(float Value);
    float RawYield() const { return RawYieldPerHa() * Area(); }
    // kg DM; 0 without a feed.
    float RawYieldDM() const;
    float UtilisedYieldPerHa() const;
    float UtilisedYield() const { return UtilisedYieldPerHa() * Area(); }
    float UtilisedYieldDM() const;
    // Dollars.
    float CashValue() const;
    float ProductionCostModel();
    // The actual cost when entered, else the model's.
    float ProductionCostBest();
    float RegrassingCostModel();
    float RegrassingCostBest();
    TMissingSingle& ProductionCostActual() { return FProductionCostActual; }
    TMissingSingle& RegrassingCostActual() { return FRegrassingCostActual; }

    bool Regrassing() const { return FRegrassing.Value(); }
    void SetRegrassing(bool Value) { FRegrassing.SetValue(Value); }
    QString Comment() const { return FComment.Value(); }
    void SetComment(const QString& Value) { FComment.SetValue(Value); }
    // The largest area the Lite crop screen offers; not stored.
    float MaxArea() const { return FMaxArea.Value(); }
    void SetMaxArea(float Value) { FMaxArea.SetValue(Value); }
    std::int32_t FutureExpansion() const { return FFutureExpansion.Value(); }
    // Where the crop map view holds the crop while dragging it.
    float MapPosTemp() const { return FMapPosTemp; }
    void SetMapPosTemp(float Value) { FMapPosTemp = Value; }
    // The feeding half-months of a converted older file.
    std::int32_t FeedingStart() const { return FFeedingStart; }
    void SetFeedingStart(std::int32_t Value) { FFeedingStart = Value; }
    std::int32_t FeedingEnd() const { return FFeedingEnd; }
    void SetFeedingEnd(std::int32_t Value) { FFeedingEnd = Value; }

    TFeed* Feed() const { return static_cast<TFeed*>(FFeed.Value()); }
    // Another feed brings its default yield.
    void SetFeed(TFeed* Value);
    // Only points the crop at the feed.
    void SetFeed1(TFeed* Value) { FFeed.SetValue(Value); }
    // Points the crop at the feed its record names; a record naming none
    // grows the farm's generic crop. An index that names no feed is refused
    // as damaged.
    void ResolveFeed();

    // A forage crop's kind by the words of its feed's name: 1 turnips, 2
    // globe turnips, 3 kale, 4 rape, 5 swedes, 6 oats, 7 triticale, 8 maize;
    // 0 for other crops.
    int FodderCode() const;
    bool IsFodder() const { return FodderCode() > 0; }
    // It stands on some day of the month.
    bool IncludesMonth(int Code) const;
    bool OutOfPastureOn(TDateTime Date) const { return Date1() <= Date && Date <= Date2(); }

    // A strip that runs off the map starts at the block's area less the
    // crop's, or at 0 when the crop is not smaller than the block.
    void EnsureValidMapPos();

    // Identifier, name, feed index, actual production cost, actual
    // regrassing cost, regrassing, yield, sowing and harvest dates, area,
    // map position, comment, reserved integer. Older layouts are converted;
    // the dates end inside the run.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

    // Source's actual costs, regrassing, yield, area and reserved integer;
    // not its name, feed, dates, map position or comment.
    void CopyFieldsFrom(const TCrop& Source);

private:
    TCropList* List();
    float BlockArea();
    // The older files' growing flags of the run's first twelve months.
    void ReadGrowingMonths(TStream& Stream);
    // Both dates into the run, but for the harvest of a crop sown in the
    // run and harvested within a year after it.
    void ClampToRun();

    TUndoDate FDate1;
    TUndoDate FDate2;
    TUndoBoolean FRegrassing;
    TUndoSingle FYieldPerHa;
    TUndoSingle FArea;
    TUndoSingle FMapPos1;
    // Without a parent, so that the Lite screen's offer is no change.
    TUndoSingle FMaxArea;
    TUndoString FComment;
    TUndoInteger FFutureExpansion;
    TMissingSingle FProductionCostActual;
    TMissingSingle FRegrassingCostActual;
    float FMapPosTemp = 0;
    std::int32_t FFeedingStart = 0;
    std::int32_t FFeedingEnd = 0;
    TUndoObjectPointer FFeed;
};

// A block's crops.
class TCropList : public TLandEventList
{
public:
    explicit TCropList(TUndoObject* AParent = nullptr);

    TCrop* Crops(int Index) const { return static_cast<TCrop*>(Items(Index)); }
    // A crop named "Crop", "Crop 2", ...
    TCrop* AddItem() override;
    // A crop of the feed, with its default yield, named after it.
    TCrop* AddCrop(TFeed* Feed);
    // Deletes, undoably, every crop without a feed.
    void DeleteInvalidCrops();

    // The hectares under crops of a feed class on the day; a crop over the
    // year end stands up to its harvest date and from its sowing date.
    float CropAreaOn(TFeedClass FeedClass, TDateTime Date) const;
    // Crops harvested before month Code go; those fed before it lose their
    // yield; those sown before the run start on its first day.
    void DropBefore(int Code) override;
    // The first period of the block whose crops take more than its area
    // (with 0.1 ha to spare); its month is kept as "mmm yy".
    bool BlockAreaExceeded();
    QString WarningMonth() const { return FWarningMonth; }

    // Hectares and cash values by feed class: conserved; feed and forage;
    // cash crops.
    float ConservationTotalArea() const;
    float ConservationValue() const;
    float FeedCropTotalArea() const;
    float FeedCropValue() const;
    float CashCropTotalArea() const;
    float CashCropValue() const;

    bool FeedInUse(const TFeed* Feed) const;
    // Of the crops of the feed: units grown, production and regrassing
    // costs, and the value of what is grown.
    float Production(const TFeed* Feed) const;
    float ProductionCost1(const TFeed* Feed);
    float RegrassingCost(const TFeed* Feed);
    float Value(const TFeed* Feed) const;
    // The hectares of the visible crops of the feed named (less its first
    // " (ha)"), "0.0", and their number in brackets when two or more; empty
    // when none.
    QString QAString(const QString& FeedName);

    int VisibleCount();
    bool AnyVisible() { return VisibleCount() > 0; }
    // The Index-th visible crop; nullptr when there are fewer.
    TCrop* VisibleCrops(int Index);
    int FodderCount();
    TCrop* FodderCrops(int Index);
    // The crop after (before) Crop, going round; the first (last) for none;
    // nullptr for an empty list.
    TCrop* NextCrop(const TCrop* Crop) const;
    TCrop* PrevCrop(const TCrop* Crop) const;
    bool HasPredecessor(const TCrop* Crop) const;

    // Every crop over the year end is sown a year earlier and followed by a
    // copy sown where it was and harvested a year after it.
    void DuplicateWrappedCrops();
    // The crops side by side from map position 0, starting again at 0 where
    // one would run off the map.
    void SetDefaultMapPositions();
    void EnsureValidMapPos();
    // Each of the last Months run months takes a copy of every crop of
    // Template sown in the same calendar month of Template's first year.
    void Extend(const TCropList& Template, int Months);
    void MoveYear(int Years);

    // The count of the crops that are not wholly before the run, then those.
    void WriteStream(TStream& Stream) override;

protected:
    // Name, feed, yield and the dates or growing flags of the oldest layout.
    qint64 MinItemBytes() const override { return 4 + 4 + 4 + 16; }

private:
    float AreaOfClasses(std::initializer_list<TFeedClass> Classes) const;
    float ValueOfClasses(std::initializer_list<TFeedClass> Classes) const;

    QString FWarningMonth;
};
