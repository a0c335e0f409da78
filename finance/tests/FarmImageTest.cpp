/*
 * Builds one richly edited farm, serialises it and compares the bytes with a stored image, once
 * per save mode. MakeEditedFarm fills the model, Written turns it into bytes under the chosen
 * mode, and the parameterised test does the comparison, then loads the stored image into a second
 * farm. The random seed and clock have to be fixed before the farm is constructed, or its bytes
 * could differ between runs.
 */
#include "core/farm/Contact.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/farm/Target.h"
#include "core/prices/ContractLists.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "core/undo/Random.h"
#include "events/BirthSpread.h"
#include "finance/DairyShare.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/MilkContracts.h"
#include "finance/Price.h"
#include "finance/QAIssueList.h"
#include "finance/TaxYears.h"
#include "livestock/Exclusions.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/OverseerPlanFields.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"

#include <QFile>

#include <gtest/gtest.h>

// The bytes a farm is saved as are the file format: whatever the code inside
// the model becomes, a farm made and edited the same way must be written
// exactly as the images kept beside this test, in every save mode. Setting
// RUVELO_WRITE_FARM_IMAGES to a folder writes the images there instead, for
// a deliberate change of the format.

namespace {

// The macro has to expand to a string literal, because QStringLiteral accepts nothing else.
const QString ImageFolder = QStringLiteral(RUVELO_FARM_IMAGE_DIR);

// A two-scenario farm with content in every part, made under a fixed seed
// and clock so that its identifiers and dates are the same every run.
void MakeEditedFarm(TFarm& Farm)
{
    // Defaults go in before any edit, since the edits below address entries by position, such as
    // Feeds(0) or Shares(0). Changing the order or number of these calls can change the written
    // bytes and so calls for new images.
    Farm.Clear();
    Farm.Feeds().LoadDefaults();
    Farm.Pastures().LoadDefaults();
    LoadDefaultUtilisations(Farm.Utilisations());
    Farm.Plans().Normalise(true);
    Farm.Schedules().EnsureAutoPriceExists();
    Farm.TFarmObject::SetName(QStringLiteral("Hill"));

    Farm.Expenses().AddDefaultExpenses();
    Farm.DairyShares().AddDefaultScheme();
    Farm.BirthSpreads().AddDefaultSpread();
    // Adds a schedule beyond the automatic one, so that Prices(1) has an entry to edit and to give
    // to the plan.
    Farm.Schedules().AddItem();
    Farm.MilkContracts1().AddDefaultContracts();

    TPlan* plan = Farm.Plans().Plan();
    TPlan* actual = Farm.Plans().Actual();
    Farm.SetFarmClass(5);
    Farm.SetPriceRegion(1);
    Farm.SetDairyRegion(drWaikato);
    Farm.SetHideMinCover(true);
    Farm.SetTerrain(dtSteep);
    Farm.SetFileName(QStringLiteral("Hill.rvx"));
    Farm.SetFileNameWithPath(QStringLiteral("/farms/Hill.rvx"));
    Farm.SetScenarioName(QStringLiteral("Dry year"));
    Farm.SetSavedBy(QStringLiteral("6.4.6.01"));
    Farm.Corp().SetFarmID(77);
    Farm.General().SetPriceIndex(1);
    Farm.Prices().SetNPrice(4.25f);
    Farm.Contracts().FindOrCreateFixedPriceGrazingContract(3);
    Farm.Notes().AddItem()->SetContent(QStringLiteral("Dry summer; destock early."));
    Farm.Contacts().AddItem();
    Farm.Target().SetTargetCover(202308, 1900);
    Farm.Feeds().Feeds(0)->SetDM(51);
    Farm.Feeds().Items(1)->SetName(QStringLiteral("Renamed"));
    Farm.Pastures().Pasture(0)->SetQualGreen(3, 11);
    Farm.Utilisations().Utilisation(1)->SetByMonth(5, 80);
    Farm.Schedules().Prices(1)->StockPrices().Sheep().SetBaseIndicator(9);
    Farm.Expenses().Expenses(0)->Fields(0)->SetTotal(1234);
    Farm.DairyShares().Shares(0)->MilkIncome().SetMilker(50);
    Farm.DressingOut().Items(2).SetPct(3, 44);
    Farm.TaxYears().Years(0)->Sheep().SetByIndex(1, 99);
    Farm.TaxYears().DeleteItem(2);
    Farm.Exclusions().SetDemand(202309, true);
    plan->SetCapValMethod(cmStore);
    // The plan is given entries from the farm's own lists, so those lists must be filled by this
    // point.
    plan->SetSchedule(Farm.Schedules().Prices(1));
    plan->SetExpenses(Farm.Expenses().Expenses(0));
    plan->SetSharing(Farm.DairyShares().Shares(0));
    plan->Cover().Events().FindOrCreateOn(45200)->SetBestCover(1500);
    plan->Cover().Paddocks().AddItem()->SetName(QStringLiteral("Top"));
    plan->Overseer().Region().SetValue(4);
    plan->QA().Exceptions().Add(QStringLiteral("Ignored issue"));
    actual->ActualMilk().SetByCode(202310, 1000);
    actual->SetLocked(true);
}

QByteArray Written(TFarm& Farm, TSaveMode Mode)
{
    // WriteStream takes no mode argument; the mode reaches it through this scope, which must stay
    // alive until writing is done.
    TSaveModeScope scope(Mode);
    TStream stream;
    Farm.WriteStream(stream);
    return stream.Data();
}

class FarmImage : public ::testing::TestWithParam<TSaveMode>
{
protected:
    TTempSettings Settings;
    TRecordingUserInterface Ui;
};

TEST_P(FarmImage, AnEditedFarmIsWrittenAsItsKeptImage)
{
    const TSaveMode mode = GetParam();
    // The enumerator's number is part of the file name: a mode with value 1 looks for
    // edited-farm-1.bin. Renumbering TSaveMode would therefore pair modes with the wrong images.
    const QString name = QStringLiteral("edited-farm-%1.bin").arg(static_cast<int>(mode));
    QByteArray bytes;
    {
        // Declaration order matters: seed and clock are in force before the farm is constructed
        // and, as locals are destroyed in reverse, until after it is gone.
        TRandSeedScope seed(20240601);
        TManualClock clock(45000.5);
        TFarm farm;
        MakeEditedFarm(farm);
        bytes = Written(farm, mode);
    }

    // An unset variable and an empty one both mean compare. Otherwise the skip ends the test here,
    // before any comparison. The folder must already exist, as QFile does not create it.
    if (const QByteArray out = qgetenv("RUVELO_WRITE_FARM_IMAGES"); !out.isEmpty()) {
        QFile file(QString::fromLocal8Bit(out) + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        GTEST_SKIP() << "image written";
    }

    QFile file(ImageFolder + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray kept = file.readAll();
    // A fatal check, so the loop below can index both arrays with one counter.
    ASSERT_EQ(bytes.size(), kept.size());
    // Stays -1 when all bytes match; with differences at 7 and 9 the loop stops with 7.
    qsizetype first = -1;
    for (qsizetype i = 0; i < bytes.size() && first < 0; ++i)
        if (bytes[i] != kept[i])
            first = i;
    EXPECT_EQ(first, -1) << "first difference at byte " << first;

    // And the whole image reads back.
    TFarm read;
    // Runs even after a byte mismatch, because EXPECT_EQ does not end the test. Bytes left over
    // after reading count as a failure.
    TStream stream(kept);
    read.ReadStream(stream);
    EXPECT_TRUE(stream.AtEnd());
}

// A new save mode needs an entry here and its own stored image.
INSTANTIATE_TEST_SUITE_P(EverySaveMode, FarmImage, ::testing::Values(smCurrent, sm645, sm6371));

} // namespace
