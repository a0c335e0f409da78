/*
 * Builds and fills a small grid of prices, with the model's figures beside the user's, per
 * kilogram, per head and in total. Index 0, 1 and 2 mean those three forms in each array here, so
 * the arrays must keep the same order. Make() creates the widgets under Parent, which owns them
 * through Qt; the returned block just points to them. That is why the show methods can be const.
 */
#include "views/stock/PriceBlock.h"

#include "controls/fields/NumPanel.h"
#include "views/stock/EditorFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

const char* const Suffixes[3] = {"PricePerKg", "PricePerHead", "PriceTotal"};
const char* const Captions[3] = {"$/kg", "$/head", "$ Total"};
constexpr int Decimals[3] = {2, 2, 0};
constexpr TQuantityKind Kinds[3] = {qkPrice, qkPrice, qkMoney};

} // namespace

TPriceBlock TPriceBlock::Make(QWidget* Parent, const char* ModelPrefix, const char* ActualPrefix)
{
    TPriceBlock block;
    block.Panel = new QWidget(Parent);
    block.Panel->setObjectName(QStringLiteral("pnlPrices"));
    block.Layout = new QGridLayout(block.Panel);
    block.Layout->setContentsMargins(0, 0, 0, 0);
    block.Layout->setSpacing(2);
    block.lblModel = EditorLabel(block.Panel, "lblModel", QStringLiteral("Model"));
    block.lblOverride = EditorLabel(block.Panel, "lblOverride", QStringLiteral("Actual"));
    block.Layout->addWidget(block.lblModel, 0, 0, Qt::AlignRight);
    block.Layout->addWidget(block.lblOverride, 0, 1);
    for (int i = 0; i < 3; ++i) {
        // Object names join a prefix to the suffix, so a prefix of "edt" gives "edtPricePerKg".
        // The two prefixes must differ for the names to be distinct.
        const QByteArray model = QByteArray(ModelPrefix) + Suffixes[i];
        const QByteArray actual = QByteArray(ActualPrefix) + Suffixes[i];
        block.Model[i] = EditorNumField(block.Panel, model.constData(), QLatin1String(Captions[i]), Kinds[i],
                                        Decimals[i], 120, 60);
        block.Model[i]->SetReadOnly(true);
        // No caption here: the model field in the same row already carries it.
        block.Actual[i] =
            EditorNumField(block.Panel, actual.constData(), QString(), Kinds[i], Decimals[i], 62, 60);
        // Lets the field stand empty when there is no price, as distinct from a price of 0.
        block.Actual[i]->SetAllowMissing(true);
        block.Layout->addWidget(block.Model[i], i + 1, 0);
        block.Layout->addWidget(block.Actual[i], i + 1, 1);
    }
    return block;
}

// Marks in bold the form whose Forms entry matches Form; without a price no field is bold.
void TPriceBlock::ShowForm(bool HasPrice, TPriceUserField Form) const
{
    for (int i = 0; i < 3; ++i)
        SetFieldBold(Actual[i], HasPrice && Forms[i] == Form);
}

void TPriceBlock::Show(float ModelPerKg, float ModelPerHead, float ModelTotal, bool HasPrice, float PerKg,
                       float PerHead, float Total) const
{
    Model[0]->SetValue(ModelPerKg);
    Model[1]->SetValue(ModelPerHead);
    Model[2]->SetValue(ModelTotal);
    const float actual[3] = {PerKg, PerHead, Total};
    for (int i = 0; i < 3; ++i) {
        // The three amounts are ignored when HasPrice is false, so callers may pass anything for
        // them.
        if (HasPrice)
            Actual[i]->SetValue(actual[i]);
        else
            Actual[i]->SetIsMissing(true);
    }
}

// For when there is nothing to price. It also locks the actual fields, and Show() does not unlock
// them: call SetActualReadOnly(false) before they are to be edited again.
void TPriceBlock::ShowNone() const
{
    for (int i = 0; i < 3; ++i) {
        Model[i]->SetValue(0);
        Actual[i]->SetIsMissing(true);
        Actual[i]->SetReadOnly(true);
    }
}

void TPriceBlock::SetActualReadOnly(bool ReadOnly) const
{
    // The model fields are left out, as Make() has already made them read-only.
    for (TNumPanel* field : Actual)
        field->SetReadOnly(ReadOnly);
}
