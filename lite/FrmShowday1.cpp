/*
 * Runs a farm model from a few rows of stock numbers and plots the outcome. A change of enterprise
 * or number updates its row's bar, a moved bar restarts a short timer, and both the timer and the
 * Go button end in GoClick. That runs the model on the farm, copies the results into FSeries,
 * rescales the axes and asks for a repaint. The paint handlers draw from FSeries alone, so they
 * show the last run and not the present state of the controls.
 */
#include "lite/FrmShowday1.h"

#include "controls/ReportCell.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/NumberText.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/ShowdayProModel.h"
#include "lite/standard/ShowdayResults.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"
#include "shell/main/ShellHooks.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The fields are made 4 pixels lower than this, 23 in all.
constexpr int ShowdayRowHeight = 27;
constexpr int ShowdayMonths = 12;

// A plot of twelve month slots from July 2012, no grid, on button face.
void SetUpShowdayPlot(TPlotPanel& Panel)
{
    TPlotFrame& plot = Panel.Plot();
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    plot.SetColorBackground(clBtnFace);
    plot.SetColorPlot(clBtnFace);
    plot.SetColorGrid(clWhite);
    plot.AxisBottom().SetStartMonth(7);
    plot.AxisBottom().SetStartYear(2012);
    plot.AxisBottom().SetMinValue(0);
    plot.AxisBottom().SetMaxValue(ShowdayMonths);
    plot.AxisBottom().SetShowGrid(false);
    plot.AxisLeft().SetShowGrid(false);
    plot.AxisLeft().SetMinValue(0);
    Panel.SetColor(clBtnFace);
}

// The top of an axis: its usual top, raised to hold the highest value of
// its lines, in whole steps.
float ShowdayAxisTop(float Usual, float Highest, float Step)
{
    // With a usual top of 100 and steps of 20, a highest value of 113 gives ceil(5.65) * 20 = 120,
    // while 80 leaves the top at 100. Step must not be zero.
    return std::max(Usual, std::ceil(Highest / Step) * Step);
}

// Highest is the value to beat, so the result for one line can be passed on to the next to find
// the top of several. An empty list returns it unchanged.
float ShowdayHighest(const std::vector<float>& Values, float Highest = 0)
{
    for (const float value : Values)
        Highest = std::max(Highest, value);
    return Highest;
}

// Each value is drawn in the middle of its month's slot: the first at 0.5, the twelfth at 11.5.
// The value axis is a parameter because growth is read on the left and demand on the right.
QPolygon ShowdayLine(const TPlotFrame& Plot, const std::vector<float>& Values, const TPlotAxis& Axis)
{
    QPolygon line;
    for (std::size_t i = 0; i < Values.size(); ++i)
        line << QPoint(Plot.AxisBottom().Position(static_cast<double>(i) + 0.5), Axis.Position(Values[i]));
    return line;
}

} // namespace

// Index is the enterprise's number as given to StandardEnterpriseName, not its place in the
// drop-down list, which is one higher. A row without an enterprise passes -1 and gets the empty
// word.
QString TfrmShowday1::UnitWord(int Index)
{
    switch (Index) {
    case 0:
    case 1:
        return QStringLiteral("Ewes");
    case 2:
    case 3:
    case 14:
        return QStringLiteral("Cows");
    case 4:
    case 5:
    case 6:
    case 7:
        return QStringLiteral("Bulls");
    case 8:
        return QStringLiteral("Hfrs");
    case 9:
        return QStringLiteral("Steers");
    case 10:
    case 11:
        return QStringLiteral("Lambs");
    case 12:
        return QStringLiteral("Calves");
    case 13:
        return QStringLiteral("Yrlngs");
    default:
        return QString();
    }
}

// The plots and the dollar label take FpnlRight as their parent, so it has to be initialised
// before them. Members are initialised in the order the class declares them, so that order must be
// kept there too.
TfrmShowday1::TfrmShowday1(QWidget* Parent)
    : QDialog(Parent), FedtArea(new TNumPanel(this)), FedtRegion(new TListPanel(this)),
      FbtnGo1(new QPushButton(QStringLiteral("Go"), this)), FTimer1(new QTimer(this)),
      FpnlRight(new QWidget(this)), FpnlGrowth(new TPlotPanel(FpnlRight)),
      FpnlCover(new TPlotPanel(FpnlRight)), FpnlDollars(new QLabel(FpnlRight))
{
    setObjectName(QStringLiteral("frmShowday1"));
    setWindowTitle(QStringLiteral("Showday 2012"));
    resize(924, 444);

    // The empty first item stands for no enterprise. It shifts the others by one, so the list's
    // item 12 is enterprise 11, and readers of ItemIndex subtract 1.
    QStringList enterprises{QString()};
    for (int i = 0; i < 15; ++i)
        enterprises << (i == 11 ? QStringLiteral("Trading lambs - Winter")
                                : TFarmGenerator::StandardEnterpriseName(i));
    QStringList regions;
    // Drops everything up to the first space of the region's name, so "A B C" is listed as "B C".
    // The list has no empty item: its index is the region's number as it stands.
    for (int i = 0; i < TShowdayProModel::RegionCount; ++i)
        regions << TShowdayProModel::GetRegionName(i).section(QLatin1Char(' '), 1);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(panel2);
    grid->setVerticalSpacing(2);
    for (int k = 0; k < Rows; ++k) {
        TRow& row = FRows[static_cast<std::size_t>(k)];
        row.Ent = new TListPanel(panel2);
        row.Ent->setObjectName(QStringLiteral("edtEnt%1").arg(k));
        row.Ent->SetItems(enterprises);
        row.Ent->SetDropDownCount(15);
        row.Ent->setFixedWidth(270);
        row.Ent->SetFieldWidth(266);
        row.Ent->setFixedHeight(ShowdayRowHeight - 4);
        row.Num = new TNumPanel(panel2);
        row.Num->setObjectName(QStringLiteral("edtNum%1").arg(k));
        row.Num->SetKind(qkHeadCount);
        row.Num->SetDecimals(0);
        row.Num->SetSuffix(QStringLiteral("ewes"));
        // Opened by EntValidate once the row has an enterprise, which also replaces the suffix
        // with that enterprise's unit.
        row.Num->SetEnabled(false);
        row.Num->setFixedHeight(ShowdayRowHeight - 4);
        row.Num->setFixedWidth(110);
        row.Num->SetFieldWidth(106);
        row.Min = new QLabel(QStringLiteral("0"), panel2);
        row.Min->setObjectName(QStringLiteral("lblMin%1").arg(k));
        row.Min->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.Bar = new QSlider(Qt::Horizontal, panel2);
        row.Bar->setObjectName(QStringLiteral("tbrEnt%1").arg(k));
        // A starting range; NumValidate sets it from the row's number.
        row.Bar->setRange(0, 100);
        row.Bar->setTickInterval(10);
        row.Bar->setTickPosition(QSlider::TicksBelow);
        row.Bar->setMinimumWidth(100);
        row.Max = new QLabel(panel2);
        row.Max->setObjectName(QStringLiteral("lblMax%1").arg(k));
        row.Val = new QLabel(panel2);
        row.Val->setObjectName(QStringLiteral("lblVal%1").arg(k));
        // Room for the numbers a bar shows, whatever they are: a label
        // that grew with its text would widen the window under the plots.
        for (QLabel* number : {row.Max, row.Val})
            number->setFixedWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        // Hidden until an enterprise is chosen, but in their place: the
        // window is as wide from its first showing as it will be, and the
        // plots stay where they are.
        for (QWidget* hidden : {static_cast<QWidget*>(row.Min), static_cast<QWidget*>(row.Bar),
                                static_cast<QWidget*>(row.Max), static_cast<QWidget*>(row.Val)}) {
            QSizePolicy policy = hidden->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            hidden->setSizePolicy(policy);
            hidden->setVisible(false);
        }
        grid->addWidget(row.Ent, k, 0);
        grid->addWidget(row.Num, k, 1);
        grid->addWidget(row.Min, k, 3);
        grid->addWidget(row.Bar, k, 4);
        grid->addWidget(row.Max, k, 5);
        grid->addWidget(row.Val, k, 6);
        // The row number is captured by value, so each handler keeps its own k after the loop has
        // moved on.
        row.Ent->SetOnValidate([this, k](QObject*) { RunGuarded([this, k] { EntValidate(k); }); });
        row.Num->SetOnValidate([this, k](QObject*) { RunGuarded([this, k] { NumValidate(k); }); });
        connect(row.Bar, &QSlider::valueChanged, this,
                [this, k] { RunGuarded([this, k] { TrackBarChange(k); }); });
    }
    auto* bevel = new QFrame(panel2);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // Fills column 2, which the rows above left free, as one line down all of them.
    grid->addWidget(bevel, 0, 2, Rows, 1);
    FedtArea->setObjectName(QStringLiteral("edtArea"));
    FedtArea->SetCaption(QStringLiteral("Farm Area"));
    FedtArea->SetKind(qkArea);
    FedtArea->SetSuffix(QStringLiteral("ha"));
    FedtArea->SetDecimals(0);
    FedtArea->SetValue(100);
    FedtArea->setFixedHeight(ShowdayRowHeight - 4);
    FedtArea->SetFieldWidth(100);
    FedtRegion->setObjectName(QStringLiteral("edtRegion"));
    FedtRegion->SetCaption(QStringLiteral("Region"));
    FedtRegion->SetItems(regions);
    FedtRegion->SetDropDownCount(15);
    // No region is chosen at first, which keeps both Go and the timer from running the model.
    FedtRegion->SetItemIndex(-1);
    FedtRegion->setFixedHeight(ShowdayRowHeight - 4);
    FedtRegion->SetFieldWidth(200);
    FbtnGo1->setObjectName(QStringLiteral("btnGo1"));
    FbtnGo1->setEnabled(false);
    grid->addWidget(FedtArea, Rows + 1, 0, 1, 2);
    grid->addWidget(FedtRegion, Rows + 2, 0, 1, 2);
    grid->addWidget(FbtnGo1, Rows + 3, 1);
    grid->setRowStretch(Rows + 4, 1);
    FedtRegion->SetOnValidate([this](QObject*) { RunGuarded([this] { RegionValidate(); }); });
    connect(FbtnGo1, &QPushButton::clicked, this, [this] { RunGuarded([this] { GoClick(); }); });

    FpnlRight->setObjectName(QStringLiteral("pnlRight"));
    FpnlRight->setFixedWidth(325);
    auto* right = new QVBoxLayout(FpnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    FpnlGrowth->setObjectName(QStringLiteral("pnlGrowth"));
    FpnlCover->setObjectName(QStringLiteral("pnlCover"));
    FpnlDollars->setObjectName(QStringLiteral("pnlDollars"));
    FpnlDollars->setFixedHeight(35);
    FpnlDollars->setAlignment(Qt::AlignCenter);
    QFont big = FpnlDollars->font();
    big.setPointSize(14);
    big.setBold(true);
    FpnlDollars->setFont(big);
    right->addWidget(FpnlGrowth);
    right->addWidget(FpnlCover, 1);
    right->addWidget(FpnlDollars);
    SetUpShowdayPlot(*FpnlGrowth);
    SetUpShowdayPlot(*FpnlCover);
    FpnlGrowth->Plot().AxisRight().SetMinValue(0);
    // With no results yet, this gives the axes their usual tops, 100 and 3500.
    ScaleAxes();
    FpnlGrowth->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) { DrawGrowth(Canvas); });
    FpnlCover->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) { DrawCover(Canvas); });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(panel2, 1);
    layout->addWidget(FpnlRight);

    FTimer1->setObjectName(QStringLiteral("Timer1"));
    FTimer1->setSingleShot(true);
    FTimer1->setInterval(500);
    connect(FTimer1, &QTimer::timeout, this, [this] { RunGuarded([this] { TimerTimer(); }); });
    // Also started at opening, though TimerTimer does nothing then unless a region has been chosen
    // within the half second.
    FTimer1->start();
}

// The handlers capture this, while the child widgets are deleted by the base class, after FSeries
// and FRows are gone. They are cut off first so that no late signal or paint reaches destroyed
// members.
TfrmShowday1::~TfrmShowday1()
{
    FTimer1->stop();
    for (TRow& row : FRows) {
        row.Ent->SetOnValidate({});
        row.Num->SetOnValidate({});
        row.Bar->disconnect(this);
    }
    FedtRegion->SetOnValidate({});
    FpnlGrowth->SetOnPaint({});
    FpnlCover->SetOnPaint({});
}

void TfrmShowday1::resizeEvent(QResizeEvent* Event)
{
    QDialog::resizeEvent(Event);
    // The growth plot gets half of what the dollar label leaves, and the cover plot stretches over
    // the rest. A panel 400 high with a label of 35 gives 365 / 2 = 182 pixels. The floor of 20
    // keeps the height positive in a very low window.
    FpnlGrowth->setFixedHeight(std::max(20, (FpnlRight->height() - FpnlDollars->height()) / 2));
}

void TfrmShowday1::EntValidate(int Row)
{
    TRow& row = FRows[static_cast<std::size_t>(Row)];
    // -1 when the empty item, or nothing, is selected.
    const int index = row.Ent->ItemIndex() - 1;
    row.Num->SetEnabled(index >= 0);
    row.Num->SetSuffix(UnitWord(index));
    // Must come after SetEnabled, because NumValidate counts a disabled number as 0. It also sets
    // the bar and labels before they are shown.
    NumValidate(Row);
    for (QWidget* part : {static_cast<QWidget*>(row.Min), static_cast<QWidget*>(row.Bar),
                          static_cast<QWidget*>(row.Max), static_cast<QWidget*>(row.Val)})
        part->setVisible(index >= 0);
}

void TfrmShowday1::NumValidate(int Row)
{
    TRow& row = FRows[static_cast<std::size_t>(Row)];
    const int value = row.Num->Enabled() ? row.Num->AsInteger() : 0;
    // Puts the bar in its middle: 250 gives a range of 0 to 500. A number of zero has no double to
    // use, so the bar then runs to 1000 and can still be moved.
    const int top = 2 * value > 0 ? 2 * value : 1000;
    // The range goes first, as a slider clamps its value to the range it has: with a top of 100
    // still in place, 250 would end up as 100.
    row.Bar->setRange(0, top);
    // A changed value fires TrackBarChange, so a typed number also restarts the timer and leads to
    // a new run.
    row.Bar->setValue(value);
    row.Max->setText(QString::number(top));
    // Written here as well, since the slider sends no signal when its value stays the same.
    row.Val->setText(QString::number(value));
}

void TfrmShowday1::TrackBarChange(int Row)
{
    // Each movement stops the timer and starts it afresh, so a drag costs one model run after the
    // bar has rested for 500 milliseconds, not one for each step.
    FTimer1->stop();
    FRows[static_cast<std::size_t>(Row)].Val->setText(
        QString::number(FRows[static_cast<std::size_t>(Row)].Bar->value()));
    FTimer1->start(500);
}

void TfrmShowday1::TimerTimer()
{
    FTimer1->stop();
    // RunModel would otherwise be given -1 as its region.
    if (FedtRegion->ItemIndex() >= 0)
        GoClick();
}

void TfrmShowday1::RegionValidate()
{
    // Together with the test in TimerTimer this keeps GoClick's precondition, a chosen region;
    // GoClick does not check it itself.
    FbtnGo1->setEnabled(FedtRegion->ItemIndex() >= 0);
}

void TfrmShowday1::GoClick()
{
    TShowdayProModel::TSlots ent{};
    TShowdayProModel::TSlots base{};
    TShowdayProModel::TSlots modified{};
    for (int k = 0; k < Rows; ++k) {
        const TRow& row = FRows[static_cast<std::size_t>(k)];
        // A row without an enterprise passes -1, and its numbers are still filled in below.
        ent[static_cast<std::size_t>(k)] = row.Ent->ItemIndex() - 1;
        base[static_cast<std::size_t>(k)] = row.Num->AsInteger();
        // The typed number is the base and the bar's position the modified one. They are equal
        // until the bar is moved, because NumValidate sets the bar to the number.
        modified[static_cast<std::size_t>(k)] = row.Bar->value();
    }
    TFarmData& data = FarmData();
    TFarm* farm = data.Any() ? data.Current() : nullptr;
    // A farm is added just when there is no current one; later runs work on the same farm again.
    if (!farm)
        farm = data.AddFarm();
    // Counted before the model runs, so a run that ends in an exception counts too.
    ++FRuns;
    TShowdayProModel().RunModel(*farm, ent, base, modified, FedtArea->Value(), FedtRegion->ItemIndex(),
                                QStringLiteral("LOCAL_TEST"), QString(), QString());
    // The order matters: ScaleAxes takes its tops from the series just read, and the updates at
    // the end merely schedule the painting, which then finds both ready.
    ReadSeries(*farm);
    ScaleAxes();
    FpnlDollars->setText(QStringLiteral("$ ") + FormatFloat(QStringLiteral("0"), farm->SHDollars()));
    FpnlGrowth->update();
    FpnlCover->update();
}

void TfrmShowday1::ReadSeries(TFarm& Farm)
{
    // Emptied first, so that leaving early for want of a plan or calendar gives empty plots rather
    // than the last run's lines.
    FSeries = TShowdaySeries();
    TPlan* plan = Farm.Plans().Plan();
    if (!plan || !Farm.Cal())
        return;
    const TMonthList& months = Farm.Cal()->Display().Months();
    // The area of the plan's blocks, not the one typed in the window.
    const float area = plan->Blocks().TotalArea();
    TEnterpriseList& enterprises = plan->Enterprises();
    std::vector<float> sums(static_cast<std::size_t>(months.Count()), 0.0f);
    for (int i = 0; i < months.Count(); ++i)
        FSeries.Growth.push_back(plan->Blocks().PGRBase(months.Months(i)->Code(), 0));
    // The sums carry over from one enterprise to the next. If two enterprises need 10 and 6 per
    // hectare in a month, the first line stands at 10 and the second at 16. Without any area each
    // adds 0, which avoids dividing by zero.
    for (int n = 0; n < enterprises.Count(); ++n) {
        for (int i = 0; i < months.Count(); ++i)
            sums[static_cast<std::size_t>(i)] +=
                area > 0 ? EnterpriseDailyDemand(*enterprises.Enterprises(n), months.Months(i)->Code()) / area
                         : 0;
        // Stores a copy, so what later enterprises add to the sums does not change this line.
        FSeries.Demand.push_back(sums);
    }
    TModelPeriodList& model = plan->Model().Periods();
    for (int i = 0; i < months.Count(); ++i) {
        // A month the model does not hold is entered as 0 and not skipped, so that an entry's
        // index remains its month's slot on the plot.
        TModelPeriodSet* month = model.MonthsByCode(months.Months(i)->Code(), 0);
        FSeries.StartCover.push_back(month ? month->Data().Pasture().StartCover() : 0);
        FSeries.FinishCover.push_back(month ? month->Data().Pasture().FinishCover() : 0);
    }
}

void TfrmShowday1::ScaleAxes()
{
    // Growth and demand on one scale, to be read against each other.
    float growth = ShowdayHighest(FSeries.Growth);
    for (const std::vector<float>& line : FSeries.Demand)
        growth = ShowdayHighest(line, growth);
    TPlotFrame& plot = FpnlGrowth->Plot();
    plot.AxisLeft().SetMaxValue(ShowdayAxisTop(100, growth, 20));
    // Copied from the left axis after that is set; otherwise the red lines could not be compared
    // with the green one by height.
    plot.AxisRight().SetMaxValue(plot.AxisLeft().MaxValue());
    const float cover = ShowdayHighest(FSeries.FinishCover, ShowdayHighest(FSeries.StartCover));
    // A highest cover of 3620 gives a top of 4000, the next step of 500.
    FpnlCover->Plot().AxisLeft().SetMaxValue(ShowdayAxisTop(3500, cover, 500));
}

void TfrmShowday1::DrawGrowth(QPainter& Canvas)
{
    if (FarmData().None())
        return;
    const TPlotFrame& plot = FpnlGrowth->Plot();
    const TPainterStateScope state(Canvas);
    Canvas.setPen(QPen(Qt::green, 2));
    Canvas.drawPolyline(ShowdayLine(plot, FSeries.Growth, plot.AxisLeft()));
    Canvas.setPen(QPen(Qt::red, 2));
    // One line for each enterprise, the last being the demand of them all.
    for (const std::vector<float>& demand : FSeries.Demand)
        Canvas.drawPolyline(ShowdayLine(plot, demand, plot.AxisRight()));
}

void TfrmShowday1::DrawCover(QPainter& Canvas)
{
    if (FarmData().None())
        return;
    const TPlotFrame& plot = FpnlCover->Plot();
    QPolygon line;
    // Each month adds two points, its start at the slot's left edge and its finish at the right.
    // Where a month finishes at 2100 and the next starts at 2000, both points lie on the same edge
    // and the line drops straight down.
    for (std::size_t i = 0; i < FSeries.StartCover.size() && i < FSeries.FinishCover.size(); ++i) {
        line << QPoint(plot.AxisBottom().Position(static_cast<double>(i)),
                       plot.AxisLeft().Position(FSeries.StartCover[i]));
        line << QPoint(plot.AxisBottom().Position(static_cast<double>(i) + 1),
                       plot.AxisLeft().Position(FSeries.FinishCover[i]));
    }
    const TPainterStateScope state(Canvas);
    Canvas.setPen(QPen(Qt::green, 2));
    Canvas.drawPolyline(line);
}

void InstallShowday(TfrmRuveloMain& Window)
{
    Window.Hooks().Showday = [](QWidget* Parent) {
        // A new window on the stack for each call, so nothing entered is carried over to the next.
        // exec returns when the window is closed, and only then is it destroyed.
        TfrmShowday1 window(Parent);
        window.exec();
    };
}
