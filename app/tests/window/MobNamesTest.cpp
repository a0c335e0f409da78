// Mob names given in the full edition's Rename, which shows a mob's names
// month by month: a name another mob of the enterprise bears is refused
// with a message naming that mob, and the farm stays as it was; a name
// only a mob of another enterprise bears is taken and moves no figure.

#include "app/tests/window/SampleWindow.h"
#include "controls/FairReport.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "finance/dump/DataDump.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/MobNameClash.h"
#include "livestock/mob/MobList.h"
#include "shell/dialogs/RenameMob.h"

namespace {

class MobNames : public TSampleWindowTest
{
protected:
    static TPlan& Plan() { return *FarmData().Farms().Farms(0)->Plans().ActualOrPlan(); }
    static QStringList Dump()
    {
        TDataDump dump;
        dump.FillCSV(Plan());
        return dump.Lines();
    }
    // The mob's node chosen in the tree, Rename run, and each name typed
    // into its month's cell as the user types it (a row and a name); the
    // window closed with OK. The names the cells show after each.
    QStringList Rename(const QString& Enterprise, const QString& Mob,
                       const std::vector<std::pair<int, QString>>& Names)
    {
        QStringList shown;
        Select(Node(Enterprise, Mob));
        if (HasFatalFailure())
            return shown;
        TWhenShown<TfrmRenameMob> user([&](TfrmRenameMob& Dialog) {
            TFairReport& grid = *Dialog.FairReport1();
            for (const auto& [row, name] : Names) {
                TypeIntoCell(grid, row, 2, name);
                shown << AskCell(grid, btData, row, 2).Text;
            }
            Dialog.accept();
        });
        Run("itmRename");
        EXPECT_TRUE(user.Shown());
        SettleChanges();
        return shown;
    }
    static TEnterprise* EnterpriseNamed(const QString& Name)
    {
        for (int e = 0; e < Plan().Enterprises().Count(); ++e)
            if (Plan().Enterprises().Enterprises(e)->Name() == Name)
                return Plan().Enterprises().Enterprises(e);
        return nullptr;
    }
    static int FirstMonth() { return FarmData().Farms().Farms(0)->Cal()->Run().Start1Code(); }
};

} // namespace

// The store ewes renamed Ewe Lambs, the name of their enterprise's ewe
// lambs: the ewes would wean their own lambs into themselves. Refused with
// a message naming the mob, and nothing of the farm changes.
TEST_F(MobNames, ANameAnotherMobOfTheEnterpriseBearsIsRefusedWithAMessage)
{
    Open(SampleFile());
    const QString store = QStringLiteral("Breeding Ewes - Lambs Store");
    const QByteArray bytes = Bytes();
    const QStringList dump = Dump();
    const QString undo = UndoItem();
    const QStringList shown = Rename(store, QStringLiteral("Ewes"), {{0, QStringLiteral("Ewe Lambs")}});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Ewes")}) << "the cell shows the name kept";
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().front().startsWith(
        QStringLiteral("Another mob of Breeding Ewes - Lambs Store is named \"Ewe Lambs\".")))
        << Messages().front().toStdString();
    EXPECT_TRUE(Bytes() == bytes) << "nothing written";
    EXPECT_TRUE(Dump() == dump);
    EXPECT_EQ(UndoItem(), undo) << "no step of no change";
}

// A name is what it reads: typed with blanks around it, the name of the
// enterprise's ewe lambs is refused with the message the name itself has,
// and a new name is stored, and shown, without them.
TEST_F(MobNames, ANameTypedWithBlanksAroundItIsTakenAsItReads)
{
    Open(SampleFile());
    const QString store = QStringLiteral("Breeding Ewes - Lambs Store");
    const QByteArray bytes = Bytes();
    Rename(store, QStringLiteral("Ewes"), {{0, QStringLiteral("Ewe Lambs")}});
    ASSERT_EQ(Messages().size(), 1);
    const QString refusal = Messages().front();
    for (const char* typed : {"Ewe Lambs ", " Ewe Lambs", "  Ewe Lambs  "}) {
        SCOPED_TRACE(typed);
        const QStringList shown = Rename(store, QStringLiteral("Ewes"), {{0, QLatin1String(typed)}});
        EXPECT_EQ(shown, QStringList{QStringLiteral("Ewes")}) << "the cell shows the name kept";
        EXPECT_EQ(Messages().back(), refusal);
    }
    EXPECT_EQ(Messages().size(), 4);
    EXPECT_TRUE(Bytes() == bytes) << "nothing written";

    EXPECT_EQ(Rename(store, QStringLiteral("Ewes"), {{0, QStringLiteral(" Ewe Flock  ")}}),
              QStringList{QStringLiteral("Ewe Flock")});
    const TEnterprise* enterprise = EnterpriseNamed(store);
    ASSERT_NE(enterprise, nullptr);
    bool found = false;
    for (int i = 0; i < enterprise->Mobs().Count(); ++i)
        found =
            found || enterprise->Mobs().Mobs(i)->Names().ByCode(FirstMonth()) == QStringLiteral("Ewe Flock");
    EXPECT_TRUE(found) << "stored as it reads";
    EXPECT_EQ(Messages().size(), 4);
}

// Every mob of the sample given, in its names window, the name of each
// other mob of its enterprise from the run's first month and from the
// middle of the run: each refused, the window going on; then the name of a
// mob of another enterprise, which it takes, and its own name back. The
// farm is as it was, and the two enterprises' Ewes keep their name.
TEST_F(MobNames, EveryMobRefusesTheNamesOfTheOtherMobsOfItsEnterprise)
{
    Open(SampleFile());
    const QByteArray bytes = Bytes();
    const QStringList dump = Dump();
    const int first = FirstMonth();
    int refused = 0;
    for (int e = 0; e < Plan().Enterprises().Count(); ++e) {
        TEnterprise& enterprise = *Plan().Enterprises().Enterprises(e);
        TMobList& mobs = enterprise.Mobs();
        // A name of a mob of another enterprise that none of this one bears.
        QString elsewhere;
        for (int o = 0; o < Plan().Enterprises().Count() && elsewhere.isEmpty(); ++o)
            if (o != e)
                for (int m = 0; m < Plan().Enterprises().Enterprises(o)->Mobs().Count(); ++m) {
                    const QString name =
                        Plan().Enterprises().Enterprises(o)->Mobs().Mobs(m)->Names().MostRecent(first);
                    if (elsewhere.isEmpty() && !TMobNameClash::OfName(mobs, name, first))
                        elsewhere = name;
                }
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob& mob = *mobs.Mobs(m);
            const QString own = mob.Names().ByCode(first);
            SCOPED_TRACE((enterprise.Name() + QStringLiteral(" / ") + own).toStdString());
            std::vector<std::pair<int, QString>> typed;
            QStringList expected;
            for (int o = 0; o < mobs.Count(); ++o)
                for (const int row : {0, 6}) {
                    // The name the other mob bears in the month of the row.
                    const int month = AddMonthsToCode(first, row);
                    const QString other = mobs.Mobs(o)->Names().MostRecent(month);
                    if (o == m || other == mob.Names().MostRecent(month))
                        continue;
                    typed.emplace_back(row, other);
                    const QString stored = mob.Names().ByCode(month);
                    expected << (stored.isEmpty() ? QStringLiteral("\"") : stored);
                }
            typed.emplace_back(0, elsewhere);
            expected << elsewhere;
            typed.emplace_back(0, own);
            expected << own;
            const int before = static_cast<int>(Messages().size());
            const QStringList shown = Rename(enterprise.Name(), mob.Name(), typed);
            EXPECT_EQ(shown, expected);
            const int messages = static_cast<int>(Messages().size()) - before;
            EXPECT_EQ(messages, static_cast<int>(typed.size()) - 2) << "one message for each name refused";
            refused += messages;
            EXPECT_EQ(mob.Names().ByCode(first), own);
        }
    }
    EXPECT_GT(refused, 40);
    EXPECT_TRUE(Dump() == dump) << "no figure moves";
    EXPECT_TRUE(Bytes() == bytes) << "the farm as it was";
}

// A name that only a mob of another enterprise bears is the mob's to take:
// the sample's Lambs Prime ewes named anew and named Ewes again, beside the
// Lambs Store's Ewes, keep every figure through a save and a reopen.
TEST_F(MobNames, ANameOfAMobOfAnotherEnterpriseIsTaken)
{
    Open(SampleFile());
    const QString prime = QStringLiteral("Breeding Ewes - Lambs Prime");
    const QStringList dump = Dump();
    EXPECT_EQ(Rename(prime, QStringLiteral("Ewes"), {{0, QStringLiteral("Flock")}}), QStringList{"Flock"});
    EXPECT_EQ(Rename(prime, QStringLiteral("Flock"), {{0, QStringLiteral("Ewes")}}), QStringList{"Ewes"});
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Dump() == dump);
    const QString file = FarmFolder() + QStringLiteral("/names.rvx");
    FarmData().Farms().Farms(0)->SaveToFile(file);
    FarmData().CloseAll();
    ASSERT_NE(FarmData().OpenFarm(file), nullptr);
    EXPECT_TRUE(Dump() == dump) << "the farm opened again computes as the window did";
}
