/*
 * Writes a farm as XML through a temporary wrapper that only refers to the farm.
 */
#include "integration/FarmModelXml.h"

#include "core/farm/Farm.h"

void TFarmXml::PublishProperties(TXmlProperties& Properties) const
{
    Properties.String(QStringLiteral("Name"), FFarm.Name());
}

QString FarmModelXML(const TFarm& Farm)
{
    return TObjectXmlWriter::SaveXML(TFarmXml(Farm), ofNone, pfAttributes);
}
