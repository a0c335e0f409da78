/*
 * Runs the modal settings dialog, copying current values into its controls and writing them back
 * only after OK. Execute calls FillControls, shows the dialog and, once accept has let it close,
 * calls StoreSettings. Most values live in RuveloPersist, while the beef equation and the pasture
 * control limits are read and set through program-wide state. The minimum cover box takes part in
 * neither copy: its value passes only through HideMinCover and SetHideMinCover. Closing with
 * Cancel stores nothing.
 */
#include "shell/dialogs/Settings.h"

#include "controls/fields/FieldKind.h"
#include "controls/fields/NumPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/farm/FarmData.h"
#include "livestock/period/BeefMobPeriod.h"
#include "pasture/model/PastureToggle.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QCheckBox* AddCheckBox(QWidget* Panel, const char* Name, const QString& Caption, int X, int Y)
{
    auto* box = new QCheckBox(Caption, Panel);
    box->setObjectName(QLatin1String(Name));
    box->move(X, Y);
    // No layout manages the panel's controls, so the box has to be sized to its caption here.
    box->adjustSize();
    return box;
}

TNumPanel* AddNumber(QWidget* Panel, const char* Name, const QString& Caption, TQuantityKind Kind,
                     const QString& Suffix, int X, int Y, int Width)
{
    auto* field = new TNumPanel(Panel);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetSuffix(Suffix);
    field->SetDecimals(0);
    // Fields with a suffix such as "pts" or "rows" get 20 pixels more than those without.
    field->SetFieldWidth(Suffix.isEmpty() ? 60 : 80);
    field->setGeometry(X, Y, Width, 21);
    return field;
}

QLineEdit* AddFolder(QWidget* Panel, const char* Name, const QString& Caption, int Y)
{
    // The caption ends just before its box, however wide the font makes it.
    auto* label = new QLabel(Caption, Panel);
    // The width read on the next line is right only after this. A caption 100 pixels wide then
    // starts at 39 and ends at 139, 4 pixels short of the box at 143; one wider than 139 would
    // start outside the panel.
    label->adjustSize();
    label->move(139 - label->width(), Y + 3);
    auto* edit = new QLineEdit(Panel);
    edit->setObjectName(QLatin1String(Name));
    SetTextField(*edit);
    edit->setGeometry(143, Y, 350, 21);
    label->setBuddy(edit);
    return edit;
}

QPushButton* AddButton(QWidget* Panel, const char* Name, const QString& Caption, int X, int Y)
{
    auto* button = new QPushButton(Caption, Panel);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(X, Y, 75, 25);
    return button;
}

} // namespace

TfrmSettings::TfrmSettings(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Ruvelo Pro Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Everything on the panel is placed by coordinates, so the window cannot be resized. A control
    // added below the buttons has little room: they end at 463 + 25 = 488 of 507.
    setFixedSize(521, 507);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(panel);

    FedtHideMinCover =
        AddCheckBox(panel, "edtHideMinCover", QStringLiteral("Hide Minimum Cover in Vantoro"), 20, 10);
    FlblHideMinCover = new QLabel(QStringLiteral("(this setting is stored in the Farm file)"), panel);
    FlblHideMinCover->setObjectName(QStringLiteral("lblHideMinCover"));
    FlblHideMinCover->move(54, 30);
    FlblHideMinCover->adjustSize();

    const QString points = QStringLiteral("pts");
    FedtScreenText = AddNumber(panel, "edtScreenText", QStringLiteral("Screen Text Size"), qkDisplaySize,
                               points, 16, 54, 200);
    FedtScreenRowHeight = AddNumber(panel, "edtScreenRowHeight", QStringLiteral("Screen Row Height"),
                                    qkDisplaySize, points, 238, 53, 200);
    FedtPrintText = AddNumber(panel, "edtPrintText", QStringLiteral("Print Text Size"), qkDisplaySize, points,
                              16, 87, 200);
    FedtPrintRowHeight = AddNumber(panel, "edtPrintRowHeight", QStringLiteral("Print Row Height"),
                                   qkDisplaySize, points, 238, 91, 200);
    FedtGraphRows = AddNumber(panel, "edtGraphRows", QStringLiteral("Print Graph Height"), qkDisplaySize,
                              QStringLiteral("rows"), 238, 121, 200);
    // These are starting limits, and the statements after the loop replace some of them, so the
    // loop has to come first. Print text keeps 1 to 100, screen text gets its own two limits, and
    // both row heights keep the 1 but get a new maximum.
    for (TNumPanel* field : {FedtScreenText, FedtScreenRowHeight, FedtPrintText, FedtPrintRowHeight}) {
        field->SetRangeMin(1);
        field->SetRangeMax(100);
    }
    // The window's controls are laid out for the sizes the larger and
    // smaller text buttons step through; a larger one leaves it unusable.
    FedtScreenText->SetRangeMin(SmallestScreenText);
    FedtScreenText->SetRangeMax(LargestScreenText);
    // A text size's row height is put into its field: the largest size's
    // must fit it.
    for (TNumPanel* field : {FedtScreenRowHeight, FedtPrintRowHeight})
        field->SetRangeMax(static_cast<float>(TRuveloPersist::RowHeightOf(100)));
    // This field counts rows rather than points, so it stays out of the loop above and has its own
    // range.
    FedtGraphRows->SetRangeMin(1);
    FedtGraphRows->SetRangeMax(1000);
    // Validating a text size overwrites the row height beside it. A height typed before the size
    // is lost, while one typed after it stays.
    FedtScreenText->SetOnValidate(
        [this](QObject*) { RunGuarded([this] { TextSizeValidate(FedtScreenText, FedtScreenRowHeight); }); });
    FedtPrintText->SetOnValidate(
        [this](QObject*) { RunGuarded([this] { TextSizeValidate(FedtPrintText, FedtPrintRowHeight); }); });

    FedtAutoCalc =
        AddCheckBox(panel, "edtAutoCalc", QStringLiteral("Automatically recalculate model"), 16, 137);
    FedtAutoBackup = AddCheckBox(panel, "edtAutoBackup",
                                 QStringLiteral("Automatically backup for crash recovery"), 16, 160);
    FedtUseOldBeef = AddCheckBox(
        panel, "edtUseOldBeef",
        QStringLiteral("Use old (wrong) beef equation (this setting is not saved between sessions)"), 16,
        184);

    auto* label3 = new QLabel(
        QStringLiteral("Pasture goes out of control when spring cover reaches these levels:"), panel);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    label3->setGeometry(57, 226, 220, 40);
    // Nothing here ties the two fields together; PastureControlRefusal compares them when OK is
    // pressed.
    FedtPToggleMin =
        AddNumber(panel, "edtPToggleMin", QStringLiteral("Minimum"), qkCover, QString(), 292, 222, 160);
    FedtPToggleMax =
        AddNumber(panel, "edtPToggleMax", QStringLiteral("Maximum"), qkCover, QString(), 292, 255, 160);

    FedtHelpDir = AddFolder(panel, "edtHelpDir", QStringLiteral("Help File Directory"), 319);
    FedtDefaultDir = AddFolder(panel, "edtDefaultDir", QStringLiteral("Default File Location"), 353);
    FedtMatingModes = AddCheckBox(panel, "edtMatingModes", QStringLiteral("Show Mating Modes"), 20, 407);

    FButton1 = AddButton(panel, "Button1", QStringLiteral("OK"), 315, 463);
    FButton2 = AddButton(panel, "Button2", QStringLiteral("Cancel"), 414, 463);
    FButton1->setDefault(true);
    // accept is virtual, so although the base class is named here, OK runs the override below with
    // its check.
    connect(FButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(FButton2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSettings::~TfrmSettings() = default;

bool TfrmSettings::HideMinCover() const
{
    return FedtHideMinCover->isChecked();
}

// The check box is the only place this value is kept. FillControls does not set it, so a caller
// has to do so before Execute and read it back after Execute answers true.
void TfrmSettings::SetHideMinCover(bool Value)
{
    FedtHideMinCover->setChecked(Value);
}

bool TfrmSettings::Execute()
{
    // Filling on every run discards edits left in the controls by an earlier run that was
    // cancelled.
    FillControls();
    if (exec() != QDialog::Accepted)
        return false;
    // The dialog is already closed here, but its controls still hold what the user entered.
    StoreSettings();
    return true;
}

void TfrmSettings::FillControls()
{
    const TRuveloPersist& persist = RuveloPersist();
    FedtHelpDir->setText(persist.AsString(QStringLiteral("HelpDir")));
    FedtDefaultDir->setText(persist.AsString(QStringLiteral("FileDir")));
    FedtScreenText->SetAsInteger(persist.ScreenText());
    FedtPrintText->SetAsInteger(persist.PrintText());
    // The heights are set after the text sizes, so the fields end up showing the heights persist
    // answers, even if setting a size should fill in a computed one.
    FedtScreenRowHeight->SetAsInteger(persist.ScreenRowHeight());
    FedtPrintRowHeight->SetAsInteger(persist.PrintRowHeight());
    FedtGraphRows->SetAsInteger(persist.PrintGraphRows());
    FedtAutoCalc->setChecked(persist.AsBool(QStringLiteral("AutoCalc")));
    FedtAutoBackup->setChecked(persist.AsBool(QStringLiteral("AutoBackup")));
    FedtMatingModes->setVisible(true);
    FedtMatingModes->setChecked(persist.AsBool(QStringLiteral("ShowMatingModes")));
    // Taken from the program-wide flag and not from persist, because this choice lasts only for
    // the session.
    FedtUseOldBeef->setChecked(UseOldBeef);
    FedtPToggleMin->SetValue(PToggleMin());
    FedtPToggleMax->SetValue(PToggleMax());
}

void TfrmSettings::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    RunGuarded([this] { FormShow(); });
}

void TfrmSettings::FormShow()
{
    // Checked on each showing, as a farm may have been opened or closed since the last one.
    // Without a current farm there is no file to hold the setting, so the box and its note are
    // greyed.
    const bool farm = FarmData().Current() != nullptr;
    FedtHideMinCover->setEnabled(farm);
    FlblHideMinCover->setEnabled(farm);
}

void TfrmSettings::TextSizeValidate(TNumPanel* Size, TNumPanel* RowHeight)
{
    RowHeight->SetAsInteger(TRuveloPersist::RowHeightOf(Size->AsInteger()));
}

// Answers the message to show, or an empty string when the pair is acceptable. Equal limits pass:
// 2500 and 2500 are accepted, while a Maximum of 2400 with a Minimum of 2500 is refused.
QString TfrmSettings::PastureControlRefusal()
{
    // A number still being typed counts as typed.
    for (TNumPanel* field : {FedtPToggleMin, FedtPToggleMax})
        field->ValidateIfChanged();
    // Compared as whole numbers, the form in which StoreSettings passes them on, so the pair
    // checked is the pair stored.
    const int toggleMin = FedtPToggleMin->AsInteger();
    const int toggleMax = FedtPToggleMax->AsInteger();
    if (toggleMax >= toggleMin)
        return {};
    return QStringLiteral("The pasture control Maximum, %1, is below its Minimum, %2: the cover at which "
                          "pasture is wholly out of control is at least the one at which it starts to go.")
        .arg(toggleMax)
        .arg(toggleMin);
}

void TfrmSettings::accept()
{
    // Starts as refused, so that only a check that runs to its end can close the dialog. If the
    // guarded code is cut short by an exception, the flag stays true and the dialog stays open.
    bool refused = true;
    RunGuarded([this, &refused] {
        const QString refusal = PastureControlRefusal();
        if (!refusal.isEmpty()) {
            UserInterface().ShowMessage(refusal);
            FedtPToggleMax->SetFocus();
            return;
        }
        refused = false;
    });
    // The base class has to be named in the call below, since a plain accept() would call this
    // method again without end.
    if (!refused)
        QDialog::accept();
}

void TfrmSettings::StoreSettings()
{
    // A number still being typed counts as typed.
    for (TNumPanel* field : {FedtScreenText, FedtPrintText, FedtScreenRowHeight, FedtPrintRowHeight,
                             FedtGraphRows, FedtPToggleMin, FedtPToggleMax})
        field->ValidateIfChanged();
    // Read before anything is stored: a number no field keeps stores nothing.
    const int toggleMin = FedtPToggleMin->AsInteger();
    const int toggleMax = FedtPToggleMax->AsInteger();
    // From here on values are written one by one, with no way back, so whatever may refuse a
    // number belongs above this line.
    TRuveloPersist& persist = RuveloPersist();
    persist.SetAsString(QStringLiteral("HelpDir"), FedtHelpDir->text());
    persist.SetAsString(QStringLiteral("FileDir"), FedtDefaultDir->text());
    persist.SetScreenText(FedtScreenText->AsInteger());
    persist.SetPrintText(FedtPrintText->AsInteger());
    // A row height typed after its text size overrides the one computed.
    persist.SetAsInt(QStringLiteral("ScreenRowHeight"), FedtScreenRowHeight->AsInteger());
    persist.SetAsInt(QStringLiteral("PrintRowHeight"), FedtPrintRowHeight->AsInteger());
    persist.SetAsInt(QStringLiteral("PrintGraphRows"), FedtGraphRows->AsInteger());
    persist.SetAsBool(QStringLiteral("AutoCalc"), FedtAutoCalc->isChecked());
    persist.SetAsBool(QStringLiteral("AutoBackup"), FedtAutoBackup->isChecked());
    persist.SetAsBool(QStringLiteral("ShowMatingModes"), FedtMatingModes->isChecked());
    // Takes effect for the whole program at once and is not written to persist.
    UseOldBeef = FedtUseOldBeef->isChecked();
    SetPToggleMin(static_cast<float>(toggleMin));
    SetPToggleMax(static_cast<float>(toggleMax));
    // Comes last, when the beef flag and the pasture limits already hold their new values, so that
    // whatever it sets off works with them. It runs after every OK, even when no setting was
    // changed.
    FarmData().TouchAll();
}
