#pragma once

#include "integration/ObjectXmlWriter.h"

class TFarm;

// A farm as the object XML writer sees it: class "TFarm", whose one
// published property is its name.
class TFarmXml : public IXmlPublished
{
public:
    explicit TFarmXml(const TFarm& Farm) : FFarm(Farm) {}

    QString XmlClassName() const override { return QStringLiteral("TFarm"); }
    void PublishProperties(TXmlProperties& Properties) const override;

private:
    const TFarm& FFarm;
};

// The model XML sent with a farm to the corporate database: one line, the
// values as attributes. `<data PropFormat="attr"><TFarm Name="Hill
// Station"/></data>`; "data" alone for a farm without a name.
QString FarmModelXML(const TFarm& Farm);
