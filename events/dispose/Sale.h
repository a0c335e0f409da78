#pragma once

#include "events/dispose/DisposeEvent.h"
#include "events/dispose/SaleGrades.h"

#include <cstdint>
#include <memory>

// Where a sale goes. Sales to a transfer come from older files only and
// become transfers out as they are read.
enum TSaleDest : std::uint8_t
{
    sdStore,
    sdWorks,
    sdTransfer
};

inline constexpr int SaleDestCount = 3;

class TStockPriceClass;

// Animals sold, as store stock by live weight or to the works by carcass
// weight, split by the mob run into the works' carcass grades.
class TSale : public TDisposeEvent
{
public:
    // To the destination the mob's species and age suggest.
    explicit TSale(TUndoObject* AParent = nullptr);
    ~TSale() override;

    // "Sell 20", or "Wean 30", "Wean Female 15", "Wean Male 15" for
    // offspring.
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Sale"); }
    TMobEventType EventType() const override { return etSale; }
    // Offspring before adults; selling all but a kept number after the
    // other sales of its kind.
    int SortOrder() const override;
    // A sale's first date chooses its destination again; later moves keep
    // it.
    void SetEventDate(TDateTime Value) override;
    bool IsWorksSale() const override { return Dest() == sdWorks; }

    TSaleDest Dest() const { return static_cast<TSaleDest>(FDest.Value()); }
    void SetDest(TSaleDest Value) { FDest.SetValue(Value); }
    // The destination a sale of the mob on its date goes to unless the user
    // says otherwise: sheep and dairy to the works; beef from 18 months and
    // deer from 10 months of age on the event date, else to the store.
    TSaleDest DefaultDest();
    // "Store" or "Works"; "str" or "wks".
    QString DestAsString() const;
    QString DestAsShortString() const;

    // The entered weight of the adults sold: carcass weight to the works,
    // else live weight; 0 when no adults left.
    float ActualSoldWt() const;
    // The plan's price class of the mob at the event, works or store by the
    // destination; nullptr when none.
    TStockPriceClass* PriceClass();
    // The price per head of the group sold (the offspring when the sale
    // takes offspring, else the adults): the works grades' price, or the
    // store price by its weight less the store charges; 0 when the group has
    // no animals or no weight.
    float BasePricePerHead() override;
    // The carcass grades, made on first use; the mob run fills them.
    TSaleGrades& Grades();

    // The disposal record, then (6.3.71 layout only) the adults' actual
    // price and its form, then the destination. Older layouts are read and
    // converted; a destination outside its table is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // DefaultDest, within a mob.
    void SetDefaultDest();
    void ReadDest(TStream& Stream);
    void ReadActualPrice(TStream& Stream);
    // The record of files up to 6127, after the event's base record.
    void ReadOldSale(TStream& Stream);

    TUndoByte FDest;
    std::unique_ptr<TSaleGrades> FGrades;
};
