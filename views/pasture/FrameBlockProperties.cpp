/*
 * Fills a page of fields from the selected block and writes accepted entries back to it. The
 * constructor creates the fields and gives those that take input a validate method, which runs
 * inside RunGuarded. Refresh carries values from the block to the fields and decides which of them
 * are locked; the validate methods carry them the other way, and TidyUp flushes a number still
 * being typed. No block pointer is stored: methods look the block up through Block when they run,
 * so each of them has to cope with null.
 */
#include "views/pasture/FrameBlockProperties.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "core/app/NumberText.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Block.h"
#include "pasture/land/Paddock.h"
#include "shell/main/Guard.h"
#include "views/pasture/ViewTools.h"

#include <QGroupBox>

#include <cmath>

namespace {

constexpr int Left = 10;
constexpr int RowWidth = 298;
constexpr int RowHeight = 21;
constexpr int RowStep = 24;
constexpr int NumberFieldWidth = 110;
// The hidden utilisation field's place, which the start conditions take.
constexpr int UtilisationTop = 10 + 2 * RowStep;

// The zero flag is set before the value. Passing 0 with ZeroShown false is how callers make a
// field look empty; with true, the same 0 stands as a real figure.
void ShowNumber(TNumPanel* Field, float Value, bool ZeroShown)
{
    Field->SetDisplayZero(ZeroShown);
    Field->SetValue(Value);
}

} // namespace

// The fields started as nullptr are made in the body by NumberField, which sets them up in the
// same call. The widgets belong to PanelFront() or the group box through Qt's parent ownership, so
// nothing is deleted by hand.
TFrameBlockProperties::TFrameBlockProperties(QWidget* Parent)
    : TFrameProperties(Parent), FedtArea(nullptr), FedtPastureType(new TListPanel(PanelFront())),
      FedtUtil(new TListPanel(PanelFront())),
      FGroupBox1(new QGroupBox(QStringLiteral("Initial Pasture Conditions"), PanelFront())),
      FedtStartCover(nullptr), FedtStartGreen(nullptr), FedtStartDead(nullptr), FedtStartStem(nullptr),
      FedtStartControl(nullptr)
{
    SetPageName(QStringLiteral("Block Properties"));
    SetPageTitle(QStringLiteral("Properties"));
    SetHelpPage(QStringLiteral("blockproperties"));

    FedtArea = NumberField(PanelFront(), "edtArea", QStringLiteral("Area"), qkArea, QStringLiteral("ha"), 1,
                           &TFrameBlockProperties::edtAreaValidate);
    FedtArea->move(Left, 10);

    // Validate is copied into the handler, because the handler outlives this lambda's parameters.
    // The handler also holds a raw this, so it must not run once the page is gone.
    const auto list = [this](TListPanel* Field, const char* Name, const QString& Caption, int Top,
                             void (TFrameBlockProperties::*Validate)()) {
        Field->setObjectName(QLatin1String(Name));
        Field->SetCaption(Caption);
        Field->setGeometry(Left, Top, RowWidth, RowHeight);
        Field->SetFieldWidth(150);
        Field->SetOnValidate(
            [this, Validate](QObject*) { RunGuarded([this, Validate] { (this->*Validate)(); }); });
    };
    list(FedtPastureType, "edtPastureType", QStringLiteral("Pasture Type"), 10 + RowStep,
         &TFrameBlockProperties::edtPastureTypeValidate);
    list(FedtUtil, "edtUtil", QStringLiteral("Pasture Utilisation"), UtilisationTop,
         &TFrameBlockProperties::edtUtilValidate);
    // The pattern is not offered here: the start conditions move up into
    // its place.
    FedtUtil->hide();

    FGroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The box starts at 10 + 2 * 24 = 58, the row of the hidden list, and is 6 * 24 = 144 high.
    FGroupBox1->setGeometry(Left - 4, UtilisationTop, RowWidth + 8, 6 * RowStep);
    FedtStartCover = NumberField(FGroupBox1, "edtStartCover", QStringLiteral("Cover"), qkCover,
                                 QStringLiteral("kgDM/ha"), 0, &TFrameBlockProperties::edtStartCoverValidate);
    // A paddock keeps an initial cover below 10000.
    FedtStartCover->SetRangeMax(TPaddock::LargestInitialCover);
    FedtStartGreen = NumberField(FGroupBox1, "edtStartGreen", QStringLiteral("Percent Green"), qkPercent,
                                 QStringLiteral("%"), 1, &TFrameBlockProperties::edtStartGreenValidate);
    FedtStartDead = NumberField(FGroupBox1, "edtStartDead", QStringLiteral("Percent Dead"), qkPercent,
                                QStringLiteral("%"), 1, &TFrameBlockProperties::edtStartDeadValidate);
    FedtStartStem = NumberField(FGroupBox1, "edtStartStem", QStringLiteral("Percent Stem"), qkPercent,
                                QStringLiteral("%"), 1, nullptr);
    FedtStartControl =
        NumberField(FGroupBox1, "edtStartControl", QStringLiteral("Pasture Control"), qkPercent,
                    QStringLiteral("%"), 1, &TFrameBlockProperties::edtStartControlValidate);
    // Tops run 20, 44, 68, 92, 116. The last field ends at 116 + 21 = 137, inside the box's 144; a
    // sixth row would need a higher box.
    int top = 20;
    for (TNumPanel* field :
         {FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartStem, FedtStartControl}) {
        field->move(4, top);
        top += RowStep;
    }
    // Cover has its own limit above, and stem takes no input, so only these three need the cap of
    // 100.
    for (TNumPanel* field : {FedtStartGreen, FedtStartDead, FedtStartControl})
        field->SetRangeMax(100);
    // Stem was created without a validate method, so an entry here would have nowhere to go. Its
    // figure comes from the block at a refresh.
    FedtStartStem->SetReadOnly(true);
}

TFrameBlockProperties::~TFrameBlockProperties()
{
    // This body runs before the base class destroys the child widgets, so the fields are still
    // there to be detached.
    DetachControls(*this);
}

// Creates one number field owned by Parent, with the size and field width they all share. The
// caller places it with move. Validate may be null for a field that is only shown.
TNumPanel* TFrameBlockProperties::NumberField(QWidget* Parent, const char* Name, const QString& Caption,
                                              TQuantityKind Kind, const QString& Suffix, int Decimals,
                                              void (TFrameBlockProperties::*Validate)())
{
    auto* field = new TNumPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetSuffix(Suffix);
    field->SetDecimals(Decimals);
    field->resize(RowWidth, RowHeight);
    field->SetFieldWidth(NumberFieldWidth);
    // A null member pointer cannot be called, so a field without one gets no handler.
    if (Validate)
        field->SetOnValidate(
            [this, Validate](QObject*) { RunGuarded([this, Validate] { (this->*Validate)(); }); });
    return field;
}

// The cast gives null both for an empty selection and for a selected object of another type, so
// callers need only one test.
TBlock* TFrameBlockProperties::Block() const
{
    return dynamic_cast<TBlock*>(SelObject());
}

// The layout is settled before the block is looked up, so that a page without a block has the same
// height and visible parts as one with a block.
void TFrameBlockProperties::Refresh()
{
    TFrameProperties::Refresh();
    const bool longTerm = LongTerm();
    const double scale = RuveloPersist().ScreenText() / 8.0;
    // Only the height is scaled; the 24 is taken off afterwards. With a text size of 8 the panel
    // is 255 - 24 = 231 high, or 76 for a long-term run; with 12 it is 383 - 24 = 359.
    PanelBack()->setFixedHeight(static_cast<int>(std::lround(scale * (longTerm ? 100 : 255))) - 24);
    FGroupBox1->setVisible(!longTerm);
    SetEditable(true);
    EnablePrintExport(false, false);
    TBlock* block = Block();
    if (!block) {
        ShowNoBlock();
        return;
    }

    ShowNumber(FedtArea, block->Area(), true);
    // Start conditions are locked in a long-term run even on an unlocked page. Area and pasture
    // type, set at the end of this method, depend on Locked() alone.
    const bool startLocked = Locked() || longTerm;
    // ShowNoBlock leaves these fields read-only, so the state has to be set again at each refresh
    // with a block.
    for (TNumPanel* field : {FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartControl})
        field->SetReadOnly(startLocked);
    FedtStartStem->SetReadOnly(true);
    // The group box is hidden now, but its fields are still cleared so that they do not keep the
    // figures of a block shown before.
    if (longTerm) {
        for (TNumPanel* field :
             {FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartStem, FedtStartControl})
            ShowNumber(field, 0, false);
    } else {
        ShowNumber(FedtStartCover, block->InitialCover(), true);
        // A new block's make-up is not set until the pasture model gives it
        // the first month's: its fields stay empty until then rather than
        // show the mark of a share not set, and a share of stem made of it.
        const bool makeUpSet = block->InitialPctGreen() >= 0;
        if (makeUpSet)
            ShowNumber(FedtStartGreen, block->InitialPctGreen(), true);
        else
            ShowNumber(FedtStartGreen, 0, false);
        ShowNumber(FedtStartDead, block->InitialPctDead(), makeUpSet);
        if (makeUpSet)
            ShowNumber(FedtStartStem, block->InitialPctStem(), true);
        else
            ShowNumber(FedtStartStem, 0, false);
        // The block holds control as a fraction and the field shows a percentage: 0.8 appears as
        // 80. edtStartControlValidate divides by 100 on the way back.
        ShowNumber(FedtStartControl, block->InitialControl() * 100, true);
    }

    TFarm* farm = Farm();
    QStringList pastures;
    int pastureIndex = -1;
    QStringList patterns;
    int patternIndex = -1;
    if (farm) {
        // A block without a type (a farm that has none) selects nothing.
        const TPasture* own = block->PastureOrNull();
        // Names are added in the farm's order without gaps, so a list index is also the index in
        // the farm's list. The validate methods rely on this. The own type is found by pointer, so
        // an equal name does not confuse it.
        for (int i = 0; i < farm->Pastures().Count(); ++i) {
            const TPasture* pasture = farm->Pastures().Pasture(i);
            pastures << pasture->Name();
            if (pasture == own)
                pastureIndex = i;
        }
        for (int i = 0; i < farm->Utilisations().Count(); ++i) {
            const TUtilisation* pattern = farm->Utilisations().Utilisation(i);
            patterns << pattern->Name();
            if (pattern == block->Utilisation())
                patternIndex = i;
        }
    }
    // The index counts in the new list, so the items go in first; -1 leaves nothing selected.
    FedtPastureType->SetItems(pastures);
    FedtPastureType->SetItemIndex(pastureIndex);
    FedtUtil->SetItems(patterns);
    FedtUtil->SetItemIndex(patternIndex);
    // The element type is spelled out because number and list panels have different pointer types,
    // from which no common one would be deduced.
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{FedtArea, FedtPastureType, FedtUtil})
        field->SetReadOnly(Locked());
}

// The read-only state set here lasts until Refresh finds a block again. An index of -1 is also
// what the list validate methods reject.
void TFrameBlockProperties::ShowNoBlock()
{
    for (TNumPanel* field :
         {FedtArea, FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartStem, FedtStartControl}) {
        ShowNumber(field, 0, false);
        field->SetReadOnly(true);
    }
    for (TListPanel* field : {FedtPastureType, FedtUtil}) {
        field->ClearItems();
        field->SetItemIndex(-1);
        field->SetReadOnly(true);
    }
}

// The stem field is left out: it is read-only and has no validate method to run.
void TFrameBlockProperties::TidyUp()
{
    TFrameProperties::TidyUp();
    for (TNumPanel* field : {FedtArea, FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartControl})
        field->ValidateIfChanged();
}

// Without a block no row is added. A missing type or pattern still gives its row, with nothing
// after the comma, so the three rows keep their places.
void TFrameBlockProperties::GetCSV1(QStringList& ACSV)
{
    const TBlock* block = Block();
    if (!block)
        return;
    const TPasture* pasture = block->PastureOrNull();
    const TUtilisation* pattern = block->Utilisation();
    ACSV << QStringLiteral("Area,") + FormatFloat(QStringLiteral("0.0"), block->Area());
    ACSV << QStringLiteral("Pasture Type,") + (pasture ? pasture->Name() : QString());
    ACSV << QStringLiteral("Utilisation,") + (pattern ? pattern->Name() : QString());
}

void TFrameBlockProperties::edtAreaValidate()
{
    TBlock* block = Block();
    if (!block)
        return;
    block->Paddocks().SetArea(FedtArea->Value());
    // The paddocks' shares hold their sum within an area's limit, below a
    // typed one there: the field shows what the block keeps, refreshed or
    // not (automatic calculation off).
    ShowNumber(FedtArea, block->Area(), true);
}

// The index is checked against the farm's present count, not the length of the list on screen,
// which dates from the last refresh. An index of -1 changes nothing.
void TFrameBlockProperties::edtPastureTypeValidate()
{
    TBlock* block = Block();
    TFarm* farm = Farm();
    const int index = FedtPastureType->ItemIndex();
    if (block && farm && index >= 0 && index < farm->Pastures().Count())
        block->SetPasture(farm->Pastures().Pasture(index));
}

void TFrameBlockProperties::edtUtilValidate()
{
    TBlock* block = Block();
    TFarm* farm = Farm();
    const int index = FedtUtil->ItemIndex();
    if (block && farm && index >= 0 && index < farm->Utilisations().Count())
        block->SetUtilisation(farm->Utilisations().Utilisation(index));
}

// Cover is written through the block's paddocks, as area is, whereas green, dead and control go to
// the block itself.
void TFrameBlockProperties::edtStartCoverValidate()
{
    if (TBlock* block = Block())
        block->Paddocks().SetInitialCover(FedtStartCover->Value());
}

// Only the green share is written here; the dead and stem fields keep their old figures until the
// next refresh.
void TFrameBlockProperties::edtStartGreenValidate()
{
    if (TBlock* block = Block())
        block->SetInitialPctGreen(FedtStartGreen->Value());
}

void TFrameBlockProperties::edtStartDeadValidate()
{
    if (TBlock* block = Block())
        block->SetInitialPctDead(FedtStartDead->Value());
}

// Turns the percentage back into the block's fraction: 75 is stored as 0.75.
void TFrameBlockProperties::edtStartControlValidate()
{
    if (TBlock* block = Block())
        block->SetInitialControl(FedtStartControl->Value() / 100);
}
