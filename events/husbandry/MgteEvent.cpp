/*
 * Keeps the record of one treatment of a mob, builds its caption and date text, and saves its
 * fields in an order that reading and writing must share.
 */
#include "events/husbandry/MgteEvent.h"

#include "core/calendar/DateText.h"
#include "core/stream/FileVersion.h"

TMgteEvent::TMgteEvent(TUndoObject* AParent)
    : TMobEvent(AParent), FNumberTreated(this), FTreatment(this), FProduct(this), FRate(this),
      FWithholdingDays(this), FCost(this), FIncome(this), FBatch(this)
{}

QString TMgteEvent::Caption()
{
    QString caption = Treatment().isEmpty() ? QStringLiteral("Management") : Treatment();
    if (NumberTreated() > 0)
        caption += QLatin1Char(' ') + QString::number(NumberTreated());
    return caption;
}

QString TMgteEvent::SafeDateAsString() const
{
    // Zero or negative days give an empty text. Ten days from 1 March give 12 March, as SafeDate
    // adds one day more.
    return WithholdingDays() <= 0 ? QString() : FormatDateTime(QStringLiteral("dd mmm yy"), SafeDate());
}

void TMgteEvent::ReadStream(TStream& Stream)
{
    TMobEvent::ReadStream(Stream);
    FNumberTreated.ReadStream(Stream);
    FTreatment.ReadStream(Stream);
    FProduct.ReadStream(Stream);
    FRate.ReadStream(Stream);
    FCost.ReadStream(Stream);
    FIncome.ReadStream(Stream);
    FWithholdingDays.ReadStream(Stream);
    // Files up to 6311 carry no batch, so FBatch keeps the value it had.
    if (ReadingFileVersion > 6311)
        FBatch.ReadStream(Stream);
}

void TMgteEvent::WriteStream(TStream& Stream)
{
    TMobEvent::WriteStream(Stream);
    FNumberTreated.WriteStream(Stream);
    FTreatment.WriteStream(Stream);
    FProduct.WriteStream(Stream);
    FRate.WriteStream(Stream);
    FCost.WriteStream(Stream);
    FIncome.WriteStream(Stream);
    FWithholdingDays.WriteStream(Stream);
    FBatch.WriteStream(Stream);
}
