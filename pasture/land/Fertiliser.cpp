/*
 * Holds a block's fertiliser applications as undoable fields and moves them to and from a stream.
 * The stream methods take the fields one after another, so both must keep the same order, with the
 * identifier ahead of the base class's part. The list names each new item and then reports the
 * change.
 */
#include "pasture/land/Fertiliser.h"

#include "core/calendar/Calendar.h"
#include "core/stream/Stream.h"
#include "pasture/land/Block.h"

#include <algorithm>

// TFertiliser

TFertiliser::TFertiliser(TUndoObject* AParent)
    : TFarmObject(AParent), FArea(this), FCost(this), FDate(this), FProduct(this), FRate(this)
{
    // Without a calendar the date keeps the value it was built with.
    if (const TCalendar* calendar = Cal())
        FDate.SetValue(calendar->Display().StartDate());
}

void TFertiliser::SetArea(float Value)
{
    FArea.SetValue(std::max(Value, 0.0f));
}

void TFertiliser::ReadStream(TStream& Stream)
{
    ReadUniqueID(Stream);
    TFarmObject::ReadStream(Stream);
    FArea.ReadStream(Stream);
    FCost.ReadStream(Stream);
    FDate.ReadStream(Stream);
    FProduct.ReadStream(Stream);
    FRate.ReadStream(Stream);
}

void TFertiliser::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FArea.WriteStream(Stream);
    FCost.WriteStream(Stream);
    FDate.WriteStream(Stream);
    FProduct.WriteStream(Stream);
    FRate.WriteStream(Stream);
}

// TFertiliserList

TFertiliserList::TFertiliserList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TFertiliser>()) {}

TBlock* TFertiliserList::Block()
{
    return Ancestor<TBlock>();
}

TFertiliser* TFertiliserList::AddItem()
{
    // Chosen before the new item joins the list.
    const QString name = UniqueName(QStringLiteral("Fertiliser"), true);
    TFertiliser* fertiliser = TTypedList::AddItem();
    fertiliser->SetName(name);
    NotifyChange();
    return fertiliser;
}
