/*
 * Handles the key and valid flag that every month-keyed value carries; reading leaves the flag as
 * it was.
 */
#include "core/calendar/MonthItem.h"

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

TMonthItem::TMonthItem(TUndoObject* AParent)
    : TUndoObject(AParent), FMonthCode(this), FSubCode(this), FValid(this)
{
    // Valid from the start, which is no change to tell anyone about.
    TSuppressScope quiet(*this);
    FValid.SetValue(true);
}

void TMonthItem::CopyFrom(const TMonthItem& Item)
{
    SetMonthCode(Item.MonthCode());
    SetSubCode(Item.SubCode());
    SetValid(Item.Valid());
}

void TMonthItem::ReadStream(TStream& Stream)
{
    FMonthCode.ReadStream(Stream);
    // Older files hold no sub-code: reading one would eat into the value that follows. Their items
    // stand for the whole month.
    if (ReadingFileVersion >= 6339)
        FSubCode.ReadStream(Stream);
    else
        FSubCode.SetValue(0);
}

void TMonthItem::WriteStream(TStream& Stream)
{
    FMonthCode.WriteStream(Stream);
    FSubCode.WriteStream(Stream);
}
