/*
 * Keeps a farm's link to the corporate database as numbers and asks the corporate service for the
 * names each time they are wanted. The names rest on FarmID(), which may itself ask the service
 * and store the answer, so even asking for a caption can change this object.
 */
#include "core/farm/CorpFarm.h"

#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/CorpService.h"

TCorpFarm::TCorpFarm(TUndoObject* AParent)
    : TFarmObject(AParent), FFarmID(this), FModelID(this), FLastUpdated(this), FCanonical(this)
{}

void TCorpFarm::Clear()
{
    SetCanonical(false);
    SetLastUpdated(0);
    SetFarmID(0);
    SetModelID(0);
}

int TCorpFarm::FarmID()
{
    // With farm 0 and model 57 the service is asked for the farm of model 57. An answer of 0
    // leaves the farm at 0, so the next call asks again.
    if (FFarmID.Value() == 0 && ModelID() > 0)
        FFarmID.SetValue(CorpService().FarmOfModel(ModelID()));
    return FFarmID.Value();
}

void TCorpFarm::SetModelID(int Value)
{
    FModelID.SetValue(Value);
    // A farm kept from the former model would stop FarmID() from looking up the new one.
    FFarmID.SetValue(0);
}

QString TCorpFarm::FarmName()
{
    const int id = FarmID();
    QString name;
    for (const TCorpFarmRecord& farm : CorpService().Farms())
        if (farm.FarmId == id)
            name = farm.FarmName;
    return name;
}

QString TCorpFarm::ModelName()
{
    QString name;
    for (const TCorpModelRecord& model : CorpService().ModelsOfFarm(FarmID()))
        if (model.FarmModelId == ModelID())
            name = model.ModelName;
    return name;
}

QString TCorpFarm::Caption()
{
    const QString farm = FarmName();
    return farm + QStringLiteral(" | ") + ModelName();
}

QString TCorpFarm::PseudoFileName()
{
    return QString::number(ModelID()) + QStringLiteral("::") + Caption();
}

QString TCorpFarm::LastUpdatedAsString() const
{
    if (LastUpdated() == 0)
        return QString();
    return FormatDateTime(QStringLiteral("dd mmm yy hh:nn"), LastUpdated());
}

int TCorpFarm::LastUpdatedCode() const
{
    return LastUpdated() == 0 ? 0 : DateToMonthCode(LastUpdated());
}

void TCorpFarm::ReadStream(TStream& Stream)
{
    // The fields are read directly, because SetModelID would wipe the farm number read just
    // before.
    FFarmID.ReadStream(Stream);
    FModelID.ReadStream(Stream);
    FLastUpdated.ReadStream(Stream);
}

void TCorpFarm::WriteStream(TStream& Stream)
{
    FFarmID.WriteStream(Stream);
    FModelID.WriteStream(Stream);
    FLastUpdated.WriteStream(Stream);
}
