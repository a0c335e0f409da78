/*
 * Gives the version-4 tests their surroundings and short ways into a converted farm. Images are
 * turned into bytes and read by a new TFarm, which the caller owns; Refusal goes the same way but
 * keeps the error's message. The lookups work on the farm's first plan, so they need a farm that
 * was read successfully.
 */
#pragma once

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/farm/v4/tests/Version4Image.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/MobList.h"

#include <gtest/gtest.h>

#include <memory>

// The full edition, which opens version-4 files, and a converted farm.
class Version4 : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so settings changed by one test do not reach
    // the next.
    TTempSettings Settings{rvxPro};
    TManualClock Clock;

    static std::unique_ptr<TFarm> Read(const QByteArray& Bytes)
    {
        auto farm = std::make_unique<TFarm>();
        TStream stream(Bytes);
        farm->ReadStream(stream);
        return farm;
    }
    static std::unique_ptr<TFarm> Read(const TVersion4Image& Image) { return Read(Image.Build()); }

    // The refusal's message; empty when the file is read.
    static QString Refusal(const QByteArray& Bytes)
    {
        // Only a format error becomes a message. Any other exception passes through and fails the
        // test, rather than looking like a refusal.
        try {
            Read(Bytes);
        } catch (const EFileFormatError& Error) {
            return Error.Message();
        }
        return QString();
    }

    static TPlan& PlanOf(TFarm& Farm) { return *Farm.Plans().Plans(0); }
    static TEnterprise& EnterpriseOf(TFarm& Farm, int Index = 0)
    {
        return *PlanOf(Farm).Enterprises().Enterprises(Index);
    }
    static QStringList MobNames(TEnterprise& Enterprise)
    {
        QStringList names;
        for (int i = 0; i < Enterprise.Mobs().Count(); ++i)
            names.append(Enterprise.Mobs().Mobs(i)->Name());
        return names;
    }
    // Searches the mobs of all enterprises in the plan and returns the first match, or null when
    // no mob has the name.
    static TMob* MobNamed(TFarm& Farm, const QString& Name)
    {
        TEnterpriseList& enterprises = PlanOf(Farm).Enterprises();
        for (int i = 0; i < enterprises.MobCount(); ++i)
            if (enterprises.Mob(i)->Name() == Name)
                return enterprises.Mob(i);
        return nullptr;
    }
    // A present class record with N1 animals.
    static TVersion4Class Present(std::int32_t N1 = 0)
    {
        TVersion4Class record;
        record.Present = true;
        record.N[1] = N1;
        return record;
    }
};
