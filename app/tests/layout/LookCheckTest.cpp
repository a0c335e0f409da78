// The checks of how texts are cut, sized, coloured and placed, each on a
// small window that shows its fault and on the same window mended.

#include "app/tests/layout/CheckCase.h"
#include "app/tests/layout/HeaderTitles.h"
#include "app/tests/layout/LookChecks.h"
#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/WidgetTypes.h"
#include "lite/FrameLiteWizard.h"
#include "shell/frames/ViewHeader.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A grid of one row of four cells on the window, its cells as Cell says;
// its first cell selected.
TFairReport* NewLookGrid(QWidget& Window, const QRect& Place, std::function<void(TReportCell&)> Cell,
                         std::function<void(TReportCellDraw&)> Draw = {}, int RowHeight = 14)
{
    auto* grid = new TFairReport(&Window);
    grid->setObjectName(QStringLiteral("FairReport1"));
    grid->SetGroupCount(1);
    grid->Data().SetRowCount(1);
    grid->Data().SetColCount(4);
    grid->Data().SetRowHeight(RowHeight);
    // The defaults are set before Cell runs, so a case changes only what it needs. Untouched cells
    // stay selectable and read 2600 to 2603 by column. The callback keeps its own copy of Cell,
    // because the grid calls it when it paints, long after this function has returned.
    grid->SetOnGetCell([Cell](TFairReport*, TReportCell& ACell) {
        ACell.SetState(csSelectable);
        ACell.SetText(QString::number(2600 + ACell.Col()));
        Cell(ACell);
    });
    // Calling an empty std::function throws, so the draw callback is set only when a case gives
    // one.
    if (Draw)
        grid->SetOnDrawCell([Draw](TFairReport*, TReportCellDraw& ACell) { Draw(ACell); });
    grid->setGeometry(Place);
    grid->SetSelRow(0);
    // The shrunken cell case relies on this: it makes column 0 smaller and counts on that cell
    // being the selected one.
    grid->SetSelCol(0);
    return grid;
}

// A wizard with nothing to edit, for its pages' captions.
class TLookWizard : public TFrameLiteWizard
{
public:
    using TFrameLiteWizard::TFrameLiteWizard;
    // Nothing is loaded, as CheckWizardCaptions looks only at the texts drawn on the pages and at
    // their fonts.
    void SetSubObject(TStoreObject*) override {}
};

// A field that draws its value at its top, or its unit inside its box, as
// a field placed by hand might.
class TLookField : public TEditPanel
{
public:
    // The two flags work apart. The cases set at most one of them, and with both false the field
    // is drawn as mended.
    TLookField(QWidget* Parent, bool High, bool UnitInside)
        : TEditPanel(Parent), FHigh(High), FUnitInside(UnitInside)
    {
        SetCaption(QStringLiteral("Weight"));
        SetText(QStringLiteral("62"));
        SetSuffix(QStringLiteral("kg"));
        SetReadOnly(true);
    }

protected:
    // The base's painting is replaced as a whole, so the field itself draws just three texts:
    // caption, value and unit. No box is drawn, and none is needed: CheckFields takes it from
    // FieldFrame() and passes over the text that equals the caption.
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        const TFieldBox frame = FieldFrame();
        const QFontMetrics metrics(canvas.font());
        canvas.drawText(QRect(0, 0, frame.Left, height()), Qt::AlignLeft | Qt::AlignVCenter, Caption());
        // High counts from the widget's top, the other branch centres the line between the frame's
        // top and bottom. CheckFields allows the gaps above and below to differ by 3 px or a fifth
        // of the box's height, whichever is more: a box 30 high allows 6.
        const int top = FHigh ? 1 : (frame.Top + frame.Bottom - metrics.height()) / 2;
        // Given a point, drawText puts the baseline there, not the top of the letters, hence the
        // ascent added to top.
        canvas.drawText(frame.Left + 3, top + metrics.ascent(), Text());
        // Inside, the unit ends 3 px short of the box's right edge; outside, it starts 3 px past
        // it. CheckFields reports a unit that shares more than 1 px with the box both across and
        // down.
        const int unit =
            FUnitInside ? frame.Right - metrics.horizontalAdvance(Suffix()) - 3 : frame.Right + 3;
        canvas.drawText(unit, top + metrics.ascent(), Suffix());
    }

private:
    bool FHigh;
    bool FUnitInside;
};

// A list whose items are drawn cut to a few letters, or elided.
class TLookDelegate : public QStyledItemDelegate
{
public:
    TLookDelegate(QObject* Parent, bool Chop) : QStyledItemDelegate(Parent), FChop(Chop) {}
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QString text = Index.data().toString();
        // Chopped, "Add another Supplement" becomes "Add anot" with nothing to tell that more
        // follows. Elided to 70 px, it ends in dots. Either way the text drawn is far narrower
        // than the list of 200 px, so the cut lies in the text itself and not at the list's edge.
        const QString shown = FChop ? text.left(8) : Option.fontMetrics.elidedText(text, Qt::ElideRight, 70);
        Painter->drawText(Option.rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }

private:
    bool FChop;
};

// A header drawn as though all of it were in sight: its title centred on
// its whole width, whatever its parents cut off.
class TBareHeader : public TViewHeader
{
public:
    using TViewHeader::TViewHeader;

protected:
    // This passes by whatever fitting TViewHeader does when it paints, and the end room too: the
    // full text is drawn round the middle of the header, even where that middle is out of sight.
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        canvas.drawText(contentsRect(), Qt::AlignCenter, text());
    }
};

// A title long enough to be cut, of a mob named after its enterprise.
const QString EwesTitle = QStringLiteral("Properties for Breeding Ewes - Lambs Store: Ewes");

TViewHeader* NewTitle(QWidget* Parent, bool Faulty)
{
    // Both kinds get the same name, text and end room, so a faulty window differs from its mended
    // one only in how the title is painted. The parent owns the header, and the caller must still
    // place it.
    TViewHeader* header = Faulty ? new TBareHeader(Parent) : new TViewHeader(Parent);
    header->setObjectName(QStringLiteral("pnlHeader"));
    header->setText(EwesTitle);
    header->SetEndRoom(19);
    return header;
}

// A bar of a view, on the view's face, with a command out of use.
void NewBarWithDisabledCommand(QWidget& Window, const QColor& Disabled)
{
    Window.setAutoFillBackground(true);
    // This is a copy, so the changes count only once setPalette hands it back. It is set on the
    // window, from which the bar and the button inherit it.
    QPalette palette = Window.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    // Both roles are set, so the disabled text has this colour whichever of the two it is drawn
    // with.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Disabled);
    Window.setPalette(palette);
    auto* bar = new QToolBar(&Window);
    bar->setObjectName(QStringLiteral("ToolbarDisplayFrame"));
    auto* command = new QToolButton(bar);
    command->setObjectName(QStringLiteral("btnDelete1"));
    command->setText(QStringLiteral("Delete Supplement"));
    // A raised button paints no face of its own while it is idle, so its text lies on the bar's
    // colour. With a face, the contrast would be measured against that instead.
    command->setAutoRaise(true);
    command->setEnabled(false);
    bar->addWidget(command);
    bar->setGeometry(0, 0, 300, 26);
}

// A page painted in a colour of its own with a check box out of use on it,
// its text Disabled out of use and InUse in use.
void NewPageWithDisabledBox(QWidget& Window, const QColor& Face, const QColor& Disabled, const QColor& InUse)
{
    auto* page = new QWidget(&Window);
    page->setObjectName(QStringLiteral("pnlPage"));
    // Without this the page would paint no ground of its own, and the text would be measured
    // against what lies behind it.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Face);
    // CheckDisabledCaptions takes the Active colour as the one in use. Inactive is given the same,
    // so the box looks alike whether or not its window has the focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, InUse);
    // The disabled colour is judged twice: against Face, and against InUse on that same Face.
    // Black on white has a contrast of 21 and a grey of 96 about 6.3, so a disabled black beside
    // that grey in use is reported. A disabled grey of 128, about 3.9, beside black in use is not.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Disabled);
    page->setPalette(palette);
    page->setGeometry(0, 0, 400, 300);
    auto* box = new QCheckBox(QStringLiteral("6.3 Compatibility Mode"), page);
    box->setObjectName(QStringLiteral("edtCompatibilityMode"));
    box->setChecked(true);
    box->setEnabled(false);
    box->setGeometry(10, 10, 250, 24);
}

// A field of a card, 22 high, 260 wide with its box 150 wide, at Top.
template<class T> T* NewRowField(QWidget& Window, const char* Name, const QString& Caption, int Top)
{
    // T needs a constructor from a parent, and SetCaption and SetFieldWidth as TEditPanel's fields
    // have them. The window owns the field. A field at 10 ends at 32, so the next one at 34 stands
    // 2 px clear of it.
    auto* field = new T(&Window);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->setGeometry(10, Top, 260, 22);
    field->SetFieldWidth(150);
    return field;
}

// Each row holds a name, the kind of fault it stands for, and a function that fills an empty
// window. That function is run with Faulty true and again with false, and the two windows should
// differ in the fault alone: anything else found on the mended one fails the test.
const TCheckCase LookCases[] = {
    {"a band caption cut with no dots", lkCutBare,
     [](QWidget& Window, bool Faulty) {
         NewLookGrid(
             Window, {10, 10, 380, 60},
             [](TReportCell& ACell) {
                 // Only the first cell becomes a band. The other three keep the defaults that
                 // NewLookGrid set just before this call.
                 if (ACell.Col() == 0) {
                     ACell.SetText(QStringLiteral("Crops"));
                     ACell.SetOwnerDraw(true);
                     ACell.SetState(csDisplay);
                 }
             },
             [Faulty](TReportCellDraw& ACell) {
                 // The text is swapped only while the cell is drawn and then put back, so the cell
                 // still holds "Crops" though the faulty window shows "Cr".
                 const QString whole = ACell.Text();
                 ACell.SetText(Faulty ? QStringLiteral("Cr") : whole);
                 ACell.Draw();
                 ACell.SetText(whole);
             });
     }},
    {"a list item cut with no dots", lkCutBare,
     [](QWidget& Window, bool Faulty) {
         auto* list = new QListWidget(&Window);
         list->setObjectName(QStringLiteral("lstTasks"));
         list->addItems({QStringLiteral("Add another Supplement"), QStringLiteral("About Supplements")});
         // A view does not take ownership of its delegate, so the list is also passed as its
         // parent and deletes it.
         list->setItemDelegate(new TLookDelegate(list, Faulty));
         list->setGeometry(10, 10, 200, 120);
     }},
    {"a turned caption sliced along its length", lkOutOfRoom,
     [](QWidget& Window, bool Faulty) {
         NewLookGrid(
             Window, {10, 10, 380, 220},
             [Faulty](TReportCell& ACell) {
                 if (ACell.Col() == 0) {
                     ACell.SetText(QStringLiteral("Winter Cows"));
                     ACell.SetRotateText(true);
                     ACell.SetOwnerDraw(true);
                     ACell.SetState(csDisplay);
                     // The width is all that differs between the two windows: the narrow column
                     // has no room for two turned lines side by side.
                     ACell.SetColWidth(Faulty ? 0.07 : 1.0);
                 }
             },
             [](TReportCellDraw& ACell) {
                 // In two lines side by side, upwards, in the middle of the cell.
                 const QString whole = ACell.Text();
                 // Draw() runs with an empty text, so that the cell is painted without its
                 // caption. The text is then restored and drawn by hand on top.
                 ACell.SetText(QString());
                 ACell.Draw();
                 ACell.SetText(whole);
                 QPainter& canvas = *ACell.Canvas();
                 canvas.save();
                 const QFontMetrics metrics(canvas.font());
                 const QStringList lines = whole.split(QLatin1Char(' '));
                 int x =
                     (ACell.Left() + ACell.Left() + ACell.Width() - int(lines.size()) * metrics.height()) / 2;
                 for (const QString& line : lines) {
                     // Each line turns the canvas afresh from the cell's own coordinates. Without
                     // this pair of save and restore, the second line's move would be made along
                     // axes already turned by the first.
                     canvas.save();
                     canvas.translate(x, ACell.Top() + ACell.Height() - 1);
                     // After this turn the text runs up the window and the canvas's y axis points
                     // right, so the ascent moves the baseline to the right of x. The start lies
                     // at the cell's bottom, where an upward text begins.
                     canvas.rotate(-90);
                     canvas.drawText(0, metrics.ascent(), line);
                     canvas.restore();
                     x += metrics.height();
                 }
                 canvas.restore();
             },
             60);
     }},
    {"a selected cell drawn smaller than its row", lkShrunk,
     [](QWidget& Window, bool Faulty) {
         NewLookGrid(Window, {10, 10, 380, 60}, [Faulty](TReportCell& ACell) {
             if (ACell.Col() == 0 && Faulty)
                 ACell.SetSize(6);
         });
     }},
    {"grey on green", lkFaint,
     [](QWidget& Window, bool Faulty) {
         auto* label = new QLabel(QStringLiteral("Deer"), &Window);
         label->setObjectName(QStringLiteral("lblDeer"));
         label->setAutoFillBackground(true);
         QPalette palette = label->palette();
         palette.setColor(QPalette::Window, QColor(6, 203, 151));
         // Grey on this green has a contrast of about 1.9, black about 10. The grey is not excused
         // as greyed on purpose either: the green's channels spread over 197, far above the 20
         // that IsGreyedOnPurpose lets pass as colourless.
         palette.setColor(QPalette::WindowText, Faulty ? QColor(128, 128, 128) : QColor(Qt::black));
         label->setPalette(palette);
         label->setGeometry(10, 10, 100, 20);
     }},
    {"a wizard's captions in two sizes", lkUnevenSizes,
     [](QWidget& Window, bool Faulty) {
         auto* wizard = new TLookWizard(&Window);
         wizard->setGeometry(0, 0, 400, 300);
         auto* page = new QWidget;
         auto* column = new QVBoxLayout(page);
         column->addWidget(new QLabel(QStringLiteral("Start Number"), page));
         auto* small = new QLabel(QStringLiteral("Lambs Weaned"), page);
         small->setObjectName(QStringLiteral("lblWeaned"));
         // The first label keeps the size it inherits and serves as the even one.
         // CheckWizardCaptions compares each caption with the wizard's own font and allows half a
         // point.
         if (Faulty)
             small->setFont(ArialFont(6));
         column->addWidget(small);
         wizard->PageLayout()->addWidget(page);
     }},
    {"a drop-down's list smaller than its box", lkUnevenSizes,
     [](QWidget& Window, bool Faulty) {
         auto* box = new QComboBox(&Window);
         box->setObjectName(QStringLiteral("edtMobs"));
         box->addItems({QStringLiteral("<None>"), QStringLiteral("<New Hind Fawns Mob>")});
         box->setFont(ArialFont(11));
         // The list's font is set apart from the box's. CheckDropDowns compares it with the font
         // the box drew its choice in and allows half a point, so 7 under 11 is reported.
         box->view()->setFont(ArialFont(Faulty ? 7 : 11));
         box->setGeometry(10, 10, 250, 26);
     }},
    {"a field's value at the top of its box", lkMisplaced,
     [](QWidget& Window, bool Faulty) {
         // The first flag, High, carries the fault here; the unit stays outside the box in both
         // windows.
         auto* field = new TLookField(&Window, Faulty, false);
         field->setObjectName(QStringLiteral("edtOffspringMobNum"));
         field->setGeometry(10, 10, 300, 40);
         field->SetFieldWidth(150);
     }},
    {"a list grown with its text over the field below", lkFieldOverlap,
     [](QWidget& Window, bool Faulty) {
         // A list field is as high as its list shows its choice: in a
         // larger font than its row was set for, it runs into the next row.
         auto* category = NewRowField<TListPanel>(Window, "edtCategory", QStringLiteral("Category"), 10);
         // FieldFont() is changed in a local variable, so the new size takes effect only through
         // SetFieldFont.
         TControlFont font = category->FieldFont();
         font.Font.setPointSize(Faulty ? 16 : 8);
         category->SetFieldFont(font);
         category->SetStyle(csDropDownList);
         category->SetItems({QStringLiteral("<unassigned>"), QStringLiteral("Breeding")});
         category->SetItemIndex(1);
         NewRowField<TStringPanel>(Window, "edtName", QStringLiteral("Name"), 34)
             ->SetText(QStringLiteral("Breeding Ewes"));
     }},
    {"two fields over each other", lkFieldOverlap,
     [](QWidget& Window, bool Faulty) {
         NewRowField<TStringPanel>(Window, "edtSpecies", QStringLiteral("Species"), 10)
             ->SetText(QStringLiteral("Sheep"));
         // The first field covers 10 to 32. At 20 this one starts 12 px above its end, at 34 it
         // starts 2 px below. CheckFieldRows compares the boxes within the fields, not the fields
         // as a whole.
         NewRowField<TStringPanel>(Window, "edtName", QStringLiteral("Name"), Faulty ? 20 : 34)
             ->SetText(QStringLiteral("Ewes"));
     }},
    {"a unit inside its field", lkMisplaced,
     [](QWidget& Window, bool Faulty) {
         // The value stays centred in both windows, so only the unit's place can be reported.
         auto* field = new TLookField(&Window, false, Faulty);
         field->setObjectName(QStringLiteral("edtWeanWt"));
         field->setGeometry(10, 10, 300, 40);
         field->SetFieldWidth(150);
     }},
    {"a disabled command on its bar as pale as the bar", lkFaint,
     [](QWidget& Window, bool Faulty) {
         // On the bar's 192 grey, 190 has a contrast of about 1.02 and 128 about 2.17.
         // LeastDisabledContrast has to lie between the two for this case to hold.
         NewBarWithDisabledCommand(Window, Faulty ? QColor(190, 190, 190) : QColor(128, 128, 128));
     }},
    {"a disabled box as pale as its coloured page", lkFaint,
     [](QWidget& Window, bool Faulty) {
         // The desktop's grey reads on a button's face, not on a page's
         // blue-grey.
         NewPageWithDisabledBox(Window, QColor(131, 149, 177),
                                Faulty ? QColor(128, 128, 128) : QColor(92, 92, 92), Qt::black);
     }},
    {"a disabled button on a yellow pane as pale as the pane", lkFaint,
     [](QWidget& Window, bool Faulty) {
         Window.setAutoFillBackground(true);
         QPalette palette = Window.palette();
         // On this yellow the grey of 190 has a contrast of about 1.8 and 128 about 3.8. The limit
         // for disabled texts must therefore lie above 1.8, while the bar's case keeps it at or
         // below 2.17.
         palette.setColor(QPalette::Window, QColor(255, 255, 170));
         palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                          Faulty ? QColor(190, 190, 190) : QColor(128, 128, 128));
         Window.setPalette(palette);
         auto* forward = new QToolButton(&Window);
         forward->setObjectName(QStringLiteral("btnForward"));
         forward->setText(QStringLiteral("Forward"));
         forward->setAutoRaise(true);
         forward->setEnabled(false);
         forward->setGeometry(10, 10, 75, 19);
     }},
    {"a disabled box that reads stronger than in use", lkReadsEnabled,
     [](QWidget& Window, bool Faulty) {
         // Out of use it must read fainter than in use, not darker.
         NewPageWithDisabledBox(Window, QColor(255, 255, 255),
                                Faulty ? QColor(Qt::black) : QColor(128, 128, 128),
                                Faulty ? QColor(96, 96, 96) : QColor(Qt::black));
     }},
    {"a title cut bare at its pane's edge", lkCutBare,
     [](QWidget& Window, bool Faulty) {
         // The page is wider than its pane: the pane shows its left part.
         auto* pane = new QScrollArea(&Window);
         pane->setObjectName(QStringLiteral("ViewScroll"));
         pane->setGeometry(10, 10, 220, 120);
         auto* page = new QWidget;
         page->setObjectName(QStringLiteral("Page"));
         // A scroll area leaves its page's size alone unless told to resize it, so the page stays
         // 500 wide in a pane of 220. The title's middle, at 250, is then already out of sight.
         page->resize(500, 100);
         NewTitle(page, Faulty)->setGeometry(0, 0, 500, 20);
         // The page has no parent until here; from now on the pane owns it.
         pane->setWidget(page);
     }},
    {"a title of a view set in another cut bare at the pane's edge", lkCutBare,
     [](QWidget& Window, bool Faulty) {
         // The view set on the right of the page reaches past the pane.
         auto* pane = new QScrollArea(&Window);
         pane->setObjectName(QStringLiteral("ViewScroll"));
         pane->setGeometry(10, 10, 300, 120);
         auto* page = new QWidget;
         page->setObjectName(QStringLiteral("Page"));
         page->resize(560, 100);
         auto* inner = new QWidget(page);
         inner->setObjectName(QStringLiteral("FrameInitial"));
         // The view spans 160 to 540 on the page, and the pane shows less than 300 of that, so
         // about 140 px of the header are in sight. The title's middle, at 350, lies beyond the
         // edge.
         inner->setGeometry(160, 30, 380, 60);
         NewTitle(inner, Faulty)->setGeometry(0, 0, 380, 14);
         pane->setWidget(page);
     }},
    {"a title under its header's button", lkCovered,
     [](QWidget& Window, bool Faulty) {
         auto* header = new TViewHeader(&Window);
         header->setObjectName(QStringLiteral("pnlHeader"));
         header->setText(QStringLiteral("Potential Pasture Growth"));
         header->setGeometry(10, 10, 170, 20);
         // The button must be a direct child of the header, since CheckHeaders looks for covering
         // widgets only among those.
         auto* button = new QToolButton(header);
         button->setObjectName(QStringLiteral("btnExpand"));
         button->setGeometry(152, 1, 18, 18);
         // The button takes the header's last 18 px, from 152 to 170. An end room of 20 keeps the
         // title short of 150; with none, it may run on under the button.
         header->SetEndRoom(Faulty ? 0 : 20);
     }},
};

class LookCheckTest : public testing::TestWithParam<TCheckCase>
{};

} // namespace

TEST_P(LookCheckTest, FindsItsFaultAndNothingOnceMended)
{
    // The faulty window comes first: a check that finds nothing there would make a clean result on
    // the mended one worthless.
    const std::vector<TLayoutFault> faulty = CheckCaseFaults(GetParam(), true);
    EXPECT_FALSE(faulty.empty()) << GetParam().Name;
    // A fault must also say where it is, so one with an empty place fails even though it was
    // found.
    for (const TLayoutFault& fault : faulty)
        EXPECT_FALSE(fault.Place.isEmpty()) << fault.Line().toStdString();
    // Every fault left on the mended window is a failure of its own, so one run lists them all.
    for (const TLayoutFault& fault : CheckCaseFaults(GetParam(), false, true))
        ADD_FAILURE() << GetParam().Name << ": " << fault.Line().toStdString();
}

// gtest takes only letters, digits and underscores in a test's suffix. The names in LookCases have
// spaces, so CheckCaseTestName makes the suffixes.
INSTANTIATE_TEST_SUITE_P(Checks, LookCheckTest, testing::ValuesIn(LookCases), CheckCaseTestName);

namespace {

// The parameter is true for titles cut alike and false for titles that differ where they show.
class TitleCheckTest : public testing::TestWithParam<bool>
{};

} // namespace

// Two pages of a list, each headed by its object, whose titles differ only
// where they are cut: the second reads as the first. Titles that differ
// where they show are not alike.
TEST_P(TitleCheckTest, TitlesCutAlikeOnTwoPagesAreAFault)
{
    const bool faulty = GetParam();
    QWidget window;
    window.resize(400, 100);
    auto* header = new TViewHeader(&window);
    header->setObjectName(QStringLiteral("pnlHeader"));
    header->setGeometry(0, 0, 150, 20);
    window.show();
    // The titles are compared as they are shown, so the test stops here if the window never
    // appears.
    ASSERT_TRUE(WaitForExposed(&window));
    // One object serves both pages, as the second title can only be compared with the first if it
    // is remembered.
    THeaderTitles titles;
    std::vector<TLayoutFault> faults;
    for (const char* hill : {"North", "South"}) {
        // In a header 150 wide, the long title is cut well before the hill's name near its end, so
        // North and South look the same. The short one has the name within its first 19 letters.
        const QString title =
            faulty ? QStringLiteral(
                         "Stock Report for [Standard Farm] Breeding Ewes - Lambs Store on the %1 Hill: Ewes")
                   : QStringLiteral("Stock Report: %1");
        // The same header shows both titles, so width and font cannot make them differ.
        header->setText(title.arg(QLatin1String(hill)));
        titles.Check(window, QStringLiteral("Stock"), QLatin1String(hill), QStringLiteral("Setting"), faults);
    }
    // One fault, not two: the first page has nothing before it to be compared with. The count is
    // asserted so that the loop below has a known number of faults to look at.
    ASSERT_EQ(faults.size(), faulty ? 1U : 0U);
    for (const TLayoutFault& fault : faults)
        EXPECT_EQ(fault.Check, lkReadAlike) << fault.Line().toStdString();
}

// Bool() runs the test with false and with true; the names given here replace the plain numbers in
// the test's output.
INSTANTIATE_TEST_SUITE_P(Checks, TitleCheckTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) {
                             return std::string(Info.param ? "CutAlike" : "CutApart");
                         });
