#pragma once

#include "core/farm/General.h"
#include "pasture/tests/ModelFarm.h"

#include <QStringList>

#include <array>

// Two blocks of two pasture types; a kale crop on 12 ha of the flats that
// leaves 600 kg DM per ha when it ends on 20 February; nuts fed in July and
// August; a thousand ewes; cover measured in September and January, and a
// measurement too small to count in May.
class TReferenceFarm : public TModelFarm
{
public:
    // July to June: the flats' base rates; the hill grows 0.8 of them.
    static constexpr std::array<float, 12> FlatsRates{12, 18, 35, 55, 60, 45, 30, 25, 30, 25, 15, 10};
    // DM a ewe eats a day, July to June.
    static constexpr std::array<float, 12> EweDM{1.3f, 1.5f, 1.8f, 1.9f, 1.6f, 1.4f,
                                                 1.3f, 1.3f, 1.4f, 1.4f, 1.3f, 1.3f};
    static constexpr float Ewes = 1000;

    explicit TReferenceFarm(bool LongTerm)
    {
        Farm.General().SetLongTerm(LongTerm);
        Kale->SetHasResidual(true);
        Kale->SetResidual(600);
        TBlock* flats = AddGrazed(60, 0, 2000);
        TBlock* hill = AddGrazed(40, 0, 1800);
        flats->SetName(QStringLiteral("Flats"));
        hill->SetName(QStringLiteral("Hill"));
        hill->SetPasture(Farm.Pastures().Pasture(0));
        for (int i = 0; i < 12; ++i) {
            const int code = AddMonthsToCode(201207, i);
            flats->SetPGRBase(code, 0, FlatsRates[static_cast<std::size_t>(i)]);
            hill->SetPGRBase(code, 0, 0.8f * FlatsRates[static_cast<std::size_t>(i)]);
        }
        Plan->Blocks().SetInitialPctGreen(70);
        Plan->Blocks().SetInitialPctDead(20);
        AddCrop(*flats, Kale, 12, Day(2012, 12, 1), Day(2013, 2, 20));
        Supp(Nuts)->SetFedOutStdDM(201207, true, 0.15f * Ewes * EweDM[0] * 31);
        Supp(Nuts)->SetFedOutStdDM(201208, true, 0.10f * Ewes * EweDM[1] * 31);
        Assess(Day(2012, 9, 15), 1800);
        Assess(Day(2013, 1, 31), 2100);
        Assess(Day(2013, 5, 5), 150);
        TFedSheep* ewes = AddMob();
        for (int i = 0; i < 12; ++i) {
            const int code = AddMonthsToCode(201207, i);
            const float eaten = EweDM[static_cast<std::size_t>(i)];
            ewes->Feed(code, Ewes, eaten, Ewes * eaten * static_cast<float>(DaysOf(code)));
        }
        SetStock([](const TFarmPeriod& Period) {
            const float eaten = EweDM[static_cast<std::size_t>(MonthCodeDiff(201207, Period.MonthCode()))];
            return TStockRow{Ewes, eaten, 1.4f * eaten, 0.0011f};
        });
    }

    // One line a model period: its start date, start and finish cover and
    // demand met.
    QStringList Table(const QString& Mode)
    {
        QStringList lines;
        TModelPeriodSet& all = *Periods().All();
        for (int i = 0; i < all.Count(); ++i) {
            const TModelPeriod& period = *all.Periods(i);
            const TPastureData& pasture = period.Data().Pasture();
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(Mode, DateOf(period.StartDate()).toString(Qt::ISODate))
                         .arg(pasture.StartCover(), 0, 'f', 2)
                         .arg(pasture.FinishCover(), 0, 'f', 2)
                         .arg(period.DemandMet(), 0, 'f', 4);
        }
        return lines;
    }
};
