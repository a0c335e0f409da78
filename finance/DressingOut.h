#pragma once

#include "core/calendar/UndoArray.h"
#include "core/undo/FarmObject.h"
#include "livestock/SexObject.h"
#include "livestock/Species.h"

// The dressing-out table of one kind of animal: six live-weight ranges, each
// with the percentage of live weight that the carcass weighs, and one more
// percentage for sheep at weaning. Range 1 is open downwards and range 6
// upwards; the upper bound of each range is the lower bound of the next, and
// a weight on a bound belongs to the lower range.
class TDressingOutItem : public TFarmObject
{
public:
    static constexpr int RangeCount = 6;

    // The ranges and percentages of the species and item code (0 Lamb to
    // 10 Dairy Cow).
    TDressingOutItem(TUndoObject* AParent, TSpecies Species, const QString& Caption, int ItemCode);

    const QString& Caption() const { return FCaption; }
    TSpecies Species() const { return FSpecies; }

    // By range 1 to 6; std::out_of_range for any other range.
    float Pct(int Range) const;
    // Ignored unless 0 <= Value <= 100.
    void SetPct(int Range, float Value);
    int Lwt1(int Range) const;
    // Also moves the upper bound of the range below.
    void SetLwt1(int Range, int Value);
    int Lwt2(int Range) const;
    // Also moves the lower bound of the range above.
    void SetLwt2(int Range, int Value);
    float Weaning() const { return FWeaning.Value(); }
    void SetWeaning(float Value) { FWeaning.SetValue(Value); }
    // "25 - 30 kg"; range 1 "- 25 kg", range 6 "45 + kg".
    QString RangeLabel(int Range) const;
    // The carcass bounds of a range: the live-weight bounds at its percentage.
    float Cwt1(int Range) const { return Lwt1(Range) * Pct(Range) / 100; }
    float Cwt2(int Range) const { return Lwt2(Range) * Pct(Range) / 100; }

    // The weaning percentage for a sheep item at weaning, else that of the
    // live weight's range.
    float GetCarcassWt(float LiveWt, bool IsWeaning) const;
    // The inverse of GetCarcassWt; 0 when no range has a percentage.
    float GetLiveWt(bool IsWeaning, float CarcassWt) const;

    void CopyFrom(const TDressingOutItem& Source);

    // Weaning, the six percentages, the six lower and the six upper bounds:
    // 76 bytes, no name. A percentage outside 0 to 100, or a weaning
    // percentage that is not a number, is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    friend class TDressingOut;

    void CheckStoredPercentages() const;

    QString FCaption;
    TSpecies FSpecies;
    TUndoArray<TUndoSingle, RangeCount> FPct;
    TUndoArray<TUndoInteger, RangeCount> FLwt1;
    TUndoArray<TUndoInteger, RangeCount> FLwt2;
    TUndoSingle FWeaning;
};

// The farm's dressing-out tables, one per kind of animal.
class TDressingOut : public TFarmObject
{
public:
    static constexpr int ItemCount = 11;

    explicit TDressingOut(TUndoObject* AParent = nullptr);

    TDressingOutItem& Lamb() { return FLamb; }
    TDressingOutItem& Sheep() { return FSheep; }
    TDressingOutItem& Bull() { return FBull; }
    TDressingOutItem& Steer() { return FSteer; }
    TDressingOutItem& Heifer() { return FHeifer; }
    TDressingOutItem& Cow() { return FCow; }
    TDressingOutItem& Hind() { return FHind; }
    TDressingOutItem& Stag() { return FStag; }
    TDressingOutItem& DairyBull() { return FDairyBull; }
    TDressingOutItem& DairyHeifer() { return FDairyHeifer; }
    TDressingOutItem& DairyCow() { return FDairyCow; }
    // By item code 0 (Lamb) to 10 (Dairy Cow).
    TDressingOutItem& Items(int Code);

    // The table of an animal of a sex and an age in months.
    TDressingOutItem& GetItem(TSexType Sex, float AgeMonths);

    // Changes made while the tables are being made are not notified; any
    // other makes every result of the farm out of date after it is passed on.
    void NotifyChange() override;

    // The eleven items; files before 6333 lack the dairy items and files
    // before 6131 hold the lamb, bull and hind ranges only.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void ReadOldestStream(TStream& Stream);

    bool FCreating = true;
    TDressingOutItem FLamb;
    TDressingOutItem FSheep;
    TDressingOutItem FBull;
    TDressingOutItem FSteer;
    TDressingOutItem FHeifer;
    TDressingOutItem FCow;
    TDressingOutItem FHind;
    TDressingOutItem FStag;
    TDressingOutItem FDairyBull;
    TDressingOutItem FDairyHeifer;
    TDressingOutItem FDairyCow;
};
