#pragma once

#include "integration/ObjectXmlWriter.h"

#include <memory>
#include <vector>

class TFarm;
class TMob;
class TMobEvent;

// The kinds of forecast item of the budgeting system, named so in the XML.
enum TCorpEventType
{
    etTM1Numbers,
    etTM1Increase,
    etTM1Breeding,
    etTM1Purchases,
    etTM1TransfersIn,
    etTM1Deaths,
    etTM1KFU,
    etTM1Corrections,
    etTM1Sales,
    etTM1TransfersOut,
    etTM1ClosingNumbers,
    etTM1ClosingLwt,
    etTM1Wool,
    etTM1Velvet,
    etTM1MilkCurve,
    etTM1MilkWeek
};

// "etTM1Sales".
QString CorpEventTypeName(TCorpEventType Type);

// One forecast item: when, what kind, and the stock class it counts in.
// New items hold 0, false and empty texts.
class TCorpForecastEvent : public IXmlPublished
{
public:
    void SetIds(int Year, int Month, const QString& ItemCode, TCorpEventType Type);
    void PublishProperties(TXmlProperties& Properties) const override;

    int EventYear = 0;
    int EventMonth = 0;
    TCorpEventType EventType = etTM1Numbers;
    QString MobItemCode;
};

class TCorpIncreaseEvent : public TCorpForecastEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpIncreaseEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    int CountOfAnimals = 0;
};

class TCorpBreedingPercentEvent : public TCorpForecastEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpBreedingPercentEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    int CountOfAnimals = 0;
    float BullCalvePercent = 0;
    float RamLambPercent = 0;
};

class TCorpDeathsEvent : public TCorpForecastEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpDeathsEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    float DeathsPercent = 0;
};

class TCorpKFUEvent : public TCorpForecastEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpKFUEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    int CountOfAnimals = 0;
};

class TCorpClosingLivewtEvent : public TCorpForecastEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpClosingLivewtEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    float ClosingWeight = 0;
};

// Animals coming in or going out.
class TCorpInOutEvent : public TCorpForecastEvent
{
public:
    void PublishProperties(TXmlProperties& Properties) const override;

    int CountOfAnimals = 0;
    float AvgLiveWt = 0;
    float FreightPerHead = 0;
    bool IsManualPrice = false;
    QString Comments;
    bool IsSire = false;
    bool IsReplacement = false;
};

class TCorpSaleEvent : public TCorpInOutEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpSaleEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    float AvgCarcassWt = 0;
    float Yield = 0;
    float PricePerKg = 0;
    QString Customer;
    float TotalFreight = 0;
};

class TCorpPurchaseEvent : public TCorpInOutEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpPurchaseEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    float PricePerHead = 0;
};

class TCorpTransferOutEvent : public TCorpInOutEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpTransferOutEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    QString DestinationFarm;
    float PricePerHead = 0;
    float PricePerKg = 0;
    QString DairyCowStatus;
};

class TCorpTransferInEvent : public TCorpInOutEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpTransferInEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    float PricePerHead = 0;
    QString SourceFarm;
    QString DairyCowStatus;
};

class TCorpWoolEvent : public TCorpForecastEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpWoolEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    int NumberShorn = 0;
    int NumberCrutched = 0;
    float KgPerHead = 0;
    float CrutchCostPer100 = 0;
    float ShearCostPer100 = 0;
    float MaterialsCost = 0;
};

class TCorpVelvetEvent : public TCorpForecastEvent
{
public:
    QString XmlClassName() const override { return QStringLiteral("TCorpVelvetEvent"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    int NumberVelveted = 0;
    float KgPerHead = 0;
    float KgSold = 0;
};

// The stock forecast of a farm's model for the budgeting system: the events
// of its mobs from a month on, as forecast items tagged with each mob's
// start stock-class code.
class TCorpForecast : public IXmlPublished
{
public:
    TCorpForecast();
    ~TCorpForecast() override;

    QString XmlClassName() const override { return QStringLiteral("TCorpForecast"); }
    void PublishProperties(TXmlProperties& Properties) const override;

    // Items from the events of the farm's Actual (else its Plan) in or after
    // the month, of every mob with a start stock-class code, switched-off
    // events too. Each mob is run first when out of date, so that the items
    // carry the model's figures.
    void FindForecastEvents(TFarm& Farm, int Year, const QString& Name, int Month);
    // The forecast on one line; before it is returned, it is also written
    // indented to ForecastFileName, replacing the file only once written
    // whole (EInOutError when it cannot be).
    QString GetForecastXML() const;
    // "TM1Forecast.xml" in the edition's application-data folder.
    static QString ForecastFileName();

    TFarm* Farm() const { return FFarm; }

    int ForecastRunYear = 0;
    int ForecastRunMonth = 0;
    QString ForecastName;
    std::vector<std::unique_ptr<TCorpSaleEvent>> SaleEvents;
    std::vector<std::unique_ptr<TCorpPurchaseEvent>> PurchaseEvents;
    std::vector<std::unique_ptr<TCorpTransferOutEvent>> TransferOutEvents;
    std::vector<std::unique_ptr<TCorpTransferInEvent>> TransferInEvents;
    std::vector<std::unique_ptr<TCorpWoolEvent>> WoolEvents;
    std::vector<std::unique_ptr<TCorpVelvetEvent>> VelvetEvents;
    std::vector<std::unique_ptr<TCorpIncreaseEvent>> IncreaseEvents;
    std::vector<std::unique_ptr<TCorpBreedingPercentEvent>> BreedingPercentEvents;
    std::vector<std::unique_ptr<TCorpDeathsEvent>> DeathEvents;
    std::vector<std::unique_ptr<TCorpKFUEvent>> KFUEvents;
    std::vector<std::unique_ptr<TCorpClosingLivewtEvent>> ClosingLivewtEvents;

private:
    void AddItem(TMob& Mob, TMobEvent& Event);

    TFarm* FFarm = nullptr;
};
