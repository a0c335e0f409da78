/*
 * Builds the page on which a mob's sex, age, breeds, ownership, contract and adjustments are shown
 * and edited, and keeps it in step with the selected mob. Refresh takes the mob from the
 * selection, FillFields copies its values into the controls, and the validate and click handlers
 * write edits back to the mob. Birth month clicks take another path: they gather in a pending
 * delta that the timer, TidyUp or a change of mob writes in one go. An embedded TFrameInitial
 * below the pages shows the mob's opening event for the displayed period. TidyUp has to run before
 * the view is destroyed if pending clicks are to be kept.
 */
#include "views/stock/FrameMobProperties.h"

#include "controls/fields/EditPanel.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/prices/ContractLists.h"
#include "events/EventList.h"
#include "events/MobEvent.h"
#include "events/acquire/Purchase.h"
#include "livestock/BreedList.h"
#include "livestock/Enterprise.h"
#include "livestock/MobPeriodList.h"
#include "livestock/TM1Schema.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/MobList.h"
#include "livestock/mob/Sheep.h"
#include "shell/events/EditorLook.h"
#include "shell/main/Guard.h"
#include "views/stock/FrameInitial.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Holds the page that was open when a view of this class was last destroyed, so that the next one
// built opens on the same page.
int TFrameMobProperties::SharedPageIndex = 0;

namespace {

constexpr int FieldHeight = 22;

// Cuts the view's handlers from its controls: closing the window takes the
// focus from the field being typed in, which must not write through a view
// that is going.
void DetachMobControls(QWidget& View)
{
    // The lambdas were connected with the view as their context object, so this removes them while
    // leaving connections between the controls themselves alone. The search takes in nested
    // children too.
    for (QObject* child : View.findChildren<QObject*>())
        QObject::disconnect(child, nullptr, &View, nullptr);
    // The edit panels hold their handlers as plain callbacks, not as Qt connections, so the
    // disconnect above does not reach them and they are emptied one by one.
    for (QWidget* child : View.findChildren<QWidget*>())
        if (auto* field = dynamic_cast<TEditPanel*>(child)) {
            field->SetOnValidate({});
            field->SetOnChange({});
        }
}

template<class T>
T* Field(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int Width, int FieldWidth)
{
    // The parent widget owns the field and deletes it; the pointer returned is for use, not for
    // keeping alive.
    auto* field = new T(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->setGeometry(X, Y, Width, FieldHeight);
    field->SetFieldWidth(FieldWidth);
    field->SetReadOnlyColor(clReadOnlyField);
    return field;
}

template<class T>
T* ListField(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int Width,
             int FieldWidth)
{
    T* field = Field<T>(Parent, Name, Caption, X, Y, Width, FieldWidth);
    field->SetStyle(csDropDownList);
    return field;
}

QCheckBox* CheckBox(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int Width)
{
    auto* box = new QCheckBox(Caption, Parent);
    box->setObjectName(QLatin1String(Name));
    box->setGeometry(X, Y, Width, 17);
    return box;
}

int Rounded(float Value)
{
    // In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(Value));
}

// The contract types a list item of "Contract Type" stands for.
int ContractTypeItem(TContractType Type)
{
    // Two pairs of types share an item, so the item alone does not tell ctByAge from ctByMonth. A
    // type with no item gives -1, which FillFields takes as leaving the box as it is. The numbers
    // must follow the order of the items given to FedtContractType.
    switch (Type) {
    case ctByAge:
    case ctByMonth:
        return 0;
    case ctByWeightGain:
        return 1;
    case ctByDMAge:
    case ctByDMMonth:
        return 2;
    default:
        return -1;
    }
}

bool HasEventOfType(const TMob& Mob, std::initializer_list<TMobEventType> Types)
{
    const TEventList& events = Mob.Events();
    for (int i = 0; i < events.Count(); ++i)
        for (const TMobEventType type : Types)
            if (events.Events(i)->EventType() == type)
                return true;
    return false;
}

// Flat tabs: each tab's rectangle in the button face with its caption
// centred; a tab that does not reach the top edge (all but the chosen one)
// has the strip above it in the frame's colour, as has the rest of the bar,
// so that only the tabs stand out against the frame. The chosen page's
// caption is bold.
class TFlatTabBar : public QTabBar
{
public:
    TFlatTabBar(QWidget* Parent, QWidget* Frame) : QTabBar(Parent), FFrame(Frame) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The whole bar is painted in the frame's colour first; the tabs then go on top, so what
        // they leave uncovered needs no painting of its own.
        painter.fillRect(rect(), FFrame->palette().color(QPalette::Window));
        for (int i = 0; i < count(); ++i) {
            // Hidden pages still count in count(), so they have to be passed over here.
            if (!isTabVisible(i))
                continue;
            QRect tab = tabRect(i);
            // Moving the top edge keeps the bottom where it was: a tab covering rows 0 to 19 is
            // painted from 2 to 19, and so stands two pixels lower than the chosen one.
            if (i != currentIndex())
                tab.setTop(tab.top() + 2);
            painter.fillRect(tab, ColorToQColor(clBtnFace));
            QFont font = this->font();
            font.setBold(i == currentIndex());
            painter.setFont(font);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(tab, Qt::AlignCenter, tabText(i));
        }
    }

private:
    // Not owned. Its palette is read at each paint, so a changed window colour shows at the next
    // one.
    QWidget* FFrame;
};

// The page control with the flat tabs.
class TPageControl : public QTabWidget
{
public:
    TPageControl(QWidget* Parent, QWidget* Frame) : QTabWidget(Parent)
    {
        // Qt requires the tab bar to be replaced before the first page is added, which is why it
        // is done in the constructor. The tab widget takes ownership of the bar.
        setTabBar(new TFlatTabBar(this, Frame));
    }
};

// The order must match TWoolType: FillFields uses the enum value as the item index, and
// edtWoolTypeValidate casts the position in this list back to the enum.
const QStringList& WoolTypeNames()
{
    static const QStringList names{QStringLiteral("Crossbred"), QStringLiteral("Superfine"),
                                   QStringLiteral("Ultrafine")};
    return names;
}

} // namespace

// The four pages are made without a parent; addTab below hands them to the page control, which
// then owns them.
TFrameMobProperties::TFrameMobProperties(QWidget* Parent)
    : TFrameProperties(Parent), FlblWarning(new QLabel(Toolbar())), FlblUID(new QLabel(Toolbar())),
      FPageControl1(new TPageControl(PanelFront(), this)), FtabProperties(new QWidget),
      FtabAdjustments(new QWidget), FtabCorporate(new QWidget), FtabStockRecording(new QWidget)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Mob Properties"));
    SetPageTitle(QStringLiteral("Properties"));
    SetHelpPage(QStringLiteral("mobproperties"));
    // The grazing contract's warning comes and goes with the contract.
    SetKeepsToolbarRoom(true);

    Toolbar()->addSeparator()->setObjectName(QStringLiteral("sepWarning"));
    FlblWarning->setObjectName(QStringLiteral("lblWarning"));
    FlblWarning->setText(QStringLiteral(" WARNING: No contract selected."));
    FlblWarning->setFont(ArialFont(8, true));
    QPalette warning = FlblWarning->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    FlblWarning->setPalette(warning);
    // The action made by addWidget gets the same name as the label. It is the action that is shown
    // and hidden later, since a widget on a QToolBar has its visibility governed by its action.
    Toolbar()->addWidget(FlblWarning)->setObjectName(QStringLiteral("lblWarning"));
    FlblUID->setObjectName(QStringLiteral("lblUID"));
    Toolbar()->addWidget(FlblUID)->setObjectName(QStringLiteral("lblUID"));
    // The label stays hidden, though FillFields keeps its text up to date.
    ToolbarAction("lblUID")->setVisible(false);

    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    FtabProperties->setObjectName(QStringLiteral("tabProperties"));
    FtabAdjustments->setObjectName(QStringLiteral("tabAdjustments"));
    FtabCorporate->setObjectName(QStringLiteral("tabCorporate"));
    FtabStockRecording->setObjectName(QStringLiteral("tabStockRecording"));
    // The order of these calls fixes the page indexes, on which the two setTabVisible calls below
    // and SharedPageIndex depend.
    FPageControl1->addTab(FtabProperties, QStringLiteral("Properties"));
    FPageControl1->addTab(FtabAdjustments, QStringLiteral("Adjustments"));
    FPageControl1->addTab(FtabCorporate, QStringLiteral("Corporate"));
    FPageControl1->addTab(FtabStockRecording, QStringLiteral("Stock Recording"));
    // Nothing shows the corporate and stock-recording pages.
    FPageControl1->setTabVisible(2, false);
    FPageControl1->setTabVisible(3, false);

    QWidget* page = FtabProperties;
    FedtSex = Field<TStringPanel>(page, "edtSex", QStringLiteral("Sex"), 4, 2, 169, 110);
    FedtSex->SetReadOnly(true);
    FedtOpenState = ListField<TListPanel>(page, "edtOpenState", QStringLiteral("Aged From"), 4, 26, 169, 110);
    FedtMixedAge = CheckBox(page, "edtMixedAge", QStringLiteral("Mixed Age"), 6, 72, 97);
    // Narrower than its neighbours to leave room for the spin buttons; a
    // geometry rather than a fixed width, so that A+ grows it with its text.
    FedtBirthMonth =
        Field<TStringPanel>(page, "edtBirthMonth", QStringLiteral("Birth Month"), 4, 90, 155, 95);
    // The month is never typed; it changes through the spin buttons, or as a result of a new start
    // age.
    FedtBirthMonth->SetReadOnly(true);
    FSpinBirthMonth = new QWidget(page);
    FSpinBirthMonth->setObjectName(QStringLiteral("SpinBirthMonth"));
    FSpinBirthMonth->setGeometry(160, 90, 13, 23);
    FSpinUp = new QToolButton(FSpinBirthMonth);
    FSpinUp->setObjectName(QStringLiteral("SpinBirthMonthUp"));
    FSpinUp->setArrowType(Qt::UpArrow);
    FSpinUp->setGeometry(0, 0, 13, 11);
    FSpinDown = new QToolButton(FSpinBirthMonth);
    FSpinDown->setObjectName(QStringLiteral("SpinBirthMonthDown"));
    FSpinDown->setArrowType(Qt::DownArrow);
    FSpinDown->setGeometry(0, 11, 13, 12);
    FedtStartAge = Field<TNumPanel>(page, "edtStartAge", QStringLiteral("Age at Start"), 4, 112, 169, 95);
    FedtEndAge = Field<TNumPanel>(page, "edtEndAge", QStringLiteral("Age at End"), 4, 134, 169, 95);
    // Both ages are whole months, and zero is a real age, so it has to be displayed rather than
    // left blank.
    for (TNumPanel* age : {FedtStartAge, FedtEndAge}) {
        age->SetKind(qkAgeMonths);
        age->SetSuffix(QStringLiteral("months"));
        age->SetDecimals(0);
        age->SetDisplayZero(true);
    }
    FedtSireBreed =
        ListField<TListPanel>(page, "edtSireBreed", QStringLiteral("Sire Breed"), 186, 0, 174, 106);
    FedtDamBreed = ListField<TListPanel>(page, "edtDamBreed", QStringLiteral("Dam Breed"), 186, 22, 174, 106);
    FedtWoolType = ListField<TListPanel>(page, "edtWoolType", QStringLiteral("Wool Type"), 186, 44, 174, 106);
    FedtWoolType->SetItems(WoolTypeNames());
    FedtOwnership =
        ListField<TListPanel>(page, "edtOwnership", QStringLiteral("Ownership"), 186, 76, 174, 106);
    // The items stand in the order of TOwnership, because the index is cast to and from that enum.
    FedtOwnership->SetItems(
        {QStringLiteral("Normal"), QStringLiteral("Grazing On-Farm"), QStringLiteral("Grazing Off-Farm")});
    FedtContractType =
        ListField<TListPanel>(page, "edtContractType", QStringLiteral("Contract Type"), 186, 98, 174, 106);
    // The order is shared with ContractTypeItem and with the switches on the item index in
    // FillFields and edtContractTypeValidate; all of them must change together.
    FedtContractType->SetItems(
        {QStringLiteral("Grazing"), QStringLiteral("Weight Gain"), QStringLiteral("Dry Matter Eaten")});
    FedtContractType->SetItemIndex(0);
    FedtContract = ListField<TListPanel>(page, "edtContract", QStringLiteral("Contract"), 186, 120, 174, 127);
    FedtCapitalValue = CheckBox(page, "edtCapitalValue",
                                QStringLiteral("Exclude from Capital Value assessmt."), 184, 140, 234);
    FedtExcludeRepro =
        CheckBox(page, "edtExcludeRepro", QStringLiteral("Exclude from Reproduction Stats."), 184, 156, 234);
    FedtExcludeHealth =
        CheckBox(page, "edtExcludeHealth", QStringLiteral("Exclude from Health costs"), 184, 172, 234);

    FedtAdjustMatureWt = Field<TNumPanel>(FtabAdjustments, "edtAdjustMatureWt",
                                          QStringLiteral("Mature Weight"), 4, 2, 169, 95);
    FedtAdjustFleeceWt = Field<TNumPanel>(FtabAdjustments, "edtAdjustFleeceWt",
                                          QStringLiteral("Fleece Weight"), 4, 26, 169, 95);
    // The mob stores these as factors and the fields show percentages, so a factor of 1.05 appears
    // as 105.
    for (TNumPanel* adjust : {FedtAdjustMatureWt, FedtAdjustFleeceWt}) {
        adjust->SetKind(qkFactorPercent);
        adjust->SetSuffix(QStringLiteral("%"));
        adjust->SetDecimals(0);
        adjust->SetDisplayZero(true);
    }

    FlblAtStart = new QLabel(FtabCorporate);
    FlblAtStart->setObjectName(QStringLiteral("lblAtStart"));
    FlblAtStart->setGeometry(186, 4, 150, 16);
    FlstCorpMobs = new QListWidget(FtabCorporate);
    FlstCorpMobs->setObjectName(QStringLiteral("lstCorpMobs"));
    FlstCorpMobs->setGeometry(4, 4, 170, 150);
    FedtTM1Code =
        ListField<TListPanel>(FtabCorporate, "edtTM1Code", QStringLiteral("Code"), 186, 24, 174, 127);
    FedtCRSEnterprise = Field<TStringPanel>(FtabStockRecording, "edtCRSEnterprise",
                                            QStringLiteral("Enterprise"), 4, 2, 260, 150);
    FedtCRSStockClass = Field<TStringPanel>(FtabStockRecording, "edtCRSStockClass",
                                            QStringLiteral("Stock Class"), 4, 26, 260, 150);

    FpnlInitial = new QWidget(PanelFront());
    FpnlInitial->setObjectName(QStringLiteral("pnlInitial"));
    FpnlInitial->setFixedHeight(InitialHeight);
    auto* layout = new QVBoxLayout(PanelFront());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the pages whatever height is left over; the opening panel below keeps
    // its fixed height.
    layout->addWidget(FPageControl1, 1);
    layout->addWidget(FpnlInitial);
    FFrame = new TFrameInitial(FpnlInitial);
    FFrame->setObjectName(QStringLiteral("FrameInitial"));
    FFrame->SetHideRepro(true);
    FFrame->SetHideAllMeans(true);
    FFrame->SetMiniature(true);
    FFrame->SetHalfHeight(true);
    FFrame->SetShowPopout(false);
    auto* initial = new QVBoxLayout(FpnlInitial);
    initial->setContentsMargins(0, 0, 0, 0);
    initial->addWidget(FFrame);
    PanelBack()->resize(CardWidth, CardHeight);

    FTimerEditBirthMonth = new QTimer(this);
    FTimerEditBirthMonth->setObjectName(QStringLiteral("TimerEditBirthMonth"));
    // The timer is not single-shot: it stops because CommitAgeDelta stops it at the first timeout.
    FTimerEditBirthMonth->setInterval(BirthMonthInterval);
    connect(FTimerEditBirthMonth, &QTimer::timeout, this,
            [this] { RunGuarded([this] { TimerEditBirthMonthTimer(); }); });
    connect(FSpinUp, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { SpinBirthMonthClick(true); }); });
    connect(FSpinDown, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { SpinBirthMonthClick(false); }); });

    FedtOpenState->SetOnChange(Guarded([this] { edtOpenStateChange(); }));
    FedtStartAge->SetOnValidate(Guarded([this] { edtStartAgeValidate(); }));
    FedtEndAge->SetOnValidate(Guarded([this] { edtEndAgeValidate(); }));
    FedtSireBreed->SetOnValidate(Guarded([this] { edtSireBreedValidate(); }));
    FedtDamBreed->SetOnValidate(Guarded([this] { edtDamBreedValidate(); }));
    FedtWoolType->SetOnValidate(Guarded([this] { edtWoolTypeValidate(); }));
    FedtOwnership->SetOnValidate(Guarded([this] { edtOwnershipValidate(); }));
    FedtContractType->SetOnValidate(Guarded([this] { edtContractTypeValidate(); }));
    FedtContract->SetOnValidate(Guarded([this] { edtContractValidate(); }));
    FedtAdjustMatureWt->SetOnValidate(Guarded([this] { edtAdjustMatureWtValidate(); }));
    FedtAdjustFleeceWt->SetOnValidate(Guarded([this] { edtAdjustFleeceWtValidate(); }));
    FedtCRSEnterprise->SetOnValidate(Guarded([this] { edtCRSEnterpriseValidate(); }));
    FedtCRSStockClass->SetOnValidate(Guarded([this] { edtCRSStockClassValidate(); }));
    // clicked is raised by the user only: filling the boxes writes nothing.
    connect(FedtMixedAge, &QCheckBox::clicked, this, [this] { RunGuarded([this] { edtMixedAgeClick(); }); });
    connect(FedtCapitalValue, &QCheckBox::clicked, this,
            [this] { RunGuarded([this] { edtCapitalValueClick(); }); });
    connect(FedtExcludeRepro, &QCheckBox::clicked, this,
            [this] { RunGuarded([this] { edtExcludeReproClick(); }); });
    connect(FedtExcludeHealth, &QCheckBox::clicked, this,
            [this] { RunGuarded([this] { edtExcludeHealthClick(); }); });

    // This has to come after the pages are added, as an index without a page would select nothing.
    FPageControl1->setCurrentIndex(SharedPageIndex);
}

TFrameMobProperties::~TFrameMobProperties()
{
    // Read while the page control still exists; the child widgets are deleted by the base class
    // destructors after this body.
    SharedPageIndex = FPageControl1->currentIndex();
    // Pending clicks were written by TidyUp or are dropped: the model may
    // already be gone.
    FTimerEditBirthMonth->stop();
    // Deleting the children can still raise signals and focus changes, so the handlers are cut
    // before that begins.
    DetachMobControls(*this);
}

void TFrameMobProperties::resizeEvent(QResizeEvent* Event)
{
    TFrameProperties::resizeEvent(Event);
}

void TFrameMobProperties::TidyUp()
{
    // The last chance to save clicks the timer has not yet written, since the destructor drops
    // them.
    CommitAgeDelta();
    FFrame->TidyUp();
}

// Adds the gathered clicks to the start age of the mob they were made on, which need not be the
// one now shown. With nothing pending it just stops the timer, so it can be called at any time.
void TFrameMobProperties::CommitAgeDelta()
{
    FTimerEditBirthMonth->stop();
    const int delta = FAgeDelta;
    TMob* mob = FAgeDeltaMob;
    TMobList* list = FAgeDeltaList;
    // The pending state is cleared before the mob is written to, so that a call back into this
    // view from SetStartAge finds nothing pending and cannot add the same months twice.
    FAgeDelta = 0;
    FAgeDeltaMob = nullptr;
    FAgeDeltaList = nullptr;
    // The mob is looked up by its pointer before it is used, so clicks on a mob that has since
    // left its list are dropped. The list itself must still exist while clicks are pending.
    if (delta == 0 || !mob || !list || list->IndexOf(mob) < 0)
        return;
    // The age is read at the moment of writing: with a start age of 14 and two clicks down, the
    // delta is 2 and the mob gets 16.
    mob->SetStartAge(mob->StartAge() + delta);
}

void TFrameMobProperties::SpinBirthMonthClick(bool Up)
{
    if (!FMob)
        return;
    // The delta belongs to one mob at a time, so clicks waiting for another mob are written before
    // counting starts for this one.
    if (FAgeDeltaMob != FMob)
        CommitAgeDelta();
    FAgeDeltaMob = FMob;
    // The list is kept along with the mob so that CommitAgeDelta can check for the mob without
    // touching it.
    FAgeDeltaList = FMob->MobList();
    // Up moves the birth month later, which makes the mob younger, hence the minus. One click up
    // turns a birth in August into September and an age of 10 months into 9.
    FAgeDelta += Up ? -1 : 1;
    // The new month and ages are shown at once from the delta, before the mob itself has changed.
    ShowAges();
    // Further clicks while it runs do not put the write off.
    if (!FTimerEditBirthMonth->isActive())
        FTimerEditBirthMonth->start();
}

void TFrameMobProperties::TimerEditBirthMonthTimer()
{
    CommitAgeDelta();
}

// Finds the event that holds the mob's opening figures for the displayed period. The result is
// null without a mob or calendar, and may be null when the search finds no event; Refresh passes
// it on as it is.
TMobEvent* TFrameMobProperties::OpeningEvent() const
{
    TCalendar* calendar = Cal();
    if (!FMob || !calendar)
        return nullptr;
    const TMonthRange& display = calendar->Display();
    // When the display starts in the same month as the run, the opening is the mob's own initial
    // event and no run is needed.
    if (display.Start1Code() == calendar->Run().Start1Code())
        return &FMob->Events().Initial();
    // The run has to come before the search, so that the search sees the events as the run leaves
    // them.
    FMob->MobPeriods().ForceRun(false);
    return FMob->Events().FindEventOn(etMonthInitial, MonthStartDate(display.Start1Code()));
}

void TFrameMobProperties::Refresh()
{
    TFrameProperties::Refresh();
    setVisible(true);
    EnablePrintExport(false, false);
    // The cast gives null both for an empty selection and for an object that is not a mob; either
    // leads to the blank page.
    TMob* shown = dynamic_cast<TMob*>(SelObject());
    // Clicks made on the mob being left are written before FMob changes. A refresh of the same mob
    // leaves them pending, and ShowAges goes on adding them to the ages shown.
    if (FAgeDelta != 0 && FAgeDeltaMob != shown)
        CommitAgeDelta();
    FMob = shown;
    if (!FMob) {
        ShowNoMob();
        return;
    }
    FPageControl1->setEnabled(true);
    FpnlInitial->show();
    // Undoes ShowNoMob, which turns the display of zero off to blank these fields.
    for (TNumPanel* field : AmountFields())
        field->SetDisplayZero(true);
    // An aged mob takes its other mob's sex before the list of the mobs it
    // could age from is made, so that list holds its other mob.
    if (FMob->OpenState() == osAged && FMob->OtherMob())
        FMob->MobClass().Sex()->SetSex(FMob->OtherMob()->MobClass().Sex()->Sex());
    // The lists for open state and breeds are made here and not in FillFields, so a call to
    // FillFields alone changes the chosen values but not what can be chosen.
    QStringList items;
    FMob->FillOpenStateMenu(items);
    FedtOpenState->SetItems(items);
    BreedList.FillList(FMob->Species(), items);
    FedtSireBreed->SetItems(items);
    FedtDamBreed->SetItems(items);
    FillFields();

    TMobEvent* opening = OpeningEvent();
    FFrame->SetLocked(Locked());
    // The same event is refreshed in place; a different one, or the change to or from null, goes
    // through SetSelObject.
    if (FFrame->SelObject() == opening)
        FFrame->Refresh();
    else
        FFrame->SetSelObject(opening);
    FrameResize();
}

std::array<TNumPanel*, 4> TFrameMobProperties::AmountFields() const
{
    return {FedtStartAge, FedtEndAge, FedtAdjustMatureWt, FedtAdjustFleeceWt};
}

void TFrameMobProperties::ShowNoMob()
{
    // No opening to edit; nothing on the pages can be reached.
    FFrame->SetSelObject(nullptr);
    FpnlInitial->hide();
    FPageControl1->setEnabled(false);
    FlblUID->clear();
    FlblAtStart->clear();
    FlstCorpMobs->clear();
    for (TStringPanel* field : {FedtSex, FedtBirthMonth, FedtCRSEnterprise, FedtCRSStockClass}) {
        field->SetText(QString());
        field->SetChanged(false);
    }
    for (TListPanel* field : {FedtOpenState, FedtSireBreed, FedtDamBreed, FedtWoolType, FedtOwnership,
                              FedtContractType, FedtContract, FedtTM1Code}) {
        field->SetItemIndex(-1);
        field->SetText(QString());
    }
    // What only some mobs show stays out of sight.
    for (TListPanel* field : {FedtOpenState, FedtContractType, FedtContract})
        field->hide();
    for (TNumPanel* field : AmountFields()) {
        // With zero not displayed, the value 0 set next leaves the field blank instead of showing
        // an age or percentage for no mob.
        field->SetDisplayZero(false);
        field->SetValue(0);
    }
    for (QCheckBox* box : {FedtMixedAge, FedtCapitalValue, FedtExcludeRepro, FedtExcludeHealth}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    ToolbarAction("sepWarning")->setVisible(false);
    ToolbarAction("lblWarning")->setVisible(false);
    Dock()->setVisible(false);
    FrameResize();
}

// Copies the mob into the controls, but also writes to the mob: an aged mob takes sex, breeds and
// wool type from its other mob and loses its mixed-age mark, and a mob with a contract takes the
// contract's type. It is called by Refresh and again by edtContractTypeValidate, so it must stand
// being run repeatedly on the same mob.
void TFrameMobProperties::FillFields()
{
    TMob* mob = FMob;
    if (!mob)
        return;
    TCalendar* calendar = Cal();
    const bool locked = Locked();
    const bool longTerm = LongTerm();
    const bool aged = mob->OpenState() == osAged;
    // Stays null unless the mob is aged and has another mob, so the checks on it below cover both
    // conditions.
    TMob* other = aged ? mob->OtherMob() : nullptr;

    FlblUID->setText(QString::number(mob->UniqueID()));
    if (other)
        mob->MobClass().Sex()->SetSex(other->MobClass().Sex()->Sex());
    FedtSex->SetText(mob->MobClass().Sex()->Name());
    // Clears the changed mark, because the text was put there by the view and is not an edit by
    // the user.
    FedtSex->SetChanged(false);

    // Aged and mixed age exclude each other, and aged wins. This must come before the flag is read
    // for the fields below.
    if (aged)
        mob->SetMixedAge(false);
    const bool mixed = mob->MixedAge();
    FedtOpenState->SetText(mob->OpenStateAsString());
    FedtOpenState->SetReadOnly(locked || mixed);
    FedtOpenState->SetEnabled(longTerm);
    FedtOpenState->setVisible(longTerm && !mixed);

    // A long-term aged mob cannot be made mixed; in other cases the box is open unless the page is
    // locked.
    FedtMixedAge->setEnabled(!locked && (!longTerm || !aged));
    {
        const QSignalBlocker quiet(FedtMixedAge);
        FedtMixedAge->setChecked(mixed);
    }

    // A long-term aged mob has its age and breeding settled elsewhere, so those fields are shown
    // but not editable. The same flag governs the birth month spin buttons, the breeds and the
    // wool type.
    const bool fixedAges = locked || (longTerm && aged);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{FedtStartAge, FedtEndAge, FedtBirthMonth, FSpinBirthMonth})
        widget->setVisible(!mixed);
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{FedtStartAge, FedtEndAge, FedtBirthMonth})
        field->SetEnabled(!mixed);
    FSpinBirthMonth->setEnabled(!mixed && !fixedAges);
    FedtStartAge->SetReadOnly(fixedAges);
    FedtEndAge->SetReadOnly(fixedAges);

    // Without a calendar the captions and the two stored ages stay as they were.
    if (calendar) {
        const TMonthRange& display = calendar->Display();
        const TDateTime start = display.StartDate();
        // The closing age is taken on the day after the display ends: a display ending on 30 June
        // 2025 gives the caption "Age in Jul 25". edtEndAgeValidate allows for this extra day with
        // its additional month.
        const TDateTime end = display.EndDate() + 1;
        FedtStartAge->SetCaption(QStringLiteral("Age in ") + FormatDateTime(QStringLiteral("mmm yy"), start));
        FedtEndAge->SetCaption(QStringLiteral("Age in ") + FormatDateTime(QStringLiteral("mmm yy"), end));
        // These ages leave out pending clicks; ShowAges adds the delta, so a click needs no new
        // calculation from the mob.
        FAgeAtStart = Rounded(mob->AgeByDate(start));
        FAgeAtEnd = Rounded(mob->AgeByDate(end));
        FlblAtStart->setText(QStringLiteral("(at ") + FormatDateTime(QStringLiteral("mmm yyyy"), start) +
                             QLatin1Char(')'));
    }
    ShowAges();

    FedtSireBreed->SetReadOnly(fixedAges);
    FedtDamBreed->SetReadOnly(fixedAges);
    if (other) {
        mob->MobClass().SireBreed()->SetBreed(other->MobClass().SireBreed()->Breed());
        mob->MobClass().DamBreed()->SetBreed(other->MobClass().DamBreed()->Breed());
    }
    FedtSireBreed->SetText(mob->MobClass().SireBreed()->Name());
    FedtDamBreed->SetText(mob->MobClass().DamBreed()->Name());

    // Wool type and fleece weight exist for sheep alone; for other mobs the cast gives null and
    // both fields are hidden.
    auto* sheep = dynamic_cast<TSheep*>(mob);
    FedtWoolType->setVisible(sheep != nullptr);
    if (sheep) {
        FedtWoolType->SetReadOnly(fixedAges);
        if (auto* otherSheep = dynamic_cast<TSheep*>(other))
            sheep->SetWoolType(otherSheep->WoolType());
        FedtWoolType->SetItemIndex(static_cast<int>(sheep->WoolType()));
    }

    const TOwnership ownership = mob->Ownership();
    {
        const QSignalBlocker quietCapital(FedtCapitalValue);
        const QSignalBlocker quietRepro(FedtExcludeRepro);
        const QSignalBlocker quietHealth(FedtExcludeHealth);
        // The box is worded as an exclusion, so it shows the opposite of the mob's flag;
        // edtCapitalValueClick turns it back.
        FedtCapitalValue->setChecked(!mob->HasCapitalValue());
        // For a mob grazed on the farm the box is shown but cannot be changed.
        FedtCapitalValue->setEnabled(!locked && ownership != osGrazedOn);
        FedtExcludeRepro->setChecked(mob->ExcludeRepro());
        FedtExcludeRepro->setEnabled(!locked && mob->MobClass().Sex()->IsFemale());
        FedtExcludeHealth->setChecked(mob->ExcludeHealth());
        FedtExcludeHealth->setEnabled(!locked);
    }

    FedtOwnership->SetItemIndex(static_cast<int>(ownership));
    FedtOwnership->SetEnabled(!locked);

    const bool grazed = ownership != osNormal;
    for (TListPanel* field : {FedtContractType, FedtContract}) {
        field->SetEnabled(!locked && grazed);
        field->setVisible(grazed);
    }
    // A contract decides the type: if the mob's own type differs from that of its contract, the
    // mob's is overwritten.
    if (TContract* contract = mob->Contract())
        mob->SetContractType(contract->ContractType());
    const int typeItem = ContractTypeItem(mob->ContractType());
    // A type without an item leaves the box at its earlier choice, and that choice then selects
    // the list of contracts below.
    if (typeItem >= 0)
        FedtContractType->SetItemIndex(typeItem);
    std::vector<TContractChoice> choices;
    if (TFarm* farm = Farm()) {
        TContractLists& contracts = farm->Contracts();
        // The list follows the item in the box, not the mob's type directly, so the contracts
        // offered agree with what the user sees.
        switch (FedtContractType->ItemIndex()) {
        case 0:
            contracts.Grazing().FillItemList(choices);
            break;
        case 1:
            contracts.ByWeightGain().FillItemList(choices);
            break;
        case 2:
            contracts.DryMatter().FillItemList(choices);
            break;
        default:
            break;
        }
    }
    QStringList names;
    // Runs parallel to the names in the box: the contract at an index belongs to the item at that
    // index, which edtContractValidate relies on. Both are rebuilt together.
    FContracts.clear();
    for (const TContractChoice& choice : choices) {
        names << choice.Name;
        FContracts.push_back(choice.Contract);
    }
    FedtContract->SetItems(names);
    // Item 0 stands for no contract, so the search starts at 1. If the mob's contract is the third
    // choice the item is 2; if it is not in the list the item stays 0, and an empty list gives -1.
    int contractItem = 0;
    for (std::size_t i = 1; i < FContracts.size(); ++i)
        if (FContracts[i] && FContracts[i] == mob->Contract())
            contractItem = static_cast<int>(i);
    FedtContract->SetItemIndex(names.isEmpty() ? -1 : contractItem);

    FedtAdjustMatureWt->SetValue(mob->AdjustMatureWt() * 100);
    FedtAdjustMatureWt->SetReadOnly(locked);
    FedtAdjustFleeceWt->setVisible(sheep != nullptr);
    if (sheep) {
        FedtAdjustFleeceWt->SetValue(sheep->AdjustWool() * 100);
        FedtAdjustFleeceWt->SetReadOnly(locked);
    }

    // Warns about a grazed mob, on or off the farm, that has no contract yet.
    const bool warn = grazed && !mob->Contract();
    ToolbarAction("sepWarning")->setVisible(warn);
    ToolbarAction("lblWarning")->setVisible(warn);
    // The warning is on the toolbar, which a property page otherwise hides.
    Dock()->setVisible(warn);

    // The pages nothing shows are filled all the same.
    FlstCorpMobs->clear();
    for (int i = 0; i < mob->CorpMobs().Count(); ++i)
        FlstCorpMobs->addItem(mob->CorpMobs().Mobs(i)->MobCode());
    QStringList codes;
    // The item is a position among the codes of this species, not an index into the schema. If the
    // schema entries 1, 3 and 4 fit the species and entry 3 is the start code, one name has been
    // added by then and the item is 1. It stays -1 when no code matches.
    int codeItem = -1;
    for (int i = 0; i < TTM1Schema::Count(); ++i) {
        const int code = TTM1Schema::CodeByIndex(i);
        if (TTM1Schema::Species(code) != mob->Species())
            continue;
        if (code == mob->StartTM1Code())
            codeItem = static_cast<int>(codes.size());
        codes << TTM1Schema::LongName(code);
    }
    FedtTM1Code->SetItems(codes);
    FedtTM1Code->SetItemIndex(codeItem);
    FedtCRSEnterprise->SetText(mob->CRSEnterprise());
    FedtCRSEnterprise->SetChanged(false);
    FedtCRSStockClass->SetText(mob->CRSStockClass());
    FedtCRSStockClass->SetChanged(false);
}

void TFrameMobProperties::ShowAges()
{
    if (!FMob)
        return;
    // Clicks still waiting for another mob must not alter the ages of the one shown.
    const int delta = FAgeDeltaMob == FMob ? FAgeDelta : 0;
    // An older mob was born earlier, so the delta is taken off the birth month and added to both
    // ages. With a delta of 2, a birth in August 2020 shows as June 2020, and ages of 10 and 22
    // show as 12 and 24.
    FedtBirthMonth->SetText(FormatDateTime(QStringLiteral("mmm yyyy"), IncMonth(FMob->BirthDate(), -delta)));
    FedtBirthMonth->SetChanged(false);
    FedtStartAge->SetAsInteger(FAgeAtStart + delta);
    FedtEndAge->SetAsInteger(FAgeAtEnd + delta);
}

// Appends one "name,value" line for each property, and nothing when there is no mob.
void TFrameMobProperties::GetCSV1(QStringList& ACSV)
{
    if (!FMob)
        return;
    ACSV << QStringLiteral("Species,") + SpeciesAsString(FMob->Species());
    // The breed given is the dam's; the sire's does not appear.
    ACSV << QStringLiteral("Breed,") + FMob->MobClass().DamBreed()->Name();
    ACSV << QStringLiteral("Sex,") + FMob->MobClass().Sex()->Name();
    // This is the age at the start of the run, which differs from the age on the page when the
    // display starts later.
    ACSV << (FMob->MixedAge() ? QStringLiteral("Start Age,Mixed")
                              : QStringLiteral("Start Age,") + QString::number(FMob->StartAge()));
    // Indexed by the ownership value, so the order must be that of TOwnership. The wording differs
    // from the items on the page.
    static const char* const owners[OwnershipCount] = {"Normal", "Grazing On", "Grazing Off"};
    ACSV << QStringLiteral("Ownership,") + QLatin1String(owners[FMob->Ownership()]);
}

void TFrameMobProperties::edtOpenStateChange()
{
    // The choice is passed on as text, as the menu is filled by the mob itself and its positions
    // have no fixed meaning here. Text that matches no item is ignored.
    if (FMob && FedtOpenState->ItemIndex() >= 0)
        FMob->SetOpenStateAsString(FedtOpenState->Text());
}

void TFrameMobProperties::edtMixedAgeClick()
{
    if (FMob)
        FMob->SetMixedAge(FedtMixedAge->isChecked());
}

void TFrameMobProperties::edtStartAgeValidate()
{
    TCalendar* calendar = Cal();
    if (!FMob || !calendar)
        return;
    // The mob keeps its age at the start of the run, while the field shows it at the start of the
    // display. When the display starts 12 months into the run, an entry of 30 is stored as 18.
    const int months = MonthCodeDiff(calendar->Run().Start1Code(), calendar->Display().Start1Code());
    FMob->SetStartAge(FedtStartAge->AsInteger() - months);
}

void TFrameMobProperties::edtEndAgeValidate()
{
    TCalendar* calendar = Cal();
    if (!FMob || !calendar)
        return;
    const int months = MonthCodeDiff(calendar->Run().Start1Code(), calendar->Display().LastCode());
    // The field gives the age just after the last displayed month, hence one month more than the
    // difference. With a difference of 11, an entry of 26 is stored as 26 - 11 - 1 = 14.
    FMob->SetStartAge(FedtEndAge->AsInteger() - months - 1);
}

void TFrameMobProperties::edtSireBreedValidate()
{
    if (!FMob)
        return;
    // The name is looked up among the breeds of the mob's species; one that is not found writes
    // nothing.
    if (TBreedObject* breed = BreedList.FindByName(FedtSireBreed->Text(), FMob->Species()))
        FMob->MobClass().SireBreed()->SetBreed(breed->Breed());
}

void TFrameMobProperties::edtDamBreedValidate()
{
    if (!FMob)
        return;
    TBreedObject* breed = BreedList.FindByName(FedtDamBreed->Text(), FMob->Species());
    if (!breed)
        return;
    FMob->MobClass().DamBreed()->SetBreed(breed->Breed());
    // Dairy mobs have their sire breed follow the dam breed; for other species the two are set
    // independently.
    if (FMob->Species() == spDairy)
        FMob->MobClass().SireBreed()->SetBreed(breed->Breed());
}

void TFrameMobProperties::edtWoolTypeValidate()
{
    auto* sheep = dynamic_cast<TSheep*>(FMob);
    // Gives -1 for a text that is not in the list, which the check below turns away. The cast
    // above likewise gives null for no mob or one that is not a sheep.
    const int index = WoolTypeNames().indexOf(FedtWoolType->Text());
    if (sheep && index >= 0)
        sheep->SetWoolType(static_cast<TWoolType>(index));
}

// Makes all checks before touching the mob: a refusal or an answer other than Yes returns early
// with the box set back to Normal, and the mob's events and ownership unchanged.
void TFrameMobProperties::edtOwnershipValidate()
{
    const int index = FedtOwnership->ItemIndex();
    if (!FMob || index < 0 || index >= OwnershipCount)
        return;
    if (index != osNormal) {
        if (HasEventOfType(*FMob, {etWeanIn})) {
            FedtOwnership->SetItemIndex(osNormal);
            UserInterface().ShowMessage(QStringLiteral("Grazer mobs may not have animals being weaned in."));
            return;
        }
        // The question is asked only when there is a purchase or sale to convert; otherwise the
        // new ownership is set straight away.
        if (HasEventOfType(*FMob, {etPurchase, etSale})) {
            const TMessageButton answer = UserInterface().AskYesNo(
                QStringLiteral("Sales and Purchases will be converted to Transfers, with possible loss of "
                               "pricing information. Continue?"),
                mkConfirmation, mbYes);
            if (answer != mbYes) {
                FedtOwnership->SetItemIndex(osNormal);
                return;
            }
            // The events are converted before the ownership is set, so purchases and sales are
            // dealt with by the time the mob counts as grazed.
            FMob->Events().ConvertEvents(true);
        }
    }
    FMob->SetOwnership(static_cast<TOwnership>(index));
    // A mob in normal ownership has no contract, in keeping with FillFields, which shows the
    // contract fields for grazed mobs alone.
    if (index == osNormal)
        FMob->SetContract(nullptr);
}

void TFrameMobProperties::edtContractTypeValidate()
{
    const int index = FedtContractType->ItemIndex();
    if (!FMob || index < 0)
        return;
    const TContractType type = FMob->ContractType();
    switch (index) {
    case 0:
        // Item 0 covers both ctByAge and ctByMonth. A mob that already has either keeps it, so
        // choosing the item again does not turn ctByMonth into ctByAge; item 2 works the same way
        // for its pair.
        if (type != ctByAge && type != ctByMonth)
            FMob->SetContractType(ctByAge);
        break;
    case 1:
        FMob->SetContractType(ctByWeightGain);
        break;
    case 2:
        if (type != ctByDMAge && type != ctByDMMonth)
            FMob->SetContractType(ctByDMAge);
        break;
    default:
        return;
    }
    // A contract of another kind has to go before FillFields runs, because FillFields sets the
    // type from the contract and would undo the choice just made.
    if (TContract* contract = FMob->Contract();
        contract && ContractTypeItem(contract->ContractType()) != index)
        FMob->SetContract(nullptr);
    // Rebuilds the contract list for the new type and updates the missing-contract warning.
    FillFields();
}

void TFrameMobProperties::edtContractValidate()
{
    const int index = FedtContract->ItemIndex();
    // Guards the lookup below, since the box can be without a choice and FContracts can be empty.
    if (!FMob || index < 0 || index >= static_cast<int>(FContracts.size()))
        return;
    // Item 0 means no contract, whatever pointer is stored at that index.
    FMob->SetContract(index == 0 ? nullptr : FContracts[static_cast<std::size_t>(index)]);
}

void TFrameMobProperties::edtCapitalValueClick()
{
    // Ticked means excluded, so the mob's flag is the opposite of the box.
    if (FMob)
        FMob->SetHasCapitalValue(!FedtCapitalValue->isChecked());
}

void TFrameMobProperties::edtExcludeReproClick()
{
    if (FMob)
        FMob->SetExcludeRepro(FedtExcludeRepro->isChecked());
}

void TFrameMobProperties::edtExcludeHealthClick()
{
    if (FMob)
        FMob->SetExcludeHealth(FedtExcludeHealth->isChecked());
}

void TFrameMobProperties::edtAdjustMatureWtValidate()
{
    // Turns the percentage back into the stored factor: 95 becomes 0.95.
    if (FMob)
        FMob->SetAdjustMatureWt(FedtAdjustMatureWt->Value() / 100);
}

void TFrameMobProperties::edtAdjustFleeceWtValidate()
{
    // The cast covers both no mob and a mob without fleece, in which case nothing is written.
    if (auto* sheep = dynamic_cast<TSheep*>(FMob))
        sheep->SetAdjustWool(FedtAdjustFleeceWt->Value() / 100);
}

void TFrameMobProperties::edtCRSEnterpriseValidate()
{
    if (FMob)
        FMob->SetCRSEnterprise(FedtCRSEnterprise->Text());
}

void TFrameMobProperties::edtCRSStockClassValidate()
{
    if (FMob)
        FMob->SetCRSStockClass(FedtCRSStockClass->Text());
}
