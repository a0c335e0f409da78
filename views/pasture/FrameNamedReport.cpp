/*
 * Puts a name field and an in-use mark above a report grid and keeps both in step with the
 * selected store object. Refresh copies the item into the controls; the field's validation, run by
 * the field itself or from TidyUp, carries typed text back through SetName. Derived views supply
 * the grid's contents, starting from the single unpaged group set up here.
 */
#include "views/pasture/FrameNamedReport.h"

#include "controls/FairReport.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/StringPanel.h"
#include "core/app/TextRoutines.h"
#include "core/undo/StoreObject.h"
#include "shell/main/Guard.h"
#include "views/pasture/ViewTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

TFrameNamedReport::TFrameNamedReport(QWidget* Parent)
    : TFrameReport(Parent), FpnlName(new QWidget(this)), FedtName(new TStringPanel(FpnlName)),
      FlblInUse(new QLabel(QStringLiteral("(in use)"), FpnlName))
{
    FpnlName->setObjectName(QStringLiteral("pnlName"));
    // "(in use)" reads in the size of the name's caption beside it.
    FpnlName->setFont(FieldCaptionFont());
    auto* layout = new QHBoxLayout(FpnlName);
    layout->setContentsMargins(8, 4, 8, 4);
    FedtName->setObjectName(QStringLiteral("edtName"));
    FedtName->SetCaption(QStringLiteral("Name"));
    FedtName->setFixedSize(250, 21);
    FedtName->SetFieldWidth(200);
    FedtName->SetOnValidate([this](QObject*) { RunGuarded([this] { edtNameValidate(); }); });
    FlblInUse->setObjectName(QStringLiteral("lblInUse"));
    layout->addWidget(FedtName);
    layout->addWidget(FlblInUse);
    layout->addStretch(1);
    // Taking the panel frame's own index puts the name row directly before it in the layout.
    FrameLayout()->insertWidget(FrameLayout()->indexOf(PanelFrame()), FpnlName);
    SetEditable(true);

    TFairReport* report = FairReport();
    report->SetGroupCount(1);
    report->SetPaging(rpNone);
}

TFrameNamedReport::~TFrameNamedReport()
{
    DetachControls(*this);
}

TStoreObject* TFrameNamedReport::Item() const
{
    return StoreObject();
}

void TFrameNamedReport::Refresh()
{
    TFrameReport::Refresh();
    EnablePrintExport(true, true);
    TStoreObject* item = Item();
    if (item)
        SetCaption(QStringLiteral("Properties for ") + item->Name());
    FlblInUse->setVisible(item && item->IsInUse());
    FedtName->SetText(item ? item->Name() : QString());
    // Text set by the program is no edit: with the flag left on, the next TidyUp would validate it
    // as if typed.
    FedtName->SetChanged(false);
    FedtName->SetReadOnly(Locked());
    FairReport()->Invalidate();
}

void TFrameNamedReport::TidyUp()
{
    TFrameReport::TidyUp();
    FairReport()->FinishEditing();
    FedtName->ValidateIfChanged();
}

void TFrameNamedReport::edtNameValidate()
{
    TStoreObject* item = Item();
    const QString name = TypedName(FedtName->Text());
    // A name equal to the stored one stops here, so SetName runs only for a real change.
    if (!item || name.isEmpty() || name == item->Name())
        return;
    // On refusal the stored name goes back into the field, so the view doesn't show a name the
    // item lacks.
    if (FarmChangeRefused()) {
        FedtName->SetText(item->Name());
        FedtName->SetChanged(false);
        return;
    }
    item->SetName(name);
}

void TFrameNamedReport::RefocusGrid()
{
    FairReport()->SetFocus();
}

QString ShortMonthName(int Month)
{
    return QLocale().monthName(Month, QLocale::ShortFormat);
}
