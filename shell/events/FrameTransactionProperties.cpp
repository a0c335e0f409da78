/*
 * Builds the transaction editor's card and keeps it in step with the event shown. Refresh is the
 * main path: it settles which views can be chosen, fills the comment, copies the histograms into
 * the plots and writes the means. Switching the view afterwards changes only which plot is visible
 * and what the means describe, since both plots were filled at the refresh. The comment travels
 * the other way: typing raises FCommentChanged, and leaving the box or TidyUp commits the text.
 * FCommentEvent and FShowingComment let Refresh and the change handler tell typed text from filled
 * text.
 */
#include "shell/events/FrameTransactionProperties.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/NumPanel.h"
#include "controls/plot/HistPlot.h"
#include "controls/widgets/PanelButton.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "events/MobEvent.h"
#include "events/dispose/DisposeEvent.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "shell/events/EditorLook.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextDocument>
#include <QVBoxLayout>

// One value for all editors: the constructor reads it and the destructor writes it, so with two
// editors open the last one destroyed decides what the next starts with.
TTransactionView TFrameTransactionProperties::SharedViewOption = tvEwes;

namespace {

constexpr int CardHeight = 306;
// A histogram's least room at the text size the card is laid out for.
constexpr int LeastHistogramWidth = 150;
constexpr int LeastHistogramHeight = 100;
constexpr int BaseTextSize = 8;
constexpr int LeftWidth = 206;

// The decimals set here last for the counts; RefreshMeans sets them again for the two means. Width
// includes the caption: the captioned fields pass 118 for a field of 56, those without a caption
// 58.
TNumPanel* ResultField(QWidget* Parent, const char* Name, const QString& Caption, TQuantityKind Kind,
                       TColor Color, int Width, int FieldWidth)
{
    auto* field = new TNumPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetDecimals(0);
    field->SetReadOnly(true);
    field->SetReadOnlyColor(Color);
    field->setFixedSize(Width, 21);
    field->SetFieldWidth(FieldWidth);
    return field;
}

THistPanel* HistogramPanel(QWidget* Parent, const char* Name)
{
    auto* panel = new THistPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    // Room to read its bars and labels at any text size: the card grows
    // round a histogram, and the view scrolls to it, rather than squash it.
    panel->setMinimumSize(LeastHistogramWidth, LeastHistogramHeight);
    panel->SetColor(clBtnFace);
    THistPlot& plot = panel->Plot();
    plot.SetColorPlot(clReadOnlyField);
    plot.AxisBottom().SetCaption1(QStringLiteral("Live Weight (kg)"));
    plot.AxisLeft().SetCaption1(QStringLiteral("No. of Animals"));
    plot.AxisLeft().SetRotateCaptions(true);
    for (TPlotAxis* axis : {&plot.AxisBottom(), &plot.AxisLeft()}) {
        // Pointers to the two setters let one loop give the labels and the caption of both axes
        // the same small font.
        for (auto set : {&TPlotAxis::SetLabelFont, &TPlotAxis::SetCaption1Font}) {
            TControlFont font;
            font.Font = ArialFont(7);
            (axis->*set)(font);
        }
    }
    return panel;
}

// The switch's captions by species: adults, then offspring.
std::pair<QString, QString> ViewCaptions(const TMob* Mob)
{
    // No mob counts as sheep, so the switch has captions even when nothing is shown. A species
    // other than sheep or deer takes the cattle words.
    switch (Mob ? Mob->Species() : spSheep) {
    case spSheep:
        return {QStringLiteral("Ewes"), QStringLiteral("Lambs")};
    case spDeer:
        return {QStringLiteral("Hinds"), QStringLiteral("Fawns")};
    default:
        return {QStringLiteral("Cows"), QStringLiteral("Calves")};
    }
}

// An empty histogram yields 0 whatever mean the event reports, and RefreshMeans then leaves out
// the unit.
float MeanIfAny(const THist& Hist, float Mean)
{
    return Hist.Count() > 0 ? Mean : 0;
}

} // namespace

// Members are made in the order the class declares them, so each parent here must be declared
// before its children. The Before and After labels start without a parent and get one when they
// are added to the means layout.
TFrameTransactionProperties::TFrameTransactionProperties(QWidget* Parent)
    : TFrameEventProperties(Parent), FPanel1(new QWidget(PanelFront())), FPanel3(new QWidget(FPanel1)),
      FLeftLayout(new QVBoxLayout(FPanel3)), FpnlRight(new QWidget(FPanel1)),
      FpnlShow(new QWidget(FpnlRight)), FpnlShowEwes(new TPanelButton(FpnlShow)),
      FpnlShowLambs(new TPanelButton(FpnlShow)), FpnlPlotEwes(HistogramPanel(FpnlRight, "pnlPlotEwes")),
      FpnlPlotLambs(HistogramPanel(FpnlRight, "pnlPlotLambs")), FpnlBottomRight(new QWidget(FpnlRight)),
      FMeansLayout(new QGridLayout(FpnlBottomRight)), FlblBefore1(new QLabel(QStringLiteral("Before"))),
      FlblAfter1(new QLabel(QStringLiteral("After"))),
      FedtPreMean(ResultField(FpnlBottomRight, "edtPreMean", QStringLiteral("Mean"), qkLiveWeight,
                              clHistBefore, 118, 56)),
      FedtPostMean(ResultField(FpnlBottomRight, "edtPostMean", QString(), qkLiveWeight, clHistAfter, 58, 56)),
      FedtPreCount(ResultField(FpnlBottomRight, "edtPreCount", QStringLiteral("Count"), qkHeadCount,
                               clHistBefore, 118, 56)),
      FedtPostCount(
          ResultField(FpnlBottomRight, "edtPostCount", QString(), qkHeadCount, clHistAfter, 58, 56)),
      FedtSold(ResultField(FpnlBottomRight, "edtSold", QStringLiteral("Number Removed"), qkHeadCount,
                           clResultField, 178, 58)),
      FpnlComment(new QWidget(PanelFront())),
      FlblComment(new QLabel(QStringLiteral("Comment:"), FpnlComment)),
      FedtComment(new QPlainTextEdit(FpnlComment)), FViewOption(SharedViewOption)
{
    SetCardSize(CardSize().width(), CardHeight);
    SetEditable(true);

    FPanel1->setObjectName(QStringLiteral("Panel1"));
    auto* columns = new QHBoxLayout(FPanel1);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(6);
    FPanel3->setObjectName(QStringLiteral("Panel3"));
    FPanel3->setFixedWidth(LeftWidth);
    FLeftLayout->setContentsMargins(0, 2, 0, 0);
    FLeftLayout->setSpacing(4);
    // The stretch takes the spare height of the left column: fields inserted before it stay at the
    // top, while one appended after it would sink to the bottom.
    FLeftLayout->addStretch(1);
    columns->addWidget(FPanel3);
    FpnlRight->setObjectName(QStringLiteral("pnlRight"));
    columns->addWidget(FpnlRight, 1);
    BodyLayout()->addWidget(FPanel1, 1);

    auto* right = new QVBoxLayout(FpnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    FpnlShow->setObjectName(QStringLiteral("pnlShow"));
    FpnlShow->setFixedHeight(18);
    auto* show = new QHBoxLayout(FpnlShow);
    show->setContentsMargins(0, 0, 0, 0);
    show->setSpacing(0);
    FpnlShowEwes->setObjectName(QStringLiteral("pnlShowEwes"));
    FpnlShowEwes->SetCaption(QStringLiteral("Ewes"));
    FpnlShowEwes->SetOnClick(Guarded([this] { pnlShowEwesClick(); }));
    FpnlShowLambs->setObjectName(QStringLiteral("pnlShowLambs"));
    FpnlShowLambs->SetCaption(QStringLiteral("Lambs"));
    FpnlShowLambs->SetOnClick(Guarded([this] { pnlShowLambsClick(); }));
    show->addWidget(FpnlShowEwes);
    show->addWidget(FpnlShowLambs);
    right->addWidget(FpnlShow);
    // Both plots share the layout, but a hidden widget takes no room in it, so the visible one
    // gets the whole height.
    right->addWidget(FpnlPlotEwes, 1);
    right->addWidget(FpnlPlotLambs, 1);

    FpnlBottomRight->setObjectName(QStringLiteral("pnlBottomRight"));
    FMeansLayout->setContentsMargins(0, 0, 0, 0);
    FMeansLayout->setHorizontalSpacing(2);
    FMeansLayout->setVerticalSpacing(2);
    FlblBefore1->setObjectName(QStringLiteral("lblBefore1"));
    FlblAfter1->setObjectName(QStringLiteral("lblAfter1"));
    FMeansLayout->addWidget(FlblBefore1, 0, 0, Qt::AlignRight);
    FMeansLayout->addWidget(FlblAfter1, 0, 1, Qt::AlignHCenter);
    FMeansLayout->addWidget(FedtPreMean, 1, 0);
    FMeansLayout->addWidget(FedtPostMean, 1, 1);
    FMeansLayout->addWidget(FedtPreCount, 2, 0);
    FMeansLayout->addWidget(FedtPostCount, 2, 1);
    // Spans both columns, and its width matches them: 118 for the captioned field, 2 of spacing
    // and 58 for the other make 178.
    FMeansLayout->addWidget(FedtSold, 3, 0, 1, 2);
    FMeansLayout->setColumnStretch(2, 1);
    // RefreshMeans neither shows nor fills this field, so an editor that wants it must do both.
    FedtSold->hide();
    right->addWidget(FpnlBottomRight);

    FpnlComment->setObjectName(QStringLiteral("pnlComment"));
    FpnlComment->setFixedHeight(CommentHeight);
    auto* comment = new QHBoxLayout(FpnlComment);
    comment->setContentsMargins(0, 2, 0, 0);
    comment->setSpacing(4);
    FlblComment->setObjectName(QStringLiteral("lblComment"));
    comment->addWidget(FlblComment, 0, Qt::AlignTop);
    FedtComment->setObjectName(QStringLiteral("edtComment"));
    // Tab leaves the box instead of typing a tab character, and leaving is what commits the
    // comment; the event filter installed next sees it happen.
    FedtComment->setTabChangesFocus(true);
    FedtComment->installEventFilter(this);
    GuardCodePage(*FedtComment);
    // The signal also fires when the code itself fills the box, so the flag must be up around each
    // such fill or the event's own text would count as typed.
    connect(FedtComment, &QPlainTextEdit::textChanged, this, [this] {
        if (!FShowingComment)
            edtCommentChange();
    });
    comment->addWidget(FedtComment, 1);
    BodyLayout()->addWidget(FpnlComment);

    FpnlPlotLambs->hide();
    FpnlShow->hide();
    // Comes last, as it needs the buttons, plots and fields in place. It calls the virtual
    // RefreshMeans, which inside a constructor reaches this class's version and not a
    // descendant's.
    UpdateViewSwitch();
}

TFrameTransactionProperties::~TFrameTransactionProperties()
{
    // The view saved is the one in force at the end, which may be one that Refresh fell back to
    // and not one the user clicked.
    SharedViewOption = FViewOption;
    // The plots let go of the copies before the copies go.
    ReleaseHistograms();
}

// The plots hold plain pointers to the elements of FHists. As child widgets they are destroyed by
// the QWidget base, after this class's members have gone, so the pointers have to be cleared
// first.
void TFrameTransactionProperties::ReleaseHistograms()
{
    for (THistPanel* panel : {FpnlPlotEwes, FpnlPlotLambs}) {
        panel->Plot().SetHist1(nullptr);
        panel->Plot().SetHist2(nullptr);
    }
}

// Uncommitted text is dropped, not saved. Clearing the remembered pointer matters because a later
// event could be created at the same address and pass for the forgotten one.
void TFrameTransactionProperties::ForgetEvent()
{
    FCommentChanged = false;
    FCommentEvent = nullptr;
    TFrameEventProperties::ForgetEvent();
}

// The order counts: the mob's periods are asked to run before the event's histograms are read, and
// the available views are settled before the view is chosen and the plots are filled.
void TFrameTransactionProperties::Refresh()
{
    TFrameEventProperties::Refresh();
    TMobEvent* event = Event();
    TMob* mob = Mob();
    if (event && mob)
        mob->MobPeriods().ForceRun(false);

    if (FHalfHeight) {
        FpnlComment->hide();
        FpnlBottomRight->hide();
        pnlTopMargin()->hide();
    }
    FitHalfHeight();

    const auto [adults, offspring] = ViewCaptions(mob);
    FpnlShowEwes->SetCaption(adults);
    FpnlShowLambs->SetCaption(offspring);
    SetCanShowEwes(true);
    // Animals on either side of the event are enough. An event that takes out all 40 offspring has
    // 40 before and 0 after, and still offers the view.
    SetCanShowLambs(event && (event->Lamb().HistPre().Count() > 0 || event->Lamb().HistPost().Count() > 0));
    // SetViewOption ignores a view that is not available, so both flags must be up to date before
    // this fallback.
    if (FViewOption == tvEwes && !FCanShowEwes)
        SetViewOption(tvLambs);
    else if (FViewOption == tvLambs && !FCanShowLambs)
        SetViewOption(tvEwes);

    if (event)
        SetCaption(event->DatedCaption());
    const bool readOnly = !event || FrameLocked() || !Editable();
    // A comment being typed for the event shown stays until it is left: a
    // refresh that another change brings does not take it away. The
    // event's comment shown again where the box holds it already (after a
    // save) leaves the box as it is, its cursor where the user left it.
    if (!(FCommentChanged && event && event == FCommentEvent && !readOnly)) {
        // A box that has turned read-only also comes this way, so text typed but not committed
        // gives way to the event's comment.
        const QString comment = event ? event->Comment() : QString();
        if (event != FCommentEvent || FedtComment->toPlainText() != comment) {
            // Setting the text fires textChanged; with the flag up it is not taken for typing. The
            // scope guard lowers the flag even if an exception passes.
            FShowingComment = true;
            const auto typed = qScopeGuard([this] { FShowingComment = false; });
            FedtComment->setPlainText(comment);
        }
        FedtComment->document()->setModified(false);
        FCommentChanged = false;
    }
    FCommentEvent = event;
    FedtComment->setReadOnly(readOnly);
    QPalette palette = FedtComment->palette();
    palette.setColor(QPalette::Base, ColorToQColor(readOnly ? clBtnFace : clWhite));
    FedtComment->setPalette(palette);

    // The plots get copies, while RefreshMeans reads the event itself, so the numbers can be
    // rewritten on a switch of view without copying the histograms again.
    ShowHistograms();
    RefreshMeans();
}

void TFrameTransactionProperties::RefreshScale()
{
    // The histograms' labels grow with the text, and their least room with
    // them, so that their bars keep room as well; the card fits round them.
    const int size = RuveloPersist().ScreenText();
    // Multiplying before dividing keeps the fraction in whole numbers: at text size 9 the width is
    // 150 * 9 / 8 = 168, where 9 / 8 first would give 1 and no growth.
    for (THistPanel* panel : {FpnlPlotEwes, FpnlPlotLambs})
        panel->setMinimumSize(LeastHistogramWidth * size / BaseTextSize,
                              LeastHistogramHeight * size / BaseTextSize);
    TFrameEventProperties::RefreshScale();
    // Comes after the base has scaled the card, so that a half-height card ends at its host's size
    // and not at the scaled one.
    FitHalfHeight();
}

void TFrameTransactionProperties::resizeEvent(QResizeEvent* Event)
{
    TFrameEventProperties::resizeEvent(Event);
    FitHalfHeight();
}

// A half-height card fills the frame its host gives it: scaled with the text
// or left at an old size, it would run past the frame and cut its histogram.
void TFrameTransactionProperties::FitHalfHeight()
{
    if (!FHalfHeight)
        return;
    // The card gets what the header leaves: a frame 160 high with a header of 20 gives 140. A
    // frame lower than its header gives 0, not a negative height.
    const QSize size(width(), std::max(0, height() - Header()->height()));
    // The minimum is compared too, because a layout may have given the right size without fixing
    // it. Returning here also ends the round if FrameResize leads to another resize event.
    if (PanelBack()->size() == size && PanelBack()->minimumSize() == size)
        return;
    PanelBack()->setFixedSize(size);
    FrameResize();
}

void TFrameTransactionProperties::ShowHistograms()
{
    TMobEvent* event = Event();
    if (!event) {
        ReleaseHistograms();
        return;
    }
    const std::array<TMobSubEvent*, 2> parts = {&event->Main(), &event->Lamb()};
    const std::array<THistPanel*, 2> panels = {FpnlPlotEwes, FpnlPlotLambs};
    for (std::size_t i = 0; i < 2; ++i) {
        // Each part owns two neighbouring places: adults 0 and 1, offspring 2 and 3. The plots
        // keep pointers to these places, so the array must stay where it is.
        THist& first = FHists[2 * i];
        THist& second = FHists[2 * i + 1];
        THistPlot& plot = panels[i]->Plot();
        // The offspring's old copies may remain in FHists, but their plot no longer points to
        // them.
        if (i == 1 && !FCanShowLambs) {
            plot.SetHist1(nullptr);
            plot.SetHist2(nullptr);
            continue;
        }
        // Incoming swaps the order of the pair and the colours swap with it, so the after
        // histogram keeps the after colour whether it is first or second.
        first = FIncoming ? parts[i]->HistPost() : parts[i]->HistPre();
        second = FIncoming ? parts[i]->HistPre() : parts[i]->HistPost();
        plot.SetColor1(FIncoming ? clHistAfter : clHistBefore);
        plot.SetColor2(FIncoming ? clHistBefore : clHistAfter);
        plot.SetHist1(&first);
        plot.SetHist2(&second);
    }
}

void TFrameTransactionProperties::SetViewOption(TTransactionView Value)
{
    if (Value == FViewOption || (Value == tvEwes && !FCanShowEwes) || (Value == tvLambs && !FCanShowLambs))
        return;
    FViewOption = Value;
    UpdateViewSwitch();
}

// Like SetCanShowLambs, this changes only what may be chosen. It does not move the view off a part
// that has become unavailable; Refresh does that.
void TFrameTransactionProperties::SetCanShowEwes(bool Value)
{
    if (Value == FCanShowEwes)
        return;
    FCanShowEwes = Value;
    UpdateViewSwitch();
}

void TFrameTransactionProperties::SetCanShowLambs(bool Value)
{
    if (Value == FCanShowLambs)
        return;
    FCanShowLambs = Value;
    UpdateViewSwitch();
}

void TFrameTransactionProperties::StyleViewButton(TPanelButton* Button, bool Selected, bool Enabled)
{
    Button->SetEnabled(Enabled);
    Button->SetBevelled(!Selected);
    Button->SetColor(Selected ? clSelectedView : clBtnFace);
    TControlFont font;
    font.Font = ArialFont(8, Selected);
    font.Color = Enabled ? clBlack : clGrayText;
    Button->SetFont(font);
}

void TFrameTransactionProperties::UpdateViewSwitch()
{
    StyleViewButton(FpnlShowEwes, FViewOption == tvEwes, FCanShowEwes);
    StyleViewButton(FpnlShowLambs, FViewOption == tvLambs, FCanShowLambs);
    // With a single view there is nothing to choose, so the switch shows only when both are
    // available.
    FpnlShow->setVisible(FCanShowEwes && FCanShowLambs);
    FpnlPlotEwes->setVisible(FViewOption == tvEwes);
    FpnlPlotLambs->setVisible(FViewOption == tvLambs);
    // The fields describe the part in view, so each switch rewrites them. Once the editor is built
    // this reaches a descendant's override.
    RefreshMeans();
}

void TFrameTransactionProperties::pnlShowEwesClick()
{
    SetViewOption(tvEwes);
}

void TFrameTransactionProperties::pnlShowLambsClick()
{
    SetViewOption(tvLambs);
}

void TFrameTransactionProperties::RefreshMeans()
{
    TMobEvent* event = Event();
    // Without an event or a mob the fields keep what they last showed.
    if (!event || !Mob())
        return;
    TMobSubEvent& adults = event->Main();
    TMobSubEvent& part = FViewOption == tvEwes ? adults : event->Lamb();
    for (TNumPanel* field : {FedtPreMean, FedtPostMean, FedtPreCount, FedtPostCount})
        field->setVisible(true);
    // Must follow the loop above, which shows all four fields: hiding the after fields has to have
    // the last word.
    for (QWidget* after :
         std::initializer_list<QWidget*>{FedtPostMean, FedtPostCount, FlblBefore1, FlblAfter1})
        after->setVisible(!FHideMeans);

    // Adults follow the mob's own setting; offspring are shown to one decimal.
    const int decimals = FViewOption == tvEwes ? Mob()->DisplayLwtDecimals() : 1;
    const float preMean = MeanIfAny(part.HistPre(), part.MeanPre());
    const float postMean = MeanIfAny(part.HistPost(), part.MeanPost());
    const std::pair<TNumPanel*, float> means[] = {{FedtPreMean, preMean}, {FedtPostMean, postMean}};
    for (const auto& [field, mean] : means) {
        field->SetDecimals(decimals);
        // Only an adult mean other than 0 carries the unit, so an empty side reads as a bare 0.
        field->SetSuffix(FViewOption == tvEwes && mean != 0 ? QStringLiteral("kg") : QString());
        field->SetValue(mean);
    }
    FedtPreCount->SetValue(part.HistPre().Count());
    FedtPostCount->SetValue(part.HistPost().Count());
}

// Only notes that there is something to commit; the event is not touched until edtCommentExit.
void TFrameTransactionProperties::edtCommentChange()
{
    FCommentChanged = true;
}

// Reached from the box losing focus and from TidyUp. Whichever comes second finds the flag down
// and returns, so a comment is committed once.
void TFrameTransactionProperties::edtCommentExit()
{
    TMobEvent* event = Event();
    if (!event || !FCommentChanged)
        return;
    SetLastUsedControl(FedtComment);
    const QString typed = FedtComment->toPlainText();
    // What a farm file cannot give back is said now, not after a reopen, and
    // the field shows what is kept.
    const QString kept = event->CommentAsKept(typed);
    event->SetComment(kept);
    // Lowered before the message below: if showing it moves the focus, another call gets no
    // further than the first check.
    FCommentChanged = false;
    // What the box holds is the event's now: nothing typed is left to save.
    FedtComment->document()->setModified(false);
    if (kept == typed)
        return;
    {
        // The kept text is the event's, not typing. The block ends before the message, so the flag
        // is down again by the time the user can act.
        FShowingComment = true;
        const auto shown = qScopeGuard([this] { FShowingComment = false; });
        FedtComment->setPlainText(kept);
    }
    UserInterface().ShowMessage(CommentNotKeptMessage(typed, kept));
}

void TFrameTransactionProperties::TidyUp()
{
    TFrameEventProperties::TidyUp();
    // The focus may still be in the box when the editor is tidied up, and then no focus-out has
    // committed the text.
    if (Event())
        edtCommentExit();
}

// Done at showing and not in the constructor, because descendants add their fields after this
// class's constructor has run.
void TFrameTransactionProperties::showEvent(QShowEvent* Event)
{
    TFrameEventProperties::showEvent(Event);
    PutCommentLastInTabOrder();
}

void TFrameTransactionProperties::PutCommentLastInTabOrder()
{
    QWidget* last = nullptr;
    // The focus chain is a ring, so the walk ends on coming back to this frame. With a chain of
    // field A, comment, field B, the last match is B and the comment moves behind it.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain())
        if (isAncestorOf(widget) && !FpnlComment->isAncestorOf(widget) &&
            widget->focusPolicy() != Qt::NoFocus)
            last = widget;
    if (last)
        setTabOrder(last, FedtComment);
}

bool TFrameTransactionProperties::eventFilter(QObject* Watched, QEvent* Event)
{
    // The reason for losing focus is not looked at, so opening a menu or switching windows commits
    // too. The event is still passed on, as the box needs it for its own handling.
    if (Watched == FedtComment && Event->type() == QEvent::FocusOut)
        RunGuarded([this] { edtCommentExit(); });
    return TFrameEventProperties::eventFilter(Watched, Event);
}
