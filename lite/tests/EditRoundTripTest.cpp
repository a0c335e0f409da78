// Round trips through the Lite edit wizards: every mob of a farm opened in
// Edit Mob, one field changed as a user changes it (keys to the focused
// field, Next clicked to the end), and the farm compared with itself
// before: only what that field governs may differ, and typing the old
// value back gives the farm's bytes again. A walk with nothing changed
// closes and writes nothing.

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/app/NumberText.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/undo/UndoLog.h"
#include "events/EventSet.h"
#include "events/acquire/WeanIn.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/MobTemplate.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/ShowdayProModel.h"
#include "lite/tests/FarmDescription.h"
#include "lite/tests/LiteTesting.h"
#include "livestock/MobNameClash.h"
#include "pasture/Utilisation.h"
#include "shell/tests/DialogTesting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

// The standard farm with one standard enterprise at its base size, on a
// block large enough to feed it.
TFarm* StandardEnterpriseFarm(int Index)
{
    TFarm* farm = FarmData().AddFarm();
    TFarmGenerator generator;
    generator.FillStandardFarm(*farm);
    generator.AddStandardEnterprise(*farm, Index, TFarmGenerator::StandardBaseCount(Index));
    TPlan& plan = *farm->Plans().ActualOrPlan();
    TBlock& block = *plan.Blocks().Blocks(0);
    TShowdayProModel::ScaleBlock(block, 1000 / block.Area());
    plan.MatchGrowthToDemand();
    return farm;
}

// The wizards driven as a user drives them, for a farm they make.
class TWizardUser
{
public:
    explicit TWizardUser(TManualClock& AClock) : FClock(AClock) {}

    template<class W> void Open(W& Wizard, TFarm* Farm, const QString& Task)
    {
        FClock.AdvanceSeconds(1);
        UndoLog.Add(Task);
        FarmData().SaveSnapshot();
        Wizard.SetOnCloseBox([this](TViewFrame*) { ++FClosed; });
        Wizard.SetSelObject(Farm);
        Wizard.show();
    }
    static void Type(QLineEdit& Edit, const QString& Text)
    {
        Edit.selectAll();
        QTest::keyClicks(&Edit, Text);
        emit Edit.editingFinished();
    }
    static void Next(TFrameLiteWizard& Wizard) { QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton); }

    // A mob of a class, its numbers, its matings (the dates left to the
    // wizard but the first mating's and weaning's, when given) and where
    // each group of its young goes, through Add a Mob.
    struct TNewMob
    {
        QString Enterprise;
        QString Class;
        QString Number;
        QString Weight;
        bool Mated1 = false;
        QString MateDate1;
        QString WeanDate1;
        QString Pct1;
        bool Mated2 = false;
        QStringList Young;
        // Young stock weaned on the farm on the wizard's day.
        bool WeanedHere = false;
    };
    static TNewMob Mob(const QString& Enterprise, const QString& Class, const QString& Number,
                       const QString& Weight)
    {
        TNewMob mob;
        mob.Enterprise = Enterprise;
        mob.Class = Class;
        mob.Number = Number;
        mob.Weight = Weight;
        return mob;
    }
    void AddMob(TFarm* Farm, const TNewMob& Mob)
    {
        TFrameNewMob wizard;
        Open(wizard, Farm, QStringLiteral("Add a Mob"));
        ChooseEntry(*wizard.edtEnterprise(), Mob.Enterprise);
        ChooseEntry(*wizard.edtStockClass(), Mob.Class);
        if (Mob.WeanedHere) {
            if (wizard.edtWeanedAtStart()->isChecked())
                QTest::mouseClick(wizard.edtWeanedAtStart(), Qt::LeftButton);
            QTest::mouseClick(wizard.rbWeanedHere(), Qt::LeftButton);
        }
        Next(wizard);
        Type(*wizard.edtStartNum(), Mob.Number);
        Type(*wizard.edtStartWt(), Mob.Weight);
        for (int n : {1, 2})
            if (wizard.edtShear(n)->isVisible() && !wizard.edtShear(n)->isChecked())
                QTest::mouseClick(wizard.edtShear(n), Qt::LeftButton);
        Next(wizard);
        if (Mob.Mated1) {
            QTest::mouseClick(wizard.edtMated(1), Qt::LeftButton);
            if (!Mob.MateDate1.isEmpty()) {
                Type(*wizard.edtMateDate(1), Mob.MateDate1);
                wizard.edtMateDate(1)->Commit();
            }
            if (!Mob.WeanDate1.isEmpty()) {
                Type(*wizard.edtWeanDateN(1), Mob.WeanDate1);
                wizard.edtWeanDateN(1)->Commit();
            }
            if (!Mob.Pct1.isEmpty())
                Type(*wizard.edtWeanPct(1), Mob.Pct1);
        }
        if (Mob.Mated2)
            QTest::mouseClick(wizard.edtMated(2), Qt::LeftButton);
        // A wizard that saved the mob (its young weaned after the run) is
        // left alone: Next again would add it again.
        for (const QString& young : Mob.Young) {
            if (FClosed != 0)
                break;
            Next(wizard);
            if (FClosed == 0)
                ChooseEntry(*wizard.edtMobs(), young);
        }
        while (FClosed == 0 && wizard.isVisible())
            Next(wizard);
        FClosed = 0;
    }

private:
    TManualClock& FClock;
    int FClosed = 0;
};

// The first matings typed for dams in lamb, in calf or in fawn at the
// start (an empty date: the wizard's); the other dates are the wizard's.
struct TFirstMatings
{
    QString Ewes;
    QString Cows;
    QString Hinds;
};

// A farm the wizards make: a short-term run from the month given, a block,
// breeding ewes pregnant at the start and mated in the year (or, in a run
// from January, mated in the year alone) whose lambs go into new mobs,
// rams, wether lambs weaned on the farm, cows and hinds likewise. Given
// first matings, the dams are pregnant at the start by those, whatever the
// month.
TFarm* WizardFarm(TManualClock& Clock, int StartMonth, const std::optional<TFirstMatings>& First = {})
{
    TFarm* farm = FarmData().AddFarm();
    farm->Clear();
    farm->General().SetLongTerm(false);
    const int year = StartMonth == 1 ? 2013 : 2012;
    for (TMonthRange* range : {&farm->Cal()->Run(), &farm->Cal()->Display()})
        range->SetStart1Code(year * 100 + StartMonth);
    farm->Cal()->Run().SetCount(12);
    farm->TouchAll();
    farm->SetName(QStringLiteral("Wizard Farm"));
    LoadFarmDefaults(*farm);
    TPlan& plan = *farm->Plans().ActualOrPlan();
    plan.SetCapValMonthCode(farm->Cal()->Run().LastCode());
    TBlock& block = *plan.Blocks().AddItem();
    block.SetName(QStringLiteral("Block 1"));
    block.SetPasture(farm->Pastures().Pasture(1));
    block.Paddocks().SetArea(1500);
    const TMonthList& months = farm->Cal()->Display().Months();
    for (int i = 0; i < months.Count(); ++i)
        block.SetPGRBase(months.Months(i)->Code(), 0,
                         TFarmGenerator::StandardGrowthRates()[static_cast<std::size_t>(
                             (MonthOfCode(months.Months(i)->Code()) + 5) % 12)]);
    plan.Blocks().SetInitialCover(1800);

    TWizardUser user(Clock);
    const bool july = StartMonth == 7;
    using TNewMob = TWizardUser::TNewMob;
    TNewMob ewes = TWizardUser::Mob(QStringLiteral("<New Sheep Enterprise>"), QStringLiteral("Ewes"),
                                    QStringLiteral("1500"), QStringLiteral("62"));
    ewes.Mated1 = july || First;
    ewes.MateDate1 = First ? First->Ewes : QString();
    ewes.Pct1 = QStringLiteral("130");
    ewes.Mated2 = true;
    ewes.Young = {QStringLiteral("<New Ewe Lambs Mob>"), QStringLiteral("<New Ram Lambs Mob>")};
    user.AddMob(farm, ewes);
    user.AddMob(farm, TWizardUser::Mob(QStringLiteral("Sheep"), QStringLiteral("Rams"), QStringLiteral("20"),
                                       QStringLiteral("70")));
    TNewMob wethers = TWizardUser::Mob(QStringLiteral("Sheep"), QStringLiteral("Wether Lambs"),
                                       QStringLiteral("400"), QStringLiteral("28"));
    wethers.WeanedHere = true;
    user.AddMob(farm, wethers);
    TNewMob cows = TWizardUser::Mob(QStringLiteral("<New Beef Enterprise>"), QStringLiteral("Cows"),
                                    QStringLiteral("100"), QStringLiteral("500"));
    cows.Mated1 = july || First;
    cows.MateDate1 = First ? First->Cows : QString();
    cows.Mated2 = true;
    cows.Young = {QStringLiteral("<New Heifer Calves Mob>"), QStringLiteral("<New Steer Calves Mob>")};
    user.AddMob(farm, cows);
    TNewMob hinds = TWizardUser::Mob(QStringLiteral("<New Deer Enterprise>"), QStringLiteral("Hinds"),
                                     QStringLiteral("300"), QStringLiteral("110"));
    hinds.Mated1 = july || First;
    if (First)
        hinds.MateDate1 = First->Hinds;
    else
        hinds.WeanDate1 = QStringLiteral("01 Mar 2013");
    hinds.Mated2 = true;
    hinds.Young = {QStringLiteral("<New Hind Fawns Mob>"), QStringLiteral("<New Stag Fawns Mob>")};
    user.AddMob(farm, hinds);
    return farm;
}

// The Lite sample with a mob of breeding hinds added by the wizard: 300
// head at 110 kg, pregnant at the start (mated 1 April 2012, weaned 1 March
// 2013, 85 %) and mated in the year, the fawns weaned into new mobs.
TFarm* SampleWithHinds(TManualClock& Clock)
{
    TFarm* farm = FarmData().AddFarm();
    farm->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TWizardUser user(Clock);
    TWizardUser::TNewMob hinds =
        TWizardUser::Mob(QStringLiteral("<New Deer Enterprise>"), QStringLiteral("Hinds"),
                         QStringLiteral("300"), QStringLiteral("110"));
    hinds.Mated1 = true;
    hinds.WeanDate1 = QStringLiteral("01 Mar 2013");
    hinds.Mated2 = true;
    hinds.Young = {QStringLiteral("<New Hind Fawns Mob>"), QStringLiteral("<New Stag Fawns Mob>")};
    user.AddMob(farm, hinds);
    return farm;
}

struct TWalkFarm
{
    const char* Name;
    std::function<TFarm*(TManualClock&)> Make;
};

std::vector<TWalkFarm> WalkFarms()
{
    std::vector<TWalkFarm> farms{
        {"Sample",
         [](TManualClock&) {
             TFarm* farm = FarmData().AddFarm();
             farm->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
             return farm;
         }},
        {"SampleWithHinds", SampleWithHinds},
        {"WizardJuly", [](TManualClock& Clock) { return WizardFarm(Clock, 7); }},
        {"WizardJanuary", [](TManualClock& Clock) { return WizardFarm(Clock, 1); }},
        // Dams pregnant at the start, the cows mated long before the run,
        // so that the year's mating the wizard proposes falls before it.
        {"WizardJulyInCalf",
         [](TManualClock& Clock) {
             return WizardFarm(Clock, 7, TFirstMatings{QString(), QStringLiteral("01 May 2011"), QString()});
         }},
        {"WizardJanuaryInCalf",
         [](TManualClock& Clock) {
             return WizardFarm(
                 Clock, 1,
                 TFirstMatings{QStringLiteral("01 Oct 2012"), QStringLiteral("01 Nov 2011"), QString()});
         }},
    };
    static const char* const standard[] = {"Standard0",  "Standard1",  "Standard2",  "Standard3",
                                           "Standard4",  "Standard5",  "Standard6",  "Standard7",
                                           "Standard8",  "Standard9",  "Standard10", "Standard11",
                                           "Standard12", "Standard13", "Standard14"};
    for (int i = 0; i < TFarmGenerator::StandardEnterpriseCount; ++i)
        farms.push_back({standard[i], [i](TManualClock&) { return StandardEnterpriseFarm(i); }});
    return farms;
}

// The young a mob's transfers out wean, as its run finds them.
int YoungWeaned(TMob& Mob)
{
    Mob.MobPeriods().Count();
    int young = 0;
    TEventList& events = Mob.Events();
    for (int i = 0; i < events.Count(); ++i)
        if (auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
            transfer && !transfer->IsNull() && transfer->IsOffspring())
            young += transfer->Offspring().Number();
    return young;
}

// One field of page 2 and what a change of it may change of its mob: the
// line of the opening or weaning it is, and for the number, the count of
// the dams mated before the year and the young that follow it.
struct TFieldChange
{
    const char* What;
    std::function<QLineEdit*(TFrameLiteMobWizard&)> Field;
    // The text typed for the text shown.
    std::function<QString(const QString&, TFrameLiteMobWizard&)> Changed;
    QStringList Governs;
};

const std::vector<TFieldChange>& FieldChanges()
{
    static const std::vector<TFieldChange> changes{
        {"the start weight",
         [](TFrameLiteMobWizard& W) -> QLineEdit* { return W.edtStartWt(); },
         [](const QString& Shown, TFrameLiteMobWizard&) {
             return FormatFloat(Shown.contains(QLatin1Char('.')) ? QStringLiteral("0.0")
                                                                 : QStringLiteral("0"),
                                TextToFloat(Shown).value_or(0) + 1);
         },
         {QStringLiteral(" opening weight"), QStringLiteral(" Wean In ")}},
        {"the start number",
         [](TFrameLiteMobWizard& W) -> QLineEdit* { return W.edtStartNum(); },
         [](const QString& Shown, TFrameLiteMobWizard&) {
             const int number = TextToInt(Shown).value_or(0);
             return QString::number(number + std::max(1, number / 10));
         },
         {QStringLiteral(" opening number"), QStringLiteral(" Wean In "), QStringLiteral(" mating "),
          QStringLiteral(" Transfer Out "), QStringLiteral(" held")}},
        {"the first shearing's date",
         [](TFrameLiteMobWizard& W) -> QLineEdit* { return W.edtShearDate(1); },
         [](const QString&, TFrameLiteMobWizard& W) {
             // A week on, or back where that leaves the run.
             TTavlDateEdit& field = *W.edtShearDate(1);
             const TDateTime on = field.Date() + 7;
             return FormatDateTime(field.Format(), on <= field.Max() ? on : field.Date() - 7);
         },
         {QStringLiteral(" Shearing ")}},
    };
    return changes;
}

class EditRoundTrip : public TShellTest, public ::testing::WithParamInterface<TWalkFarm>
{
protected:
    ~EditRoundTrip() override
    {
        FarmData().CloseAll();
        UndoLog.Purge(std::numeric_limits<TDateTime>::max());
    }

    static QByteArray Bytes(TFarm& Farm)
    {
        // The farm's runs brought up to date first: an aged mob's opening,
        // and a block's make-up never given, are kept as its runs find them.
        Figures(Farm);
        DescribeFarm(Farm);
        TStream stream;
        Farm.WriteStream(stream);
        return stream.Data();
    }

    // The farm made again from the file it was kept in.
    TFarm* Reload()
    {
        FarmData().CloseAll();
        TFarm* farm = FarmData().AddFarm();
        farm->LoadFromFile(File);
        return farm;
    }

    // The farm kept in the walk's file and made again from it, no step
    // left to undo: the walk begins as the user who opens the file.
    TFarm* KeptAndReloaded(TFarm& Farm)
    {
        File = FarmFolder() + QStringLiteral("/walk.rvl");
        Farm.SaveToFile(File);
        TFarm* farm = Reload();
        UndoLog.Purge(std::numeric_limits<TDateTime>::max());
        return farm;
    }

    // Edit Mob on the mob as the Lite view opens it: its undo step and the
    // farm's snapshot first; shown and active, for keys.
    std::unique_ptr<TFrameEditMob> OpenEdit(TFarm& Farm, TMob& Mob)
    {
        Clock.AdvanceSeconds(1);
        UndoLog.Add(QStringLiteral("Edit Mob"));
        FarmData().SaveSnapshot();
        auto wizard = std::make_unique<TFrameEditMob>();
        wizard->SetOnCloseBox([this](TViewFrame*) { ++Closed; });
        wizard->SetSelObject(&Farm);
        wizard->SetSubObject(&Mob);
        wizard->show();
        wizard->activateWindow();
        EXPECT_TRUE(WaitForActive(wizard.get()));
        Closed = 0;
        return wizard;
    }

    // Next clicked until the wizard closes; the last button's caption.
    QString NextToTheEnd(TFrameLiteWizard& Wizard)
    {
        QString last;
        for (int page = 0; page < 16 && Closed == 0; ++page) {
            last = Wizard.btnNext1()->text();
            EXPECT_TRUE(Wizard.btnNext1()->isEnabled()) << last.toStdString();
            QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton);
        }
        EXPECT_EQ(Closed, 1) << "the wizard closes";
        return last;
    }

    // The walk of one field of one mob: changed, compared, and typed back.
    // False when the farm is not as it was afterwards.
    bool WalkField(TFarm& Farm, TMob& Mob, const QString& Path, const TFieldChange& Change)
    {
        SCOPED_TRACE(Change.What);
        QString shown;
        QString typed;
        {
            const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(Farm, Mob);
            QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
            QLineEdit* field = Change.Field(*wizard);
            if (wizard->PageIndex() != 1 || !field->isVisible()) {
                wizard->btnCancel1()->click();
                return true;
            }
            if (!field->isEnabled()) {
                // Shown but not offered: the page says why.
                EXPECT_TRUE(wizard->lblStartFixed()->isVisible());
                EXPECT_FALSE(wizard->lblStartFixed()->text().isEmpty());
                wizard->btnCancel1()->click();
                return true;
            }
            shown = field->text();
            typed = Change.Changed(shown, *wizard);
            wizard->btnCancel1()->click();
        }
        const QByteArray bytes = Bytes(Farm);
        const QStringList figures = Figures(Farm);
        const TFarmDescription before = DescribeFarm(Farm);
        const int young = YoungWeaned(Mob);
        const int number = Mob.Events().Initial().Adult().Number();

        for (const QString& text : {typed, shown}) {
            const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(Farm, Mob);
            QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
            TypeKeysInto(*Change.Field(*wizard), text);
            if (::testing::Test::HasFatalFailure())
                return false;
            // Left for the next field, which reads it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes") << text.toStdString();
            if (text == shown)
                break;
            const TFarmDescription after = DescribeFarm(Farm);
            const QStringList changes = DescriptionChanges(before, after, [&](const QString& Key) {
                for (const QString& governed : Change.Governs)
                    if (Key.startsWith(Path + governed))
                        return true;
                return false;
            });
            EXPECT_TRUE(changes.isEmpty()) << shown.toStdString() << " to " << typed.toStdString() << ":\n"
                                           << changes.join(QLatin1Char('\n')).toStdString();
            const int numberAfter = Mob.Events().Initial().Adult().Number();

            if (numberAfter != number && number > 0 && young > 0) {
                // The young follow the dams, as the weaning percent gives.
                const double most = young * static_cast<double>(numberAfter) / number;
                const int weaned = YoungWeaned(Mob);
                EXPECT_GE(weaned, young) << "the young weaned";
                EXPECT_LE(weaned, most + std::max(3.0, most * 0.02)) << "the young weaned";
            }
        }
        // The value typed back is the farm as it was; or, where it was the
        // weight in force of a mob with none entered, the farm with that
        // weight entered, and the same figures.
        if (Bytes(Farm) == bytes)
            return true;
        const QStringList back = DescriptionChanges(before, DescribeFarm(Farm), [&](const QString& Key) {
            const auto was = before.find(Key);
            return was != before.end() && was->second == QStringLiteral("0") &&
                   (Key == Path + QStringLiteral(" opening weight") ||
                    Key == Path + QStringLiteral(" opening wool"));
        });
        EXPECT_TRUE(back.isEmpty()) << shown.toStdString() << " typed back leaves another farm:\n"
                                    << back.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Figures(Farm) == figures) << shown.toStdString() << " typed back leaves other figures";
        return back.isEmpty();
    }

    // Edit Mob shows each of the two matings a mob may hold that the run
    // reaches (weaning on or after its start): one not shown would be
    // added again by its tick.
    static void ExpectEachMatingShown(TFarm& Farm, TMob& Mob, const TMobTemplate& Read)
    {
        TMatingList& matings = Mob.Matings();
        if (matings.Count() > 2)
            return;
        const TDateTime runStart = Farm.Cal()->Run().StartDate();
        for (int i = 0; i < matings.Count(); ++i) {
            TMating* mating = matings.Matings(i);
            if (mating->WeanDate() < runStart)
                continue;
            EXPECT_TRUE((Read.Mated1 && Read.Shown1.Mating == mating) ||
                        (Read.Mated2 && Read.Shown2.Mating == mating))
                << "mating " << i << ", mated "
                << FormatDateTime(QStringLiteral("dd mmm yyyy"), mating->MateDate()).toStdString()
                << ", is shown";
        }
    }

    // The farm's data dump.
    static QStringList Figures(TFarm& Farm)
    {
        TDataDump dump;
        dump.FillCSV(*Farm.Plans().ActualOrPlan());
        return dump.Lines();
    }

    void Walk()
    {
        TFarm* farm = GetParam().Make(Clock);
        ASSERT_NE(farm, nullptr);

        farm = KeptAndReloaded(*farm);
        TPlan* plan = farm->Plans().ActualOrPlan();
        for (int e = 0; e < plan->Enterprises().Count(); ++e)
            for (int m = 0; m < plan->Enterprises().Enterprises(e)->Mobs().Count(); ++m) {
                TMob* mob = plan->Enterprises().Enterprises(e)->Mobs().Mobs(m);
                const QString path =
                    plan->Enterprises().Enterprises(e)->Name() + QLatin1Char('/') + mob->Name();
                SCOPED_TRACE(path.toStdString());
                {
                    SCOPED_TRACE("nothing changed");
                    const QByteArray bytes = Bytes(*farm);
                    const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(*farm, *mob);
                    ExpectEachMatingShown(*farm, *mob, wizard->OldMob());
                    EXPECT_EQ(NextToTheEnd(*wizard), "Close");
                    EXPECT_TRUE(Bytes(*farm) == bytes) << "nothing written";
                }
                for (const TFieldChange& change : FieldChanges())
                    if (!WalkField(*farm, *mob, path, change)) {
                        farm = Reload();
                        plan = farm->Plans().ActualOrPlan();
                        mob = plan->Enterprises().Enterprises(e)->Mobs().Mobs(m);
                    }
                UndoLog.Purge(std::numeric_limits<TDateTime>::max());
            }
    }

    // One edit of a wizard other than the mob's: the wizard opened on its
    // object as the Lite view opens it, the field changed (nullptr: none),
    // and what the field governs of the farm's description.
    struct TObjectEdit
    {
        QString What;
        std::function<std::unique_ptr<TFrameLiteWizard>(TFarm&)> Open;
        std::function<QLineEdit*(TFrameLiteWizard&)> Field;
        std::function<QString(const QString&)> Changed;
        std::function<bool(const QString&)> Governs;
        // Typed back, the figures are the same (a block's area too: its
        // paddocks come back as they were, not scaled there and back).
        bool SameFiguresBack = true;
    };

    template<class W> std::unique_ptr<TFrameLiteWizard> OpenWizard(TFarm& Farm, TStoreObject* Object)
    {
        Clock.AdvanceSeconds(1);
        UndoLog.Add(QStringLiteral("Edit"));
        FarmData().SaveSnapshot();
        auto wizard = std::make_unique<W>();
        wizard->SetOnCloseBox([this](TViewFrame*) { ++Closed; });
        wizard->SetSelObject(&Farm);
        if (Object)
            wizard->SetSubObject(Object);
        wizard->show();
        wizard->activateWindow();
        EXPECT_TRUE(WaitForActive(wizard.get()));
        Closed = 0;
        return wizard;
    }

    // A crop on the first block and a supplement of a new feed, each made by
    // its wizard, when the farm has none.
    void AddCropAndSupplement(TFarm& Farm)
    {
        TPlan& plan = *Farm.Plans().ActualOrPlan();
        if (plan.Blocks().CropCount() == 0) {
            auto wizard = OpenWizard<TFrameNewCrop>(Farm, nullptr);
            auto& crop = static_cast<TFrameNewCrop&>(*wizard);
            TypeKeysInto(*crop.edtName(), QStringLiteral("Turnips"));
            NextToTheEnd(crop);
        }
        if (plan.Supps().Count() == 0 || !plan.Supps().Supps(plan.Supps().Count() - 1)->Marked()) {
            auto wizard = OpenWizard<TFrameNewSupp>(Farm, nullptr);
            auto& supp = static_cast<TFrameNewSupp&>(*wizard);
            ChooseEntry(*supp.edtFeed(), QStringLiteral("<New Feed Type>"));
            TypeKeysInto(*supp.edtUnits(), QStringLiteral("bales"));
            TypeKeysInto(*supp.edtUnitSize(), QStringLiteral("300"));
            TypeKeysInto(*supp.edtDM(), QStringLiteral("40"));
            TypeKeysInto(*supp.edtMD(), QStringLiteral("10"));
            NextToTheEnd(supp);
            TSupplement& made = *plan.Supps().Supps(plan.Supps().Count() - 1);
            made.SetFedOut(Farm.Cal()->Display().Start1Code(), false, 10);
        }
    }

    // The edits of every block, crop and supplement of the farm, and of the
    // farm itself: its name, and where the run stays short-term, its start
    // cover.
    std::vector<TObjectEdit> ObjectEdits(TFarm& Farm)
    {
        std::vector<TObjectEdit> edits;
        const auto more = [](const QString& Shown) {
            return FormatFloat(QStringLiteral("0.0"), TextToFloat(Shown).value_or(0) + 1);
        };
        const auto exactly = [](const QString& Key) {
            return std::function<bool(const QString&)>([Key](const QString& Line) { return Line == Key; });
        };
        TPlan& plan = *Farm.Plans().ActualOrPlan();
        for (int b = 0; b < plan.Blocks().Count(); ++b) {
            const QString block = QStringLiteral("block %1").arg(b);
            const auto open = [this, b](TFarm& F) {
                return OpenWizard<TFrameEditBlock>(F, F.Plans().ActualOrPlan()->Blocks().Blocks(b));
            };
            edits.push_back({block + QStringLiteral(": nothing"), open, {}, {}, {}});
            edits.push_back(
                {block + QStringLiteral(": the area"), open,
                 [](TFrameLiteWizard& W) -> QLineEdit* { return static_cast<TFrameEditBlock&>(W).edtArea(); },
                 more, exactly(block)});
            for (int c = 0; c < plan.Blocks().Blocks(b)->Crops().Count(); ++c) {
                const QString crop = QStringLiteral("%1 crop %2").arg(block).arg(c);
                const auto openCrop = [this, b, c](TFarm& F) {
                    return OpenWizard<TFrameEditCrop>(
                        F, F.Plans().ActualOrPlan()->Blocks().Blocks(b)->Crops().Crops(c));
                };
                edits.push_back({crop + QStringLiteral(": nothing"), openCrop, {}, {}, {}});
                edits.push_back({crop + QStringLiteral(": the area"), openCrop,
                                 [](TFrameLiteWizard& W) -> QLineEdit* {
                                     return static_cast<TFrameEditCrop&>(W).edtArea();
                                 },
                                 more, exactly(crop)});
            }
        }
        for (int i = 0; i < plan.Supps().Count(); ++i) {
            TFeed* feed = plan.Supps().Supps(i)->Feed();
            if (!feed)
                continue;
            const QString line = QStringLiteral("feed %1").arg(Farm.Feeds().IndexOf(feed));
            const auto openSupp = [this, i](TFarm& F) {
                return OpenWizard<TFrameEditSupp>(F, F.Plans().ActualOrPlan()->Supps().Supps(i));
            };
            const QString supp = QStringLiteral("supplement %1").arg(i);
            edits.push_back({supp + QStringLiteral(": nothing"), openSupp, {}, {}, {}});
            edits.push_back(
                {supp + QStringLiteral(": the unit size"), openSupp,
                 [](TFrameLiteWizard& W) -> QLineEdit* {
                     return static_cast<TFrameEditSupp&>(W).edtUnitSize();
                 },
                 [](const QString& Shown) { return QString::number(TextToInt(Shown).value_or(0) + 1); },
                 exactly(line)});
        }
        // The farm wizard empties the farm's file name.
        const auto openFarm = [this](TFarm& F) { return OpenWizard<TFrameEditFarm>(F, nullptr); };
        const auto farmLines = [](const QString& Key) {
            return Key == QStringLiteral("farm") || Key == QStringLiteral("farm file");
        };
        edits.push_back({QStringLiteral("the farm: nothing"), openFarm, {}, {}, farmLines});
        edits.push_back(
            {QStringLiteral("the farm: the name"), openFarm,
             [](TFrameLiteWizard& W) -> QLineEdit* { return static_cast<TFrameEditFarm&>(W).edtName(); },
             [](const QString& Shown) { return Shown + QStringLiteral(" Two"); }, farmLines});
        // A new start cover turns a long-term run short-term.
        if (!Farm.LongTerm())
            edits.push_back(
                {QStringLiteral("the farm: the start cover"), openFarm,
                 [](TFrameLiteWizard& W) -> QLineEdit* {
                     return static_cast<TFrameEditFarm&>(W).edtStartCover();
                 },
                 [](const QString& Shown) { return QString::number(TextToInt(Shown).value_or(0) + 100); },
                 [farmLines](const QString& Key) {
                     return farmLines(Key) || (Key.startsWith(QStringLiteral("block ")) &&
                                               !Key.contains(QStringLiteral("crop")));
                 }});
        return edits;
    }

    // The edit with nothing changed writes nothing (but what the wizard
    // writes each time it finishes); with the field changed, only what the
    // field governs changes; typed back, the farm is as it was.
    void WalkObjectEdit(TFarm& Farm, const TObjectEdit& Edit)
    {
        SCOPED_TRACE(Edit.What.toStdString());
        const QByteArray bytes = Bytes(Farm);
        const QStringList figures = Figures(Farm);
        const TFarmDescription before = DescribeFarm(Farm);
        const auto expectAsBefore = [&](const char* Step, bool SameFigures) {
            if (Bytes(Farm) == bytes)
                return;
            // Only what the wizard writes each time it finishes may differ.
            const QStringList changes =
                DescriptionChanges(before, DescribeFarm(Farm), [&](const QString& Key) {
                    return Key == QStringLiteral("farm file") && Edit.Governs && Edit.Governs(Key);
                });
            EXPECT_TRUE(changes.isEmpty()) << Step << ":\n" << changes.join(QLatin1Char('\n')).toStdString();
            if (!SameFigures)
                return;
            const QStringList now = Figures(Farm);
            QStringList differ;
            for (qsizetype i = 0; i < std::min(now.size(), figures.size()); ++i)
                if (now[i] != figures[i] && differ.size() < 6)
                    differ << figures[i] + QStringLiteral(" became ") + now[i];
            EXPECT_TRUE(now == figures) << Step << ": other figures\n"
                                        << differ.join(QLatin1Char('\n')).toStdString();
        };
        if (!Edit.Field) {
            const std::unique_ptr<TFrameLiteWizard> wizard = Edit.Open(Farm);
            const QString last = NextToTheEnd(*wizard);
            EXPECT_TRUE(last == QStringLiteral("Close") || last == QStringLiteral("Save Changes") ||
                        last == QStringLiteral("OK"))
                << last.toStdString();
            expectAsBefore("nothing changed", true);
            return;
        }
        QString shown;
        QString typed;
        for (int step = 0; step < 2; ++step) {
            const std::unique_ptr<TFrameLiteWizard> wizard = Edit.Open(Farm);
            QLineEdit* field = Edit.Field(*wizard);
            if (step == 0) {
                shown = field->text();
                typed = Edit.Changed(shown);
            }
            TypeKeysInto(*field, step == 0 ? typed : shown);
            if (::testing::Test::HasFatalFailure())
                return;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString last = NextToTheEnd(*wizard);
            EXPECT_TRUE(last == QStringLiteral("Save Changes") || last == QStringLiteral("OK"))
                << last.toStdString();
            if (step == 0) {
                const QStringList changes = DescriptionChanges(before, DescribeFarm(Farm), Edit.Governs);
                EXPECT_TRUE(changes.isEmpty())
                    << shown.toStdString() << " to " << typed.toStdString() << ":\n"
                    << changes.join(QLatin1Char('\n')).toStdString();
            }
        }
        expectAsBefore("typed back", Edit.SameFiguresBack);
    }

    TManualClock Clock;
    QString File;
    int Closed = 0;
};

} // namespace

TEST_P(EditRoundTrip, EveryMobKeepsWhatTheFieldChangedDoesNotGovern)
{
    Walk();
}

// Edit Block, Edit Crop, Edit Supplement and Edit Farm, each with nothing
// changed and with one field changed and typed back.
TEST_P(EditRoundTrip, EveryBlockCropSupplementAndTheFarmKeepWhatTheFieldDoesNotGovern)
{
    TFarm* farm = GetParam().Make(Clock);
    ASSERT_NE(farm, nullptr);
    AddCropAndSupplement(*farm);
    if (HasFatalFailure())
        return;
    farm = KeptAndReloaded(*farm);
    for (const TObjectEdit& edit : ObjectEdits(*farm))
        WalkObjectEdit(*farm, edit);
}

INSTANTIATE_TEST_SUITE_P(Farms, EditRoundTrip, ::testing::ValuesIn(WalkFarms()),
                         [](const ::testing::TestParamInfo<TWalkFarm>& Info) { return Info.param.Name; });

// Names through a save and a reopen ------------------------------------------

namespace {

// The first lines of two data dumps that differ, for a failure's message.
std::string DumpLinesThatDiffer(const QStringList& Was, const QStringList& Now)
{
    QStringList differ;
    for (qsizetype i = 0; i < std::max(Was.size(), Now.size()) && differ.size() < 6; ++i) {
        const QString was = i < Was.size() ? Was[i] : QStringLiteral("(none)");
        const QString now = i < Now.size() ? Now[i] : QStringLiteral("(none)");
        if (was != now)
            differ << was + QStringLiteral(" became ") + now;
    }
    return differ.join(QLatin1Char('\n')).toStdString();
}

// Each name given alone as a user gives it, the farm saved and read again:
// the data dump of the file read again is what the window showed before
// the save; named back, the farm read again is the one the walk began
// with. Mobs are renamed through Edit Mob and through the objects tree's
// rename in place, each way there and the other back; blocks, crops,
// supplements and the farm through their wizards' name fields.
class EditRoundTripNames : public EditRoundTrip
{
protected:
    // The farm the walk begins with, as its file reads; with a crop and a
    // supplement the wizards make where it has none, when asked.
    TFarm* StartFarm(bool WithCropAndSupplement)
    {
        TFarm* farm = GetParam().Make(Clock);
        if (!farm)
            return nullptr;
        if (WithCropAndSupplement) {
            AddCropAndSupplement(*farm);
            if (HasFatalFailure())
                return nullptr;
        }
        File = FarmFolder() + QStringLiteral("/names.rvl");
        farm->SaveToFile(File);
        return OpenAgain();
    }

    // The farm opened again from its file as the program opens a farm, its
    // transfers linked over the open farms.
    TFarm* OpenAgain()
    {
        FarmData().CloseAll();
        TFarm* farm = FarmData().OpenFarm(File);
        UndoLog.Purge(std::numeric_limits<TDateTime>::max());
        return farm;
    }

    // The farm saved and read again, the figures the window showed before
    // the save compared with those of the file read.
    TFarm* ExpectSameFiguresReadAgain(TFarm& Farm, const QStringList& Shown, const char* Step)
    {
        Farm.SaveToFile(File);
        TFarm* read = OpenAgain();
        const QStringList figures = Figures(*read);
        EXPECT_TRUE(figures == Shown) << Step << ": the file read again\n"
                                      << DumpLinesThatDiffer(Shown, figures);
        return read;
    }

    static TMob* MobAt(TFarm& Farm, int Enterprise, int Index)
    {
        return Farm.Plans().ActualOrPlan()->Enterprises().Enterprises(Enterprise)->Mobs().Mobs(Index);
    }

    // Whether another mob of the farm sends animals to the mob: what a
    // rename may lose.
    static bool SentTo(TFarm& Farm, const TMob& Mob)
    {
        for (TMob* sender : MobsOfFarm(&Farm)) {
            TEventList& events = sender->Events();
            for (int i = 0; i < events.Count(); ++i)
                if (auto* transfer = dynamic_cast<TTransferOut*>(events.Events(i));
                    transfer && sender != &Mob && transfer->Dest().Mob().Target() == &Mob)
                    return true;
        }
        return false;
    }

    // Edit Mob's first page given the name, and Next to the end.
    void RenameInEditMob(TFarm& Farm, TMob& Mob, const QString& Name)
    {
        const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(Farm, Mob);
        ASSERT_EQ(wizard->PageIndex(), 0);
        TypeKeysInto(*wizard->edtName(), Name);
        if (HasFatalFailure())
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(NextToTheEnd(*wizard), "Save Changes");
    }

    // Edit Mob's first page given a name it refuses: Next keeps the page,
    // and the wizard is cancelled.
    void RefuseInEditMob(TFarm& Farm, TMob& Mob, const QString& Name)
    {
        const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(Farm, Mob);
        ASSERT_EQ(wizard->PageIndex(), 0);
        TypeKeysInto(*wizard->edtName(), Name);
        if (HasFatalFailure())
            return;
        QTest::mouseClick(wizard->btnNext1(), Qt::LeftButton);
        EXPECT_EQ(wizard->PageIndex(), 0) << "the page stays";
        wizard->btnCancel1()->click();
    }
    // The tree's rename in place given a name it refuses: the node shows
    // the name kept.
    void RefuseInTree(TFarm& Farm, TMob& Mob, const QString& Name)
    {
        const QString kept = Mob.Name();
        RenameInTree(Farm, Mob, Name, kept);
    }

    // The mob's node in the Lite view's objects tree right-clicked,
    // "Rename" chosen from its menu, the name typed over the node's and
    // Return pressed.
    void RenameInTree(TFarm& Farm, TMob& Mob, const QString& Name, const QString& Shown = QString())
    {
        Clock.AdvanceSeconds(1);
        TFrameRuveloLite view;
        view.resize(1200, 800);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(WaitForActive(&view));
        view.SetSelObject(&Farm);
        QTreeWidget* categories = view.TreeViewCategories();
        const QList<QTreeWidgetItem*> mobs =
            categories->findItems(QStringLiteral("Mobs"), Qt::MatchStartsWith);
        ASSERT_FALSE(mobs.isEmpty());
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, Qt::NoModifier,
                          categories->visualItemRect(mobs.front()).center());
        QTreeWidget* tree = view.TreeViewObjects();
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < tree->topLevelItemCount() && !node; ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            if (item->text(0) != Mob.Name())
                continue;
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier,
                              tree->visualItemRect(item).center());
            if (view.OpenedMenu())
                view.OpenedMenu()->hide();
            if (view.SubObject() == &Mob)
                node = item;
        }
        ASSERT_NE(node, nullptr) << Mob.Name().toStdString() << " has no node of its own";
        QAction* rename = view.OpenedMenu()->findChild<QAction*>(QStringLiteral("itmRename"));
        ASSERT_NE(rename, nullptr);
        rename->trigger();
        auto* editor = tree->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "the node is edited in place";
        ASSERT_TRUE(
            WaitFor([&] { return QApplication::focusWidget() == editor; }, "the editor has the focus"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : Name) {
            ASSERT_EQ(QApplication::focusWidget(), editor);
            QTest::keyClicks(editor, QString(key));
        }
        QTest::keyClick(editor, Qt::Key_Return);
        const QString shown = Shown.isEmpty() ? Name : Shown;
        ASSERT_TRUE(WaitFor([&] { return !tree->findChild<QLineEdit*>() || !editor->isVisible(); },
                            "the editor closes"));
        ASSERT_TRUE(WaitFor([&] { return node->text(0) == shown; }, "the node shows the name"))
            << node->text(0).toStdString() << " for " << shown.toStdString();
    }
};

} // namespace

// Every mob of the farm named anew, the farm saved and read again, and
// named back: no figure moves, and the file read again holds every animal
// the window showed.
TEST_P(EditRoundTripNames, EveryMobRenamedKeepsItsFiguresThroughASaveAndAReopen)
{
    TFarm* farm = StartFarm(false);
    ASSERT_NE(farm, nullptr);
    const QStringList original = Figures(*farm);
    const int first = farm->Cal()->Run().Start1Code();
    int walked = 0;
    TPlan* plan = farm->Plans().ActualOrPlan();
    // A farm of many mobs (the samples, which hold every standard
    // enterprise, each walked whole on a farm of its own) walks those that
    // other mobs send animals to.
    const bool everyMob = plan->Enterprises().MobCount() <= 20;
    for (int e = 0; e < plan->Enterprises().Count(); ++e)
        for (int m = 0; m < plan->Enterprises().Enterprises(e)->Mobs().Count(); ++m) {
            TMob* mob = MobAt(*farm, e, m);
            if (!everyMob && !SentTo(*farm, *mob))
                continue;
            const QString name = mob->Names().ByCode(first);
            SCOPED_TRACE(
                (plan->Enterprises().Enterprises(e)->Name() + QLatin1Char('/') + name).toStdString());
            // Every other mob is renamed in the tree first.
            const bool treeFirst = walked++ % 2 == 1;
            for (const bool back : {false, true}) {
                const QString typed = back ? name : name + QStringLiteral(" 27");
                const bool inTree = back != treeFirst;
                SCOPED_TRACE(inTree ? "renamed in the tree" : "renamed in Edit Mob");
                if (inTree)
                    RenameInTree(*farm, *mob, typed);
                else
                    RenameInEditMob(*farm, *mob, typed);
                if (HasFatalFailure())
                    return;
                EXPECT_EQ(mob->Names().ByCode(first), typed);
                const QStringList shown = Figures(*farm);
                EXPECT_TRUE(shown == original) << "a name moves no figure\n"
                                               << DumpLinesThatDiffer(original, shown);
                farm = ExpectSameFiguresReadAgain(*farm, shown, back ? "named back" : "renamed");
                plan = farm->Plans().ActualOrPlan();
                mob = MobAt(*farm, e, m);
                EXPECT_EQ(mob->Names().ByCode(first), typed) << "the name kept";
            }
        }
}

// Every mob of the farm given the names of the other mobs of its
// enterprise, through Edit Mob and through the tree's rename in place by
// turns: a transfer or weaning that names the one would find the other, so
// each is refused with a message naming the mob that bears it, and the
// farm is as it was. A farm of many mobs walks those other mobs send
// animals to.
TEST_P(EditRoundTripNames, EveryMobRefusesTheNameOfAnotherMobOfItsEnterprise)
{
    TFarm* farm = StartFarm(false);
    ASSERT_NE(farm, nullptr);
    const QStringList original = Figures(*farm);
    const QByteArray bytes = Bytes(*farm);
    const int first = farm->Cal()->Run().Start1Code();
    TPlan* plan = farm->Plans().ActualOrPlan();
    const bool everyMob = plan->Enterprises().MobCount() <= 20;
    int tried = 0;
    for (int e = 0; e < plan->Enterprises().Count(); ++e) {
        TMobList& mobs = plan->Enterprises().Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob* mob = mobs.Mobs(m);
            if (!everyMob && !SentTo(*farm, *mob))
                continue;
            const QString name = mob->Names().ByCode(first);
            SCOPED_TRACE(
                (plan->Enterprises().Enterprises(e)->Name() + QLatin1Char('/') + name).toStdString());
            for (int o = 0; o < mobs.Count(); ++o) {
                const QString other = mobs.Mobs(o)->Names().MostRecent(first);
                if (o == m || other == name || other.isEmpty())
                    continue;
                SCOPED_TRACE(other.toStdString());
                UI.Entries.clear();
                if (tried++ % 2 == 0)
                    RefuseInEditMob(*farm, *mob, other);
                else
                    RefuseInTree(*farm, *mob, other);
                if (HasFatalFailure())
                    return;
                ASSERT_EQ(UI.Messages().size(), 1U);
                const QString& message = UI.Messages().front();
                EXPECT_TRUE(message.contains(QLatin1Char('"') + other + QLatin1Char('"')) &&
                            message.contains(QStringLiteral("not taken")))
                    << message.toStdString();
                EXPECT_EQ(mob->Names().ByCode(first), name);
            }
        }
    }
    const QStringList figures = Figures(*farm);
    EXPECT_TRUE(figures == original) << "no figure moves\n" << DumpLinesThatDiffer(original, figures);
    EXPECT_TRUE(Bytes(*farm) == bytes) << "the farm as it was";

    // The name of the first enterprise's first mob, which the second
    // enterprise's mobs do not bear, is its first mob's to take: the
    // enterprise tells the two apart. Taken and given back, through a save
    // and a reopen, it moves no figure.
    if (plan->Enterprises().Count() < 2)
        return;
    const QString elsewhere = MobAt(*farm, 0, 0)->Names().ByCode(first);
    TMob* mob = MobAt(*farm, 1, 0);
    if (TMobNameClash::OfName(mob->Enterprise()->Mobs(), elsewhere, first))
        return;
    const QString name = mob->Names().ByCode(first);
    UI.Entries.clear();
    RenameInEditMob(*farm, *mob, elsewhere);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_EQ(mob->Names().ByCode(first), elsewhere);
    farm = ExpectSameFiguresReadAgain(*farm, original, "a name of another enterprise's mob");
    mob = MobAt(*farm, 1, 0);
    RenameInEditMob(*farm, *mob, name);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(UI.Messages().empty());
    ExpectSameFiguresReadAgain(*farm, original, "named back");
}

// The name fields of Edit Block, Edit Crop, Edit Supplement and Edit Farm,
// each changed alone, the farm saved and read again, then typed back.
TEST_P(EditRoundTripNames, EveryOtherNameFieldKeepsTheFiguresThroughASaveAndAReopen)
{
    TFarm* farm = StartFarm(true);
    ASSERT_NE(farm, nullptr);
    const QStringList original = Figures(*farm);

    struct TNameField
    {
        QString What;
        std::function<std::unique_ptr<TFrameLiteWizard>(TFarm&)> Open;
        std::function<QLineEdit*(TFrameLiteWizard&)> Field;
    };
    std::vector<TNameField> fields;
    TPlan& plan = *farm->Plans().ActualOrPlan();
    for (int b = 0; b < plan.Blocks().Count(); ++b) {
        fields.push_back(
            {QStringLiteral("block %1's name").arg(b),
             [this, b](TFarm& F) {
                 return OpenWizard<TFrameEditBlock>(F, F.Plans().ActualOrPlan()->Blocks().Blocks(b));
             },
             [](TFrameLiteWizard& W) -> QLineEdit* { return static_cast<TFrameEditBlock&>(W).edtName(); }});
        for (int c = 0; c < plan.Blocks().Blocks(b)->Crops().Count(); ++c)
            fields.push_back({QStringLiteral("block %1 crop %2's name").arg(b).arg(c),
                              [this, b, c](TFarm& F) {
                                  return OpenWizard<TFrameEditCrop>(
                                      F, F.Plans().ActualOrPlan()->Blocks().Blocks(b)->Crops().Crops(c));
                              },
                              [](TFrameLiteWizard& W) -> QLineEdit* {
                                  return static_cast<TFrameEditCrop&>(W).edtName();
                              }});
    }
    for (int i = 0; i < plan.Supps().Count(); ++i)
        if (plan.Supps().Supps(i)->Feed())
            fields.push_back({QStringLiteral("supplement %1's feed name").arg(i),
                              [this, i](TFarm& F) {
                                  return OpenWizard<TFrameEditSupp>(
                                      F, F.Plans().ActualOrPlan()->Supps().Supps(i));
                              },
                              [](TFrameLiteWizard& W) -> QLineEdit* {
                                  return static_cast<TFrameEditSupp&>(W).edtFeedName();
                              }});
    fields.push_back(
        {QStringLiteral("the farm's name"),
         [this](TFarm& F) { return OpenWizard<TFrameEditFarm>(F, nullptr); },
         [](TFrameLiteWizard& W) -> QLineEdit* { return static_cast<TFrameEditFarm&>(W).edtName(); }});

    for (const TNameField& field : fields) {
        SCOPED_TRACE(field.What.toStdString());
        QString shown;
        for (const bool back : {false, true}) {
            {
                const std::unique_ptr<TFrameLiteWizard> wizard = field.Open(*farm);
                QLineEdit* edit = field.Field(*wizard);
                ASSERT_TRUE(edit->isVisible() && edit->isEnabled());
                if (!back)
                    shown = edit->text();
                TypeKeysInto(*edit, back ? shown : shown + QStringLiteral(" 27"));
                if (HasFatalFailure())
                    return;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                const QString last = NextToTheEnd(*wizard);
                EXPECT_TRUE(last == QStringLiteral("Save Changes") || last == QStringLiteral("OK"))
                    << last.toStdString();
            }
            farm = ExpectSameFiguresReadAgain(*farm, Figures(*farm), back ? "typed back" : "changed");
        }
        const QStringList figures = Figures(*farm);
        EXPECT_TRUE(figures == original) << "typed back\n" << DumpLinesThatDiffer(original, figures);
    }
}

INSTANTIATE_TEST_SUITE_P(Farms, EditRoundTripNames, ::testing::ValuesIn(WalkFarms()),
                         [](const ::testing::TestParamInfo<TWalkFarm>& Info) { return Info.param.Name; });

// The young of every mob through a save and a reopen: each field of the
// pages of young (the number weaned, the weaning weight, the mob weaned
// into) and the weaning percents that make them, one at a time, changed as
// a user changes it; the farm saved and opened again computes as the
// window did before the save; the field set back on the farm opened again,
// saved and opened once more, gives back the farm's figures as they were.

namespace {

// One field of Edit Mob as the young's walk takes it.
struct TYoungField
{
    QString What;
    // Turns the wizard to the field's page; false when it never shows it
    // (the wizard may have closed on the way, writing nothing).
    std::function<bool(TFrameLiteWizard&)> Reach;
    // The field on its page, offered when shown and enabled.
    std::function<QWidget*(TFrameLiteWizard&)> Widget;
    // What it shows, as the change and the setting back take it.
    std::function<QString(TFrameLiteWizard&)> Shown;
    // The change the user makes; false when the field offers none here.
    std::function<bool(TFrameLiteWizard&, const QString&)> Change;
    std::function<void(TFrameLiteWizard&, const QString&)> SetBack;
    // Set back through a save, the field gives back the farm (asked before
    // the change); unset: always.
    std::function<bool(TFrameLiteWizard&)> SetBackRestores;
};

// Leaves a field as the user leaves it, for the next, which reads it.
void LeaveYoungField()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// A field the user types into (Line, the editor it shows), the text typed
// for the text shown given by Changed (empty: no change to make).
TYoungField TypedYoungField(const QString& What, std::function<bool(TFrameLiteWizard&)> Reach,
                            std::function<QWidget*(TFrameLiteWizard&)> Widget,
                            std::function<QLineEdit*(TFrameLiteWizard&)> Line,
                            std::function<QString(const QString&)> Changed)
{
    TYoungField field;
    field.What = What;
    field.Reach = std::move(Reach);
    field.Widget = std::move(Widget);
    field.Shown = [Line](TFrameLiteWizard& W) { return Line(W)->text(); };
    field.Change = [Line, Changed](TFrameLiteWizard& W, const QString& Shown) {
        const QString typed = Changed(Shown);
        if (typed.isEmpty() || typed == Shown)
            return false;
        TypeKeysInto(*Line(W), typed);
        LeaveYoungField();
        return true;
    };
    field.SetBack = [Line](TFrameLiteWizard& W, const QString& Shown) {
        TypeKeysInto(*Line(W), Shown);
        LeaveYoungField();
    };
    return field;
}

class YoungSaveWalk : public EditRoundTrip
{
protected:
    // The farm saved to the file and opened again from it, in its place.
    static TFarm* SaveAndReopen(TFarm& Farm, const QString& Path)
    {
        Farm.SaveToFile(Path);
        FarmData().CloseAll();
        return FarmData().OpenFarm(Path);
    }

    // Next clicked until the wizard shows the page, and on a page of young
    // the group (counted female side first).
    std::function<bool(TFrameLiteWizard&)> MobPage(int Page, int Group = 0)
    {
        return [this, Page, Group](TFrameLiteWizard& W) {
            auto& wizard = static_cast<TFrameLiteMobWizard&>(W);
            for (int step = 0; step < 12 && Closed == 0; ++step) {
                const int page = wizard.PageIndex();
                if (page == Page && (Page < 3 || wizard.NewMob().SelIndex() == Group))
                    return true;
                if (page > Page || (page == 3 && wizard.NewMob().SelIndex() > Group))
                    return false;
                QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
            }
            return false;
        };
    }

    // The weaning percents and every field of the pages of young.
    std::vector<TYoungField> YoungFields()
    {
        const auto mob = [](TFrameLiteWizard& W) -> TFrameLiteMobWizard& {
            return static_cast<TFrameLiteMobWizard&>(W);
        };
        std::vector<TYoungField> fields;
        for (int n : {1, 2}) {
            // Lowered: a percent above the young tailed raises the pregnancy
            // and tailing too.
            const auto percent = [mob, n](TFrameLiteWizard& W) { return mob(W).edtWeanPct(n); };
            fields.push_back(TypedYoungField(
                QStringLiteral("mating %1's weaning percent").arg(n), MobPage(2),
                [percent](TFrameLiteWizard& W) -> QWidget* { return percent(W); }, percent,
                [](const QString& Shown) {
                    const int pct = TextToInt(Shown).value_or(0);
                    return pct > 5 ? QString::number(pct - 5) : QString();
                }));
        }
        for (int group = 0; group < 4; ++group) {
            const QString young = QStringLiteral("group %1 of young").arg(group);
            const auto number = [mob](TFrameLiteWizard& W) { return mob(W).edtNumWeaned(); };
            fields.push_back(TypedYoungField(
                young + QStringLiteral(": the number weaned"), MobPage(3, group),
                [number](TFrameLiteWizard& W) -> QWidget* { return number(W); },
                [number](TFrameLiteWizard& W) { return number(W)->Editor(); },
                [](const QString& Shown) {
                    const int weaned = TextToInt(Shown).value_or(0);
                    return weaned > 1 ? QString::number(weaned - std::max(1, weaned / 10)) : QString();
                }));
            const auto weight = [mob](TFrameLiteWizard& W) { return mob(W).edtWeanWt(); };
            TYoungField weighed = TypedYoungField(
                young + QStringLiteral(": the weaning weight"), MobPage(3, group),
                [weight](TFrameLiteWizard& W) -> QWidget* { return weight(W); },
                [weight](TFrameLiteWizard& W) { return weight(W)->Editor(); },
                [](const QString& Shown) {
                    const std::optional<double> kg = TextToFloat(Shown);
                    return kg ? QString::number(std::nearbyint(*kg) + 2) : QString();
                });
            // A weaning the farm keeps holds the weight written; one whose
            // decimals the page hides, once another weight was saved in its
            // place, cannot be typed back.
            weighed.SetBackRestores = [mob](TFrameLiteWizard& W) {
                const TOffspring* group = mob(W).NewMob().SelOffspring();
                return !group || !group->KeptTransfer() || group->Weight() == std::nearbyint(group->Weight());
            };
            fields.push_back(weighed);
            // Into another mob of the list that takes them (or off the
            // farm), and into theirs again; a new mob made is the user's.
            TYoungField into;
            into.What = young + QStringLiteral(": the mob weaned into");
            into.Reach = MobPage(3, group);
            into.Widget = [mob](TFrameLiteWizard& W) -> QWidget* { return mob(W).edtMobs(); };
            into.Shown = [mob](TFrameLiteWizard& W) { return mob(W).edtMobs()->Text(); };
            into.Change = [mob](TFrameLiteWizard& W, const QString& Shown) {
                for (const QString& item : mob(W).edtMobs()->Items())
                    if (item != Shown && !item.startsWith(QStringLiteral("<New")) &&
                        !item.endsWith(QStringLiteral("[New]"))) {
                        ChooseEntry(*mob(W).edtMobs(), item);
                        return true;
                    }
                return false;
            };
            into.SetBack = [mob](TFrameLiteWizard& W, const QString& Shown) {
                ChooseEntry(*mob(W).edtMobs(), Shown);
            };
            fields.push_back(into);
        }
        return fields;
    }

    // The field walked on the mob Open edits: changed, saved and opened
    // again; set back, saved and opened again, giving back the figures
    // Figured. The farm is the one in the file Original again after,
    // whatever happened.
    void WalkYoungField(TFarm*& Farm, const std::function<std::unique_ptr<TFrameLiteWizard>(TFarm&)>& Open,
                        const TYoungField& Field, const QString& Original, const QStringList& Figured)
    {
        SCOPED_TRACE(Field.What.toStdString());
        QString shown;
        bool restores = true;
        {
            const std::unique_ptr<TFrameLiteWizard> wizard = Open(*Farm);
            QWidget* widget = Field.Reach(*wizard) ? Field.Widget(*wizard) : nullptr;
            const bool offered =
                widget && widget->isVisible() && widget->isEnabled() &&
                !(qobject_cast<QLineEdit*>(widget) && qobject_cast<QLineEdit*>(widget)->isReadOnly());
            if (offered) {
                shown = Field.Shown(*wizard);
                restores = !Field.SetBackRestores || Field.SetBackRestores(*wizard);
            }
            if (!offered || !Field.Change(*wizard, shown)) {
                if (Closed == 0)
                    wizard->btnCancel1()->click();
                return;
            }
            if (::testing::Test::HasFatalFailure())
                return;
            ++Walked;
            const QString last = NextToTheEnd(*wizard);
            EXPECT_EQ(last, QStringLiteral("Save Changes"));
        }
        const QStringList window = Figures(*Farm);
        Farm = SaveAndReopen(*Farm, FarmFolder() + QStringLiteral("/changed.rvl"));
        const QStringList reopened = Figures(*Farm);
        EXPECT_TRUE(reopened == window) << shown.toStdString() << " changed, the farm opened again:\n"
                                        << DumpLinesThatDiffer(window, reopened);
        {
            const std::unique_ptr<TFrameLiteWizard> wizard = Open(*Farm);
            if (!Field.Reach(*wizard)) {
                ADD_FAILURE() << "the field's page is not there to set it back";
            } else {
                Field.SetBack(*wizard, shown);
                if (Closed == 0)
                    NextToTheEnd(*wizard);
            }
        }
        Farm = SaveAndReopen(*Farm, FarmFolder() + QStringLiteral("/back.rvl"));
        const QStringList back = Figures(*Farm);
        if (restores) {
            EXPECT_TRUE(back == Figured) << shown.toStdString() << " set back:\n"
                                         << DumpLinesThatDiffer(Figured, back);
        }
        if (back != Figured) {
            FarmData().CloseAll();
            Farm = FarmData().OpenFarm(Original);
        }
    }

    int Walked = 0;
};

} // namespace

TEST_P(YoungSaveWalk, EveryFieldOfTheYoungSurvivesASaveAndSetBackGivesBackTheFarm)
{
    TFarm* farm = GetParam().Make(Clock);
    ASSERT_NE(farm, nullptr);
    farm = KeptAndReloaded(*farm);
    const QStringList figured = Figures(*farm);
    const std::vector<TYoungField> fields = YoungFields();
    // The sample with hinds adds its deer alone to the sample.
    const bool deerOnly = QLatin1String(GetParam().Name) == QLatin1String("SampleWithHinds");
    const int enterprises = farm->Plans().ActualOrPlan()->Enterprises().Count();
    for (int e = 0; e < enterprises; ++e) {
        const TEnterprise& enterprise = *farm->Plans().ActualOrPlan()->Enterprises().Enterprises(e);
        if (deerOnly && enterprise.Species() != spDeer)
            continue;
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& dams = *farm->Plans().ActualOrPlan()->Enterprises().Enterprises(e)->Mobs().Mobs(m);
            if (dams.Matings().Count() == 0)
                continue;
            SCOPED_TRACE(dams.Name().toStdString());
            const auto open = [this, e, m](TFarm& Farm) -> std::unique_ptr<TFrameLiteWizard> {
                return OpenEdit(Farm,
                                *Farm.Plans().ActualOrPlan()->Enterprises().Enterprises(e)->Mobs().Mobs(m));
            };
            for (const TYoungField& field : fields) {
                WalkYoungField(farm, open, field, File, figured);
                if (HasFatalFailure())
                    return;
            }
        }
    }
    EXPECT_GT(Walked, 0);
}

// The sample and the farms the wizards make.
INSTANTIATE_TEST_SUITE_P(Farms, YoungSaveWalk, ::testing::ValuesIn([] {
                             std::vector<TWalkFarm> farms;
                             for (const TWalkFarm& farm : WalkFarms())
                                 if (!QLatin1String(farm.Name).startsWith(QLatin1String("Standard")))
                                     farms.push_back(farm);
                             return farms;
                         }()),
                         [](const ::testing::TestParamInfo<TWalkFarm>& Info) { return Info.param.Name; });

// Every field of Edit Mob through a save and a reopen: each field of the
// pages of the class, the numbers and the matings, changed alone as a user
// changes it (a number raised and lowered, a date moved, each entry of a
// list, each tick and choice the other way); the farm saved and opened
// again computes as the window did; the mob then set back as the pages
// showed it, on the farm opened again, saved and opened once more, gives
// back the farm's figures as they were.

namespace {

// One control of Edit Mob's first three pages, in the order the user sets
// them back: a control that shows or hides others goes before them.
struct TMobControl
{
    QString Name;
    int Page;
    std::function<QWidget*(TFrameLiteMobWizard&)> Widget;
};

const std::vector<TMobControl>& MobControls()
{
    using W = TFrameLiteMobWizard;
    static const std::vector<TMobControl> controls{
        {QStringLiteral("the age class"), 0, [](W& M) -> QWidget* { return M.edtAgeClass(); }},
        {QStringLiteral("alive at year start"), 0, [](W& M) -> QWidget* { return M.edtBornAtStart(); }},
        {QStringLiteral("the age at year start"), 0, [](W& M) -> QWidget* { return M.edtAge1(); }},
        {QStringLiteral("the birth month"), 0, [](W& M) -> QWidget* { return M.edtBirthMonth(); }},
        {QStringLiteral("weaned at year start"), 0, [](W& M) -> QWidget* { return M.edtWeanedAtStart(); }},
        {QStringLiteral("weaned on this farm"), 0, [](W& M) -> QWidget* { return M.rbWeanedHere(); }},
        {QStringLiteral("purchased after weaning"), 0, [](W& M) -> QWidget* { return M.rbPurchased(); }},
        {QStringLiteral("the wean date"), 1, [](W& M) -> QWidget* { return M.edtWeanDate(); }},
        {QStringLiteral("the start number"), 1, [](W& M) -> QWidget* { return M.edtStartNum(); }},
        {QStringLiteral("the start weight"), 1, [](W& M) -> QWidget* { return M.edtStartWt(); }},
        {QStringLiteral("the wool on the back"), 1, [](W& M) -> QWidget* { return M.edtStartFwt(); }},
        {QStringLiteral("the first shearing"), 1, [](W& M) -> QWidget* { return M.edtShear(1); }},
        {QStringLiteral("the first shearing's date"), 1, [](W& M) -> QWidget* { return M.edtShearDate(1); }},
        {QStringLiteral("the second shearing"), 1, [](W& M) -> QWidget* { return M.edtShear(2); }},
        {QStringLiteral("the second shearing's date"), 1, [](W& M) -> QWidget* { return M.edtShearDate(2); }},
        {QStringLiteral("the first mating"), 2, [](W& M) -> QWidget* { return M.edtMated(1); }},
        {QStringLiteral("the first mating's date"), 2, [](W& M) -> QWidget* { return M.edtMateDate(1); }},
        {QStringLiteral("the first weaning's date"), 2, [](W& M) -> QWidget* { return M.edtWeanDateN(1); }},
        {QStringLiteral("the first weaning percent"), 2, [](W& M) -> QWidget* { return M.edtWeanPct(1); }},
        {QStringLiteral("the second mating"), 2, [](W& M) -> QWidget* { return M.edtMated(2); }},
        {QStringLiteral("the second mating's date"), 2, [](W& M) -> QWidget* { return M.edtMateDate(2); }},
        {QStringLiteral("the second weaning's date"), 2, [](W& M) -> QWidget* { return M.edtWeanDateN(2); }},
        {QStringLiteral("the second weaning percent"), 2, [](W& M) -> QWidget* { return M.edtWeanPct(2); }},
    };
    return controls;
}

// A control the user can change: shown, enabled and not read only.
bool Offered(QWidget* Control)
{
    if (!Control || !Control->isVisible() || !Control->isEnabled())
        return false;
    const auto* line = qobject_cast<QLineEdit*>(Control);
    return !line || !line->isReadOnly();
}

// What a control shows: a line's text, a list's entry, a tick or choice.
QString ControlValue(QWidget* Control)
{
    if (auto* line = qobject_cast<QLineEdit*>(Control))
        return line->text();
    if (auto* list = qobject_cast<QComboBox*>(Control))
        return list->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(Control))
        return button->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
    return {};
}

// A tick or choice clicked where the user clicks it, on its box.
void ClickButton(QWidget* Button)
{
    QTest::mouseClick(Button, Qt::LeftButton, Qt::NoModifier, QPoint(6, Button->height() / 2));
}

// The control made to show Value as the user makes it: typed and left,
// chosen, or clicked.
void SetControlValue(QWidget* Control, const QString& Value)
{
    if (auto* line = qobject_cast<QLineEdit*>(Control)) {
        TypeKeysInto(*line, Value);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else if (auto* list = qobject_cast<QComboBox*>(Control)) {
        ChooseEntry(*list, Value);
    } else if (qobject_cast<QAbstractButton*>(Control)) {
        ClickButton(Control);
    }
}

// Edit Mob's pages as they show a mob: each control's value by its name,
// and the mob each page of young is weaned into.
struct TMobPages
{
    std::map<QString, QString> Controls;
    std::vector<QString> Young;

    // The controls of the page shown, as they show.
    void ReadPage(TFrameLiteMobWizard& Wizard)
    {
        const int page = Wizard.PageIndex();
        if (page == 3) {
            Young.push_back(Wizard.edtMobs()->Text());
            return;
        }
        for (const TMobControl& control : MobControls())
            if (control.Page == page && control.Widget(Wizard)->isVisible())
                Controls[control.Name] = ControlValue(control.Widget(Wizard));
    }
};

class MobSaveWalk : public YoungSaveWalk
{
protected:
    // Next clicked where it leads to another page: whether it went there
    // (a page that refuses what it holds stays).
    bool NextPage(TFrameLiteMobWizard& Wizard)
    {
        if (Wizard.btnNext1()->text() != QStringLiteral("Next >>"))
            return false;
        const int page = Wizard.PageIndex();
        const int group = Wizard.NewMob().SelIndex();
        QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton);
        return Closed == 0 && (Wizard.PageIndex() != page || Wizard.NewMob().SelIndex() != group);
    }

    // Each page read as it is left, Next clicked to the end; the last
    // button's caption.
    QString ReadToTheEnd(TFrameLiteMobWizard& Wizard, TMobPages& Pages)
    {
        QString last;
        for (int page = 0; page < 16 && Closed == 0; ++page) {
            Pages.ReadPage(Wizard);
            last = Wizard.btnNext1()->text();
            EXPECT_TRUE(Wizard.btnNext1()->isEnabled()) << last.toStdString();
            QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton);
        }
        EXPECT_EQ(Closed, 1) << "the wizard closes";
        return last;
    }

    // The pages of the mob as Edit Mob shows them, read through to the
    // last page of young and cancelled.
    TMobPages ReadPages(TFarm& Farm, TMob& Mob)
    {
        TMobPages pages;
        const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(Farm, Mob);
        do
            pages.ReadPage(*wizard);
        while (NextPage(*wizard));
        if (Closed == 0)
            wizard->btnCancel1()->click();
        return pages;
    }

    // The mob set back as the user sets back a change, page by page: on
    // the first page that shows otherwise than Shown each control made to
    // show what it showed, or else the young weaned into the mobs they
    // were; the last page's button; the farm saved and opened again, and
    // looked at again, until every page shows as it did. A weaning percent
    // the change left as it was is the mating's own, which follows the mob
    // by itself. False when the pages never come back.
    bool SetBackPages(TFarm*& Farm, const std::function<TMob&(TFarm&)>& MobOf, const TMobPages& Shown,
                      const TMobPages& Changed)
    {
        for (int look = 0; look < 3; ++look) {
            const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(*Farm, MobOf(*Farm));
            // Controls of the pages set back on this look; destinations of
            // young.
            bool pages = false;
            bool young = false;
            do {
                const int page = wizard->PageIndex();
                if (page == 3) {
                    const auto group = static_cast<std::size_t>(wizard->NewMob().SelIndex());
                    const QString into = group < Shown.Young.size() ? Shown.Young[group] : QString();
                    if (!pages && !into.isEmpty() && wizard->edtMobs()->Text() != into &&
                        wizard->edtMobs()->Items().contains(into)) {
                        ChooseEntry(*wizard->edtMobs(), into);
                        young = true;
                    }
                    continue;
                }
                // The page's own fields set back, the next pages are looked
                // at once it is saved.
                if (pages)
                    continue;
                for (const TMobControl& control : MobControls()) {
                    const auto shown = Shown.Controls.find(control.Name);
                    if (control.Page != page || shown == Shown.Controls.end() ||
                        ::testing::Test::HasFatalFailure())
                        continue;
                    const auto changed = Changed.Controls.find(control.Name);
                    QWidget* widget = control.Widget(*wizard);
                    const bool ownPercent = control.Name.endsWith(QStringLiteral("percent")) &&
                                            changed != Changed.Controls.end() &&
                                            changed->second == shown->second;
                    if (ownPercent || !Offered(widget) || ControlValue(widget) == shown->second)
                        continue;
                    // A choice is set back by the one that was made.
                    if (qobject_cast<QRadioButton*>(widget) && shown->second != QStringLiteral("ticked"))
                        continue;
                    SetControlValue(widget, shown->second);
                    pages = true;
                }
            } while (NextPage(*wizard));
            const bool setBack = pages || young;
            if (!setBack) {
                if (Closed == 0)
                    wizard->btnCancel1()->click();
                return true;
            }
            if (Closed == 0)
                NextToTheEnd(*wizard);
            Farm = SaveAndReopen(*Farm, FarmFolder() + QStringLiteral("/back.rvl"));
        }
        return false;
    }

    // The changes the walk makes to one control: each other entry of a
    // list, a tick or choice the other way, a number raised and lowered, a
    // date a week on (or back, at the end of its range).
    static std::vector<std::pair<QString, std::function<bool(QWidget*)>>> Changes(const TMobControl& Control)
    {
        std::vector<std::pair<QString, std::function<bool(QWidget*)>>> changes;
        const QString& name = Control.Name;
        if (name == QStringLiteral("the age class")) {
            for (const char* entry : {"Replacement", "Finishing", "Mixed Age"})
                changes.emplace_back(name + QStringLiteral(": ") + QLatin1String(entry), [entry](QWidget* W) {
                    auto& list = *static_cast<QComboBox*>(W);
                    if (list.currentText() == QLatin1String(entry) || list.findText(QLatin1String(entry)) < 0)
                        return false;
                    ChooseEntry(list, QLatin1String(entry));
                    return true;
                });
        } else if (name == QStringLiteral("the birth month")) {
            for (const int step : {1, -1})
                changes.emplace_back(name +
                                         (step > 0 ? QStringLiteral(" later") : QStringLiteral(" earlier")),
                                     [step](QWidget* W) {
                                         auto& list = *static_cast<QComboBox*>(W);
                                         const int entry = list.currentIndex() + step;
                                         if (entry < 0 || entry >= list.count())
                                             return false;
                                         ChooseEntry(list, list.itemText(entry));
                                         return true;
                                     });
        } else if (name.endsWith(QStringLiteral("date"))) {
            changes.emplace_back(name + QStringLiteral(" a week on"), [](QWidget* W) {
                auto& field = *static_cast<TTavlDateEdit*>(W);
                const TDateTime on = field.Date() + 7;
                const TDateTime day = field.Max() == 0 || on <= field.Max() ? on : field.Date() - 7;
                TypeKeysInto(field, FormatDateTime(field.Format(), day));
                LeaveYoungField();
                return true;
            });
        } else if (Control.Page > 0 || name == QStringLiteral("the age at year start")) {
            if (name.endsWith(QStringLiteral("shearing")) || name.endsWith(QStringLiteral("mating"))) {
                changes.emplace_back(name + QStringLiteral(" the other way"), [](QWidget* W) {
                    ClickButton(W);
                    return true;
                });
            } else {
                // Lowered in the young's walk: the percents are raised here.
                const bool percent = name.endsWith(QStringLiteral("percent"));
                for (const int sign : percent ? std::vector<int>{1} : std::vector<int>{1, -1})
                    changes.emplace_back(
                        name + (sign > 0 ? QStringLiteral(" raised") : QStringLiteral(" lowered")),
                        [sign, percent](QWidget* W) {
                            auto& line = *static_cast<QLineEdit*>(W);
                            const QString shown = line.text();
                            const double value = TextToFloat(shown).value_or(0);
                            const bool tenths = shown.contains(QLatin1Char('.'));
                            const double step = percent  ? 5
                                                : tenths ? 0.5
                                                         : std::max(1.0, std::floor(value / 10));
                            const double typed = value + sign * step;
                            if (typed < 0)
                                return false;
                            TypeKeysInto(line, tenths ? FormatFloat(QStringLiteral("0.0"), typed)
                                                      : QString::number(typed, 'f', 0));
                            LeaveYoungField();
                            return true;
                        });
            }
        } else {
            changes.emplace_back(name + QStringLiteral(" the other way"), [](QWidget* W) {
                // A choice is changed by making the other.
                if (qobject_cast<QRadioButton*>(W) && static_cast<QRadioButton*>(W)->isChecked())
                    return false;
                ClickButton(W);
                return true;
            });
        }
        return changes;
    }

    // One change of one control of the mob at E, M (which holds Matings
    // matings): made, saved and opened again; the mob set back as Shown,
    // saved and opened again, giving back Figured. The farm is the one in
    // Original again after, whatever happened.
    void WalkChange(TFarm*& Farm, int E, int M, const TMobControl& Control, const QString& What,
                    const std::function<bool(QWidget*)>& Change, const TMobPages& Shown, int Matings,
                    const QString& Original, const QStringList& Figured)
    {
        SCOPED_TRACE(What.toStdString());
        const auto mobOf = [E, M](TFarm& F) -> TMob& {
            return *F.Plans().ActualOrPlan()->Enterprises().Enterprises(E)->Mobs().Mobs(M);
        };
        TMobPages changed;
        {
            const std::unique_ptr<TFrameEditMob> wizard = OpenEdit(*Farm, mobOf(*Farm));
            bool reached = true;
            while (reached && wizard->PageIndex() < Control.Page) {
                changed.ReadPage(*wizard);
                reached = NextPage(*wizard);
            }
            QWidget* widget =
                reached && wizard->PageIndex() == Control.Page ? Control.Widget(*wizard) : nullptr;
            if (!Offered(widget) || !Change(widget)) {
                if (Closed == 0)
                    wizard->btnCancel1()->click();
                return;
            }
            if (::testing::Test::HasFatalFailure())
                return;
            ++Walked;
            // A change saves (the caption may still read Next where the
            // one group of young a mating now weans needs no page).
            EXPECT_NE(ReadToTheEnd(*wizard, changed), QStringLiteral("Close"));
        }
        const QStringList window = Figures(*Farm);
        Farm = SaveAndReopen(*Farm, FarmFolder() + QStringLiteral("/changed.rvl"));
        const QStringList reopened = Figures(*Farm);
        EXPECT_TRUE(reopened == window) << "changed, the farm opened again:\n"
                                        << DumpLinesThatDiffer(window, reopened);
        // A mating unticked is gone from the farm with what the pages do
        // not show of it (figures of its own, its young's weights to the
        // decimals the page hides): ticked again, it is a new mating, as
        // the wizard makes one.
        const bool matingGone = mobOf(*Farm).Matings().Count() < Matings;
        EXPECT_TRUE(SetBackPages(Farm, mobOf, Shown, changed)) << "the pages show as they did";
        const QStringList back = Figures(*Farm);
        if (!matingGone) {
            EXPECT_TRUE(back == Figured) << "set back:\n" << DumpLinesThatDiffer(Figured, back);
        }
        if (back != Figured) {
            FarmData().CloseAll();
            Farm = FarmData().OpenFarm(Original);
        }
    }
};

} // namespace

TEST_P(MobSaveWalk, EveryFieldOfEditMobSurvivesASaveAndSetBackGivesBackTheFarm)
{
    TFarm* farm = GetParam().Make(Clock);
    ASSERT_NE(farm, nullptr);
    farm = KeptAndReloaded(*farm);
    const QStringList figured = Figures(*farm);
    // The sample walks an enterprise of each kind, in parts run beside
    // each other: the first sheep's, the first cattle's, and the trading
    // lambs' with the dairy grazers'; the sample with hinds, the deer it
    // adds.
    const QLatin1String name(GetParam().Name);
    std::set<int> walked;
    if (name == QLatin1String("SampleSheep"))
        walked = {0};
    else if (name == QLatin1String("SampleCattle"))
        walked = {2};
    else if (name == QLatin1String("SampleOthers"))
        walked = {11, 14};
    const bool deerOnly = name == QLatin1String("SampleWithHinds");
    const int enterprises = farm->Plans().ActualOrPlan()->Enterprises().Count();
    for (int e = 0; e < enterprises; ++e) {
        const TEnterprise& enterprise = *farm->Plans().ActualOrPlan()->Enterprises().Enterprises(e);
        if ((deerOnly && enterprise.Species() != spDeer) || (!walked.empty() && !walked.count(e)))
            continue;
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *farm->Plans().ActualOrPlan()->Enterprises().Enterprises(e)->Mobs().Mobs(m);
            SCOPED_TRACE((enterprise.Name() + QLatin1Char('/') + mob.Name()).toStdString());
            const TMobPages shown = ReadPages(*farm, mob);
            const int matings = mob.Matings().Count();
            for (const TMobControl& control : MobControls())
                for (const auto& [what, change] : Changes(control)) {
                    WalkChange(farm, e, m, control, what, change, shown, matings, File, figured);
                    if (HasFatalFailure())
                        return;
                }
        }
    }
    EXPECT_GT(Walked, 0);
}

// The sample in its parts, the sample with hinds and the farms the wizards
// make.
INSTANTIATE_TEST_SUITE_P(Farms, MobSaveWalk, ::testing::ValuesIn([] {
                             std::vector<TWalkFarm> farms;
                             for (const TWalkFarm& farm : WalkFarms()) {
                                 const QLatin1String name(farm.Name);
                                 if (name == QLatin1String("Sample")) {
                                     for (const char* part : {"SampleSheep", "SampleCattle", "SampleOthers"})
                                         farms.push_back({part, farm.Make});
                                 } else if (!name.startsWith(QLatin1String("Standard"))) {
                                     farms.push_back(farm);
                                 }
                             }
                             return farms;
                         }()),
                         [](const ::testing::TestParamInfo<TWalkFarm>& Info) { return Info.param.Name; });
