#pragma once

#include "core/calendar/DateTime.h"
#include "livestock/mob/CorpMob.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TMob;

// A farm of the corporate database.
struct TDBFarm
{
    int FarmId = 0;
    QString FarmName;

    // The farm's name.
    QString ListBoxText() const { return FarmName; }
};

// A model saved in the corporate database.
struct TDBFarmModel
{
    int FarmModelId = 0;
    // The farm asked for.
    int FarmId = 0;
    QString ModelName;
    TDateTime ModelDate = 0;
    bool IsCanonical = false;
    // Not filled by the wrappers.
    QString ModelXML;
    QByteArray ModelBinary;

    // "05/03/2013 14:07   Base *": the date and time with the locale's
    // separators, three blanks, the name, and " *" for the canonical model.
    QString ListBoxText() const;
};

// One change of an event in the stock recording system.
struct TDBFarmEvent
{
    TDateTime ChangeDate = 0;
    // The record's key.
    QString DBKey;
    // "Insert", "Update" or "Delete".
    QString ChangeType;
    int CorpMobId = 0;
    QString CorpMobCode;
    QString EventType;
    // 0 when none.
    TDateTime EventDate = 0;
    int EventAnimalCount = 0;
    QString Purchaser;
    QString Supplier;
    QString TransferParty;
    QString AgistmentParty;
    double CostPerHead = 0;
    double MiscCosts = 0;
    double PricePerKg = 0;
    double TotalCost = 0;
    double LiveWeight = 0;
    double CarcassWeight = 0;
    double AvgWeight = 0;
    double MinWeight = 0;
    double MaxWeight = 0;
    QString PriceDetails;
    QString Comments;
    bool ShearingCrutched = false;
    double ShearingRatePerHead = 0;
    double ShearingCost = 0;
    double ShearingTotalCost = 0;
    double ShearingLabourCost = 0;
    double VelvetTotalYield = 0;
    double VelvetTotalCost = 0;
    QString SplitsToCorpMobCode;
    double SplitsAvgWeight = 0;
};

// A mob of the model offered for a mob of the stock recording system.
struct TRuveloMobChoice
{
    QString Caption;
    TMob* Mob = nullptr;
};

// A mob of the stock recording system (its thirteen fields), and what the
// update from it makes of it: the model mob it is linked to.
struct TDBCorpMob : TCorpMobFields
{
    // The month of MobEventDate.
    int MonthCode() const;
    // The item code as a whole number; 0 when it is none.
    int TM1Code() const;
    void SetTM1Code(int Value) { MobItemCode = QString::number(Value); }

    // The candidates offered to the user, the one chosen, and the model mob
    // linked; none when made.
    std::vector<TRuveloMobChoice> RuveloMobs;
    int RuveloMobIndex = 0;
    TMob* RuveloMob = nullptr;
};
