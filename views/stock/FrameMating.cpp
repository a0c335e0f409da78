/*
 * Runs the mating page, which stacks the mating, birth and weaning panels for one mating. Refresh
 * finds the mob and the mating from the selected object, brings the mob's run up to date and calls
 * FillPage. FillPage works out from the timing of each stage how its panel should look, passes the
 * mating and those flags to the panels, refreshes them and then sets the warnings. Clicking the
 * mated box adds or deletes the mating and fills the page again. FMob and FMating are the state
 * shared by all of this, and either can be null.
 */
#include "views/stock/FrameMating.h"

#include "controls/FairReport.h"
#include "controls/fields/EditPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/DateText.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/mating/MatingYear.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "pasture/periods/StockPeriodList.h"
#include "shell/events/EditorLook.h"
#include "views/stock/FrameBirth.h"
#include "views/stock/FrameMate.h"
#include "views/stock/FrameWeanOut.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Text colour for the whole page when the mob is not female.
constexpr TColor clInactiveCaption = SystemColor(3);

// The fixed width keeps the three column headings evenly spaced whatever their text.
QLabel* ColumnLabel(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(QLatin1String(Name));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(49);
    return label;
}

} // namespace

// Each widget is passed a parent built earlier in the list. Members are built in the order the
// class declares them, so FPage, FPanel2 and FPanel1 must be declared in that order and before the
// widgets placed on them.
TFrameMating::TFrameMating(QWidget* Parent)
    : TFrameReport(Parent), FPage(new QWidget(PanelFrame())), FPanel2(new QFrame(FPage)),
      FPanel1(new QWidget(FPanel2)), FedtMated(new QCheckBox(QStringLiteral("Mated"), FPanel1)),
      FedtCompatibilityMode(new QCheckBox(QStringLiteral("6.3 Compatibility Mode"), FPanel1)),
      FlblExplain(new QLabel(QStringLiteral("explain..."), FPanel1)),
      FlblForecast(ColumnLabel(FPanel1, "lblForecast", QStringLiteral("Model"))),
      FlblOverride1(ColumnLabel(FPanel1, "lblOverride1", QStringLiteral("Override"))),
      FlblActual(ColumnLabel(FPanel1, "lblActual", QStringLiteral("Actual"))),
      FlblLearnMore1(new QLabel(QStringLiteral("Learn more..."), Toolbar())),
      FlblPadding(new QLabel(Toolbar())), FMate(new TFrameMate(FPanel1)), FBirth(new TFrameBirth(FPanel1)),
      FWean(new TFrameWeanOut(FPanel1))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Mating"));
    SetPageTitle(QStringLiteral("Mating"));
    SetHelpPage(QStringLiteral("mating"));
    SetShowExport(false);
    FairReport()->hide();

    FPage->setObjectName(QStringLiteral("pnlPage"));
    auto* page = new QHBoxLayout(FPage);
    page->setContentsMargins(0, 5, 0, 0);
    page->addStretch(1);
    page->addWidget(FPanel2, 0, Qt::AlignTop);
    page->addStretch(1);
    // Relies on the frame's layout being a QVBoxLayout. The page goes in first, with the stretch
    // that lets it take the spare height.
    static_cast<QVBoxLayout*>(PanelFrame()->layout())->insertWidget(0, FPage, 1);

    FPanel2->setObjectName(QStringLiteral("Panel2"));
    // The page's labels and check boxes read in the size of its fields'
    // captions, and grow with them.
    FPanel2->setFont(FieldCaptionFont());
    FPanel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    FPanel2->setLineWidth(1);
    // The border's colour for the enabled page alone: its disabled check
    // boxes and labels keep their greyed text.
    PaintText(FPanel2, clBlack);
    auto* outer = new QVBoxLayout(FPanel2);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(FPanel1);
    FPanel1->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(FPanel1);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    FedtMated->setObjectName(QStringLiteral("edtMated"));
    FedtCompatibilityMode->setObjectName(QStringLiteral("edtCompatibilityMode"));
    FlblExplain->setObjectName(QStringLiteral("lblExplain"));
    FlblExplain->setToolTip(QStringLiteral("Help"));
    FlblExplain->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the labels that act as links are watched through
    // eventFilter.
    FlblExplain->installEventFilter(this);
    FlblExplain->hide();
    head->addWidget(FedtMated);
    head->addWidget(FedtCompatibilityMode);
    head->addWidget(FlblExplain);
    head->addStretch(1);
    head->addWidget(FlblForecast);
    head->addWidget(FlblOverride1);
    head->addWidget(FlblActual);
    head->addSpacing(16);
    layout->addLayout(head);
    for (QWidget* panel :
         {static_cast<QWidget*>(FMate), static_cast<QWidget*>(FBirth), static_cast<QWidget*>(FWean)})
        layout->addWidget(panel);
    FMate->setObjectName(QStringLiteral("FrameMate"));
    FBirth->setObjectName(QStringLiteral("FrameBirth"));
    FWean->setObjectName(QStringLiteral("FrameWean"));

    FlblLearnMore1->setObjectName(QStringLiteral("lblLearnMore1"));
    FlblLearnMore1->setCursor(Qt::PointingHandCursor);
    QPalette blue = FlblLearnMore1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    FlblLearnMore1->setPalette(blue);
    FlblLearnMore1->installEventFilter(this);
    FlblPadding->setObjectName(QStringLiteral("lblPadding"));
    FlblPadding->setText(QStringLiteral("  "));
    FlblPadding->installEventFilter(this);
    // A widget on a toolbar is shown and hidden through the action that addWidget returns. Naming
    // that action lets ToolbarAction find it later.
    Toolbar()->addWidget(FlblLearnMore1)->setObjectName(QStringLiteral("lblLearnMore1"));
    Toolbar()->addWidget(FlblPadding)->setObjectName(QStringLiteral("lblPadding"));
    ToolbarAction("lblLearnMore1")->setVisible(false);

    connect(FedtMated, &QCheckBox::clicked, this, [this] { RunGuarded([this] { edtMatedClick(); }); });
    connect(FedtCompatibilityMode, &QCheckBox::clicked, this,
            [this] { RunGuarded([this] { edtCompatibilityModeClick(); }); });
}

// The labels are child widgets and are destroyed after this body has run, so the filters are taken
// off while this object is still whole.
TFrameMating::~TFrameMating()
{
    FlblExplain->removeEventFilter(this);
    FlblLearnMore1->removeEventFilter(this);
    FlblPadding->removeEventFilter(this);
}

int TFrameMating::DefaultWidth() const
{
    return FPanel2->sizeHint().width();
}

int TFrameMating::DefaultHeight() const
{
    const int captionButton = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The title bar height comes from the current style, so the default height follows the
    // platform's look.
    return captionButton + FPanel2->sizeHint().height() + Dock()->sizeHint().height() + 2;
}

// Acts on the release of the mouse button and returns true, which stops the event there. The
// padding label opens the same help as the explain label, and everything else goes on to the base
// class.
bool TFrameMating::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonRelease) {
        if (Watched == FlblLearnMore1) {
            RunGuarded([this] { lblLearnMore1Click(); });
            return true;
        }
        if (Watched == FlblExplain || Watched == FlblPadding) {
            RunGuarded([this] { lblExplainClick(); });
            return true;
        }
    }
    return TFrameReport::eventFilter(Watched, Event);
}

// The help button's handler works from the current help page, so the wanted page is put in its
// place for the call and the page's own is restored afterwards.
void TFrameMating::RaiseHelp(const QString& Page)
{
    // The display frame raises its help event with its help page.
    const QString own = HelpPage();
    SetHelpPage(Page);
    btnHelpClick();
    SetHelpPage(own);
}

void TFrameMating::lblLearnMore1Click()
{
    RaiseHelp(QStringLiteral("matenumwarning"));
}

void TFrameMating::lblExplainClick()
{
    RaiseHelp(QStringLiteral("matingmodes"));
}

// Gives an empty string when the warning is absent or hidden, so the text of an old warning is not
// reported.
QString TFrameMating::Warning() const
{
    const QAction* shown = ToolbarAction("lblWarningX");
    if (!shown || !shown->isVisible())
        return QString();
    const auto* label = findChild<QLabel*>(QStringLiteral("lblWarningX"));
    QString text = label ? label->text() : QString();
    // The first two characters of the label are left out of the result.
    return text.mid(2);
}

bool TFrameMating::LearnMoreShown() const
{
    const QAction* action = ToolbarAction("lblLearnMore1");
    return action && action->isVisible();
}

// A selected mob gives its first mating, if it has one, while a selected mating year gives its own
// mating and the mob above it. Both pointers are cleared first, so that any other selection leaves
// the page without a mating.
void TFrameMating::Refresh()
{
    EnablePrintExport(false, false);
    FMating = nullptr;
    FMob = nullptr;
    TUndoObject* object = SelObject();
    TMatingYear* entry = nullptr;
    if (auto* mob = dynamic_cast<TMob*>(object)) {
        FMob = mob;
        // A mob without matings leaves FMating null, and FillPage then hides the three stages.
        if (mob->Matings().Count() > 0)
            FMating = mob->Matings().Matings(0);
    } else if ((entry = dynamic_cast<TMatingYear*>(object))) {
        FMating = entry->Mating();
        FMob = FMating ? FMating->Ancestor<TMob>() : nullptr;
    }
    // The stages read the run's tallies: the mob is run first when out of
    // date, so that a page shown first does not show an earlier run's.
    if (FMob)
        FMob->Periods().ForceRun(false);
    // A run reads every mob's apparent matings, which stamps their own
    // years back on the matings: the entry's are stamped again.
    if (entry && FMating)
        entry->Mating();
    TFrameReport::Refresh();
    SetHelpHeader(QStringLiteral("Fixed Mating Numbers"));
    PaintBackground(PanelFrame(), clEditorBack);
    PaintBackground(FPage, clEditorBack);
    show();
    EnablePrintExport(true, true);
    if (entry && FMating) {
        QString caption =
            QStringLiteral("Mated ") + FormatDateTime(QStringLiteral("mmm yy"), FMating->MateDate());
        // A mating from an earlier year also names the mob it is shown under, for example "Mated
        // Apr 20 as Ewes".
        if (entry->YearsBack() > 0 && FMob)
            caption += QStringLiteral(" as ") + FMob->Name();
        SetCaption(caption);
    }
    FillPage();
}

// Called by Refresh and again when the mated box is clicked, so it sets every state afresh instead
// of relying on the last one.
void TFrameMating::FillPage()
{
    TFarm* farm = FMob ? FindFarm(FMob) : nullptr;
    const bool longTerm = farm && farm->General().LongTerm();
    // Only here can the user say whether the mob is mated at all: the box is shown for a mixed-age
    // mob on a long-term farm. Without a farm the run does not count as long term.
    const bool mixedLongTerm = FMob && FMob->MixedAge() && longTerm;
    FedtMated->setVisible(mixedLongTerm);
    // Mated or not adds or takes away the mob's mating.
    FedtMated->setEnabled(!Locked());
    {
        const QSignalBlocker blocker(FedtMated);
        FedtMated->setChecked(FMating != nullptr);
    }
    const bool modes = RuveloPersist().AsBool(QStringLiteral("ShowMatingModes"));
    const bool compatible = FMating && FMating->CompatibilityMode();
    // A mating already in compatibility mode shows the box even when the ShowMatingModes setting
    // is off, but the box can then be seen and not changed.
    FedtCompatibilityMode->setVisible(FMating && (modes || compatible));
    FedtCompatibilityMode->setEnabled(FMating && modes && !Locked());
    {
        const QSignalBlocker blocker(FedtCompatibilityMode);
        FedtCompatibilityMode->setChecked(compatible);
    }
    // isVisibleTo asks whether the box would show once its panel does. isVisible would say no
    // while the page itself is not yet on screen.
    FlblExplain->setVisible(FedtCompatibilityMode->isVisibleTo(FPanel1));

    for (QLabel* label : {FlblForecast, FlblOverride1, FlblActual})
        PaintText(label, clBtnText);
    const bool female = FMob && FMob->MobClass().Sex()->IsFemale();
    // The page stays in view for a mob that is not female, but is disabled and painted in the
    // inactive colour.
    FPanel2->setEnabled(female);
    PaintText(FPanel1, female ? clWindowText : clInactiveCaption);

    // Without a mating there is nothing to pass to the panels, so the stages, the link and the
    // warning are cleared and the rest is skipped.
    if (!FMating) {
        for (QWidget* panel :
             {static_cast<QWidget*>(FMate), static_cast<QWidget*>(FBirth), static_cast<QWidget*>(FWean)})
            panel->hide();
        ToolbarAction("lblLearnMore1")->setVisible(false);
        ShowWarning(QString());
        return;
    }
    const TEventTiming mate = FMating->Mate().Timing();
    const TEventTiming birth = FMating->Birth().BirthTiming();
    const TEventTiming tail = FMating->Birth().TailTiming();
    const TEventTiming wean = FMating->Wean().Timing();
    const bool weanedBefore = wean == etPast;
    // A stage that never happens or is still to come has no figures to show, only its date.
    const auto outside = [](TEventTiming Timing) { return Timing == etNever || Timing == etFuture; };
    struct TStageFlags
    {
        bool Highlight;
        bool DateOnly;
        bool Grayed;
    };
    // With mating past, birth present and weaning in the future, the mating panel is grayed, the
    // birth panel is highlighted and the weaning panel shows its date only. Once weaning is past,
    // all three show the date only. Birth is grayed by the timing of tailing, not by that of
    // birth.
    const TStageFlags flags[3] = {
        {mate == etPresent, outside(mate) || weanedBefore, mate == etPast},
        {birth == etPresent, outside(birth) || weanedBefore, tail == etPast},
        {wean == etPresent, outside(wean) || wean == etPast, wean == etPast},
    };
    const bool locked = Locked();
    TFrameMatingEvent* panels[3] = {FMate, FBirth, FWean};
    for (int i = 0; i < 3; ++i) {
        TFrameMatingEvent* panel = panels[i];
        panel->SetMating(FMating);
        panel->SetLocked(locked);
        panel->SetHighlight(flags[i].Highlight);
        panel->SetDateOnly(flags[i].DateOnly);
        panel->SetGrayed(flags[i].Grayed);
        panel->SetLongTerm(longTerm);
        panel->SetMixedAge(false);
        // The timing does not apply to a mixed-age mob in a long-term run, so each stage is
        // highlighted and shown in full, replacing the flags just set.
        if (mixedLongTerm) {
            panel->SetHighlight(true);
            panel->SetDateOnly(false);
            panel->SetLongTerm(true);
            panel->SetMixedAge(true);
        }
        panel->show();
    }
    // The panels are refreshed only after all three have the mating and their flags, which their
    // Refresh reads.
    FWean->Refresh();
    FBirth->Refresh();
    FMate->Refresh();

    TMateWean& weaning = FMating->Wean();
    // Weaned young count as unallocated when a sex has a head count but no mob to go to: 12 males
    // with no male mob are enough. This is looked at only while weaning is highlighted.
    const bool unallocated = FWean->Highlight() && ((weaning.NumMale() > 0 && !weaning.MobMale()) ||
                                                    (weaning.NumFemale() > 0 && !weaning.MobFemale()));
    // A negative override is read as none, so the one the user typed is
    // looked at as well.
    TMateMate& mating = FMating->Mate();
    // For the typed overrides the limit is -1, not 0, because -1 stands for a field left empty: -1
    // raises no warning and -2 does. The resulting percentages have no such marker, so for them
    // anything below 0 counts.
    const bool negative = (FMate->Highlight() && (mating.PregPct() < 0 || mating.UserAmount() < -1)) ||
                          (FBirth->Highlight() && FMating->Birth().TailLossUser() < -1) ||
                          (FBirth->Highlight() && FMating->Birth().TailPct() < 0) ||
                          (FWean->Highlight() && weaning.WeanLossUser() < -1) ||
                          (FWean->Highlight() && weaning.WeanPctBest() < 0);
    const bool fixed = !FMating->Numbers().IsDefault();
    // Young named into a mob that holds their dams go to no mob: said
    // whichever stage is highlighted, before every other warning.
    const QString noMob = FMating->YoungToNoMobNote();
    ShowWarning(unallocated ? QStringLiteral("Some ") + FMating->OffspringLabel() +
                                  QStringLiteral(" are not allocated to mobs.")
                            : QString());
    if (negative)
        ShowWarning(QStringLiteral("Some values are negative."));
    if (fixed)
        ShowWarning(QStringLiteral("Some mated ") + FMating->DamLabel() +
                    QStringLiteral(" numbers are fixed."));
    if (!noMob.isEmpty())
        ShowWarning(noMob);
    Dock()->show();
    // The link explains fixed mating numbers, so it is offered only when that is the one thing to
    // warn about.
    ToolbarAction("lblLearnMore1")->setVisible(fixed && !negative && !unallocated && noMob.isEmpty());
}

// Drops the mating here and in each stage panel, then clears the selection, so that none of them
// goes on using it.
void TFrameMating::ForgetMating()
{
    FMating = nullptr;
    for (TFrameMatingEvent* panel :
         {static_cast<TFrameMatingEvent*>(FMate), static_cast<TFrameMatingEvent*>(FBirth),
          static_cast<TFrameMatingEvent*>(FWean)})
        panel->SetMating(nullptr);
    ClearSelObject();
}

// The state of FMating, not that of the box, decides what happens: an existing mating is deleted
// and a missing one is added.
void TFrameMating::edtMatedClick()
{
    if (!FMob || RefusedAsLocked())
        return;
    TMatingList& matings = FMob->Matings();
    if (FMating) {
        if (matings.Count() > 0)
            matings.DeleteItem(0);
        // Cleared before FillPage, which takes null to mean no mating and hides the stages.
        FMating = nullptr;
    } else {
        FMating = matings.AddMating();
        // The new mating has no tallies yet, so the mob is run before FillPage lets the stages
        // read them.
        FMob->Periods().ForceRun(false);
    }
    FillPage();
}

// The mode bears on the run's results, so the run is brought up to date for the mob that owns the
// mating, if it has one.
void TFrameMating::edtCompatibilityModeClick()
{
    if (!FMating || RefusedAsLocked())
        return;
    FMating->SetCompatibilityMode(FedtCompatibilityMode->isChecked());
    if (TMob* mob = FMating->Ancestor<TMob>())
        mob->Periods().ForceRun(false);
}

// The stage panels are tidied only while there is a mating, as they have nothing to finish without
// one.
void TFrameMating::TidyUp()
{
    TFrameReport::TidyUp();
    if (!FMating)
        return;
    for (TFrameMatingEvent* panel :
         {static_cast<TFrameMatingEvent*>(FMate), static_cast<TFrameMatingEvent*>(FBirth),
          static_cast<TFrameMatingEvent*>(FWean)})
        panel->TidyUp();
}
