#include "shell/dialogs/RenameMob.h"

#include "controls/FairReport.h"
#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/acquire/TransferIn.h"
#include "events/dispose/TransferOut.h"
#include "events/mating/DestMobList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Ditto = QStringLiteral("\"");

enum TColumn
{
    colMonth,
    colAge,
    colName
};

// The reference of an event of another mob that names the mob at its
// other end: a transfer in's or wean in's source, a transfer out's
// destination.
TRemoteMob* OwnReference(TMobEvent* Event)
{
    if (auto* arriving = dynamic_cast<TTransferIn*>(Event))
        return &arriving->Source();
    if (auto* leaving = dynamic_cast<TTransferOut*>(Event))
        return &leaving->Dest();
    return nullptr;
}

// The names joined by commas, a name holding a blank, a comma or a double
// quote put in double quotes (its own doubled), as a list's comma text
// reads.
QString CommaText(const QStringList& Names)
{
    QStringList parts;
    for (const QString& name : Names) {
        const bool quote = name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar c) {
                               return c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"');
                           });
        parts << (quote ? QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"')
                        : name);
    }
    return parts.join(QLatin1Char(','));
}

template<class T> void AddOnce(std::vector<T*>& List, T* Item)
{
    if (Item && std::find(List.begin(), List.end(), Item) == List.end())
        List.push_back(Item);
}

} // namespace

TfrmRenameMob::TfrmRenameMob(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmRenameMob"));
    setWindowTitle(QStringLiteral("Mob Name(s)"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(275, 521);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FFairReport1 = new TFairReport(this);
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    FFairReport1->SetTabAction(taDown);
    layout->addWidget(FFairReport1);
}

TfrmRenameMob::~TfrmRenameMob() = default;

void TfrmRenameMob::Execute()
{
    if (!FMob)
        return;
    const QStringList unloaded = NoteReferences();
    if (!unloaded.isEmpty() && !ConfirmUnloadedFarms(unloaded))
        return;
    const QStringList before = NamesByMonth();
    exec();
    // Untouched names leave the references as they are: relinking them
    // would still write to the farms and leave an undo step of no change.
    if (NamesByMonth() != before)
        CarryNamesOver();
}

QStringList TfrmRenameMob::NoteReferences()
{
    FEvents.clear();
    FDestinations.clear();
    QStringList unloaded;
    TFarm* farm = FMob->Farm();
    if (farm && farm->Active()) {
        TEventList& events = FMob->Events();
        for (int i = 0; i < events.Count(); ++i) {
            TMobEvent* event = events.Events(i);
            if (event->IsNull())
                continue;
            const TMobEventType type = event->EventType();
            if (type != etTransferOut && type != etTransferIn && type != etWeanIn)
                continue;
            TRemoteMob* remote = OwnReference(event);
            if (!remote)
                continue;
            if (auto* other = dynamic_cast<TMobEvent*>(remote->Event().Target())) {
                AddOnce(FEvents, other);
                continue;
            }
            const QString farmName = remote->Farm().Name();
            // Only a transfer's other farm can be open or not; a wean in
            // comes from this farm.
            if (type != etWeanIn && !farmName.isEmpty() && remote->Farm().NotFound() &&
                !unloaded.contains(farmName))
                unloaded << farmName;
        }
    }
    if (TMobList* mobs = FMob->MobList()) {
        for (int i = 0; i < mobs->Count(); ++i) {
            TMob* mob = mobs->Mobs(i);
            for (TDestMobList* list : {&mob->CalvingMobFemale(), &mob->CalvingMobMale()})
                for (int j = 0; j < list->Count(); ++j) {
                    TDestMobItem* item = list->Mobs(j);
                    if (!item->Name().isEmpty() &&
                        item->Name() == FMob->Names().MostRecent(item->MonthCode()))
                        AddOnce(FDestinations, item);
                }
        }
    }
    return unloaded;
}

bool TfrmRenameMob::ConfirmUnloadedFarms(const QStringList& Farms)
{
    QString text;
    if (Farms.size() == 1) {
        const QString& farm = Farms.front();
        text = QStringLiteral("Renaming this mob may break existing transfers between it and ") + farm +
               QStringLiteral(". To avoid this, click Cancel and load ") + farm +
               QStringLiteral(" before renaming this mob.");
    } else {
        text = QStringLiteral("Renaming this mob may break existing transfers between it and the following "
                              "unloaded farms: ") +
               CommaText(Farms) + QStringLiteral(". To avoid this, click Cancel and ") +
               QStringLiteral("load the other farms before renaming this mob.");
    }
    return UserInterface().AskOkCancel(text, mkWarning) == mbOK;
}

void TfrmRenameMob::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    RunGuarded([this] { FormShow(); });
}

void TfrmRenameMob::FormShow()
{
    if (!FMob || FShaped)
        return;
    FShaped = true;
    UndoLog.Add(QStringLiteral("Rename ") + FMob->Name());
    FarmData().SaveSnapshot();

    TFairReport& grid = *FFairReport1;
    grid.ColHeader().SetRowCount(2);
    grid.ColHeader().SetColCount(3);
    grid.Data().SetRowCount(FMob->Cal() ? FMob->Cal()->Run().Count() : 0);
    grid.Data().SetColCount(3);
    grid.SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetCell(ACell); });
    grid.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { AfterEdit(ACell); });
    grid.ColHeader().ResetSpanInfo();
    grid.Data().ResetSpanInfo();
    grid.Refresh(true);
}

QStringList TfrmRenameMob::NamesByMonth() const
{
    QStringList names;
    const TCalendar* calendar = FMob ? FMob->Cal() : nullptr;
    for (int row = 0; calendar && row < calendar->Run().Count(); ++row)
        names << FMob->Names().ByCode(MonthCodeOf(row));
    return names;
}

int TfrmRenameMob::MonthCodeOf(int Row) const
{
    const TCalendar* calendar = FMob ? FMob->Cal() : nullptr;
    if (!calendar || Row < 0 || Row >= calendar->Run().Count())
        return 0;
    return calendar->Run().Months().Months(Row)->Code();
}

void TfrmRenameMob::GetCell(TReportCell& ACell)
{
    InitBasicCellStyle(ACell);
    const int col = ACell.Col();
    const int row = ACell.Row();
    ACell.SetColWidth(col == colName ? 1.0 : 0.5);
    if (ACell.BandType() == btColHeader) {
        ACell.SetShaded(true);
        switch (col) {
        case colMonth:
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(2);
            break;
        case colAge:
            if (row == 0) {
                ACell.SetText(QStringLiteral("Age"));
                ACell.FrameBottom().SetVisible(false);
            } else {
                ACell.SetText(QStringLiteral("(months)"));
                ACell.FrameTop().SetVisible(false);
            }
            break;
        case colName:
            ACell.SetText(QStringLiteral("Name"));
            ACell.SetRowSpan(2);
            break;
        default:
            break;
        }
        return;
    }
    if (ACell.BandType() != btData || !FMob)
        return;
    const int code = MonthCodeOf(row);
    const TCalendar* calendar = FMob->Cal();
    switch (col) {
    case colMonth:
        ACell.SetShaded(true);
        if (calendar && row < calendar->Run().Count())
            ACell.SetText(calendar->Run().Months().Months(row)->ShortCaption());
        break;
    case colAge:
        ACell.SetShaded(true);
        ACell.SetText(FMob->MixedAge() ? QStringLiteral("MA")
                                       : FormatFloat(QStringLiteral("0"), FMob->Age1(code)));
        break;
    case colName: {
        ACell.SetState(csEditable);
        ACell.SetStyle(csText);
        ACell.SetTextEntry(true);
        const QString name = FMob->Names().ByCode(code);
        ACell.SetText(name.isEmpty() && row > 0 ? Ditto : name);
        break;
    }
    default:
        break;
    }
}

void TfrmRenameMob::AfterEdit(TReportCellEdit& ACell)
{
    if (!FMob || ACell.Col() != colName)
        return;
    const int code = MonthCodeOf(ACell.Row());
    if (code == 0)
        return;
    QString text = ACell.Text().trimmed();
    if (text == Ditto)
        text.clear();
    if (!text.isEmpty() && text.at(0) >= QLatin1Char('a') && text.at(0) <= QLatin1Char('z'))
        text[0] = text.at(0).toUpper();
    // The run's first month always names the mob: without a name there the
    // transfers that name it would lose it.
    if (text.isEmpty() && ACell.Row() == 0)
        return;
    if (text != FMob->Names().ByCode(code))
        FMob->Names().SetByCode(code, text);
}

void TfrmRenameMob::done(int Result)
{
    RunGuarded([this] { FFairReport1->FinishEditing(); });
    QDialog::done(Result);
}

void TfrmRenameMob::CarryNamesOver()
{
    if (!FMob)
        return;
    const TMonthStringArray& names = FMob->Names();
    for (TDestMobItem* item : FDestinations) {
        const QString name = names.MostRecent(item->MonthCode());
        if (!name.isEmpty() && item->Name() != name)
            item->SetName(name);
    }
    for (TMobEvent* event : FEvents) {
        TRemoteMob* remote = OwnReference(event);
        if (!remote)
            continue;
        const QString name = names.MostRecent(event->MonthCode());
        if (name.isEmpty())
            continue;
        if (remote->Mob().Name() != name)
            remote->Mob().SetName(name);
        remote->Mob().SetTarget(FMob);
    }
    FEvents.clear();
    FDestinations.clear();
    FarmData().ResolveAllTransfers();
}
