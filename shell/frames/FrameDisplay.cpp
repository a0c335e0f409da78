#include "shell/frames/FrameDisplay.h"

#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/plot/HistPlot.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/Faces.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/stream/FileWrite.h"
#include "core/undo/FarmObject.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/main/Guard.h"
#include "shell/main/MainModes.h"
#include "shell/main/Pictures.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <array>
#include <stdexcept>

namespace {

constexpr int DockHeight = 26;

[[noreturn]] void AbstractError()
{
    throw std::logic_error("Abstract Error");
}

QFont ToolbarLabelFont(int PointSize, bool Bold, bool Underline)
{
    QFont font = ArialFont(PointSize, Bold);
    font.setUnderline(Underline);
    return font;
}

void SetTextColor(QWidget* Widget, const QColor& Color)
{
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::WindowText, Color);
    Widget->setPalette(palette);
}

// The layout that places Widget, searched through nested layouts.
bool LayoutHolds(const QLayout* Layout, const QWidget* Widget)
{
    for (int i = 0; i < Layout->count(); ++i) {
        QLayoutItem* item = Layout->itemAt(i);
        if (item->widget() == Widget)
            return true;
        if (item->layout() && LayoutHolds(item->layout(), Widget))
            return true;
    }
    return false;
}

bool PlacedByLayout(const QWidget* Widget)
{
    const QWidget* parent = Widget->parentWidget();
    return parent && parent->layout() && LayoutHolds(parent->layout(), Widget);
}

// A combo box keeps the least size it measured in an earlier font through a
// change of font (a change of style alone clears it): a layout squeezed
// below what its fields ask would give it the room of the text size before.
void ForgetComboMeasures(const QWidget& Root)
{
    for (QComboBox* combo : Root.findChildren<QComboBox*>()) {
        QEvent restyled(QEvent::StyleChange);
        QCoreApplication::sendEvent(combo, &restyled);
    }
}

QFont Grown(QFont Font, int Delta)
{
    if (Font.pointSize() > 0)
        Font.setPointSize(std::max(1, Font.pointSize() + Delta));
    return Font;
}

// A field's font that does not name its size is drawn at the size of the
// font it is drawn on, which grows by itself: given a size of its own here,
// it would keep it on the way back and draw larger than a field opened at
// that text size.
TControlFont Grown(TControlFont Font, int Delta)
{
    if (Font.Font.resolveMask() & QFont::SizeResolved)
        Font.Font = Grown(Font.Font, Delta);
    return Font;
}

// The measures of a control that a change of text size scales.
enum TScaledMeasure
{
    smLeft,
    smTop,
    smWidth,
    smHeight,
    smFixedWidth,
    smFixedHeight,
    smFieldWidth,
    smMeasures
};

// A control's measures as they are at the starting text size, and what the
// last change of text size set them to, kept on the control.
struct TScaleMemory
{
    std::array<float, smMeasures> Base{};
    std::array<int, smMeasures> Set{};
    std::array<bool, smMeasures> Known{};
};

constexpr const char* ScaleMemoryName = "ruveloScaleMemory";

// One control's rescaling from text size A to B. Each measure is scaled
// from what it is at the starting size, not from what the last change made
// of it: a measure rounded at every step would end, after a run of A+ and
// A-, a pixel or two away from where a view opened at that size puts it. A
// measure something else has set since (the view placing it, a layout, the
// control itself) is taken as it is now.
class TControlScaling
{
public:
    TControlScaling(QWidget& Control, int A, int B)
        : FControl(Control), FA(static_cast<float>(A) / 8.0f), FB(static_cast<float>(B) / 8.0f),
          FMemory(Control.property(ScaleMemoryName).value<TScaleMemory>())
    {}
    ~TControlScaling() { FControl.setProperty(ScaleMemoryName, QVariant::fromValue(FMemory)); }
    TControlScaling(const TControlScaling&) = delete;
    TControlScaling& operator=(const TControlScaling&) = delete;

    // The measure at size B, the control's measure being Current at size A.
    int Scaled(TScaledMeasure Measure, int Current)
    {
        const auto m = static_cast<std::size_t>(Measure);
        if (!FMemory.Known[m] || FMemory.Set[m] != Current) {
            FMemory.Base[m] = static_cast<float>(Current) / FA;
            FMemory.Known[m] = true;
        }
        return Nearest(static_cast<double>(FMemory.Base[m] * FB));
    }
    // What the control measures once it is set, as the next change finds it.
    void Keep(TScaledMeasure Measure, int Value) { FMemory.Set[static_cast<std::size_t>(Measure)] = Value; }

private:
    QWidget& FControl;
    const float FA;
    const float FB;
    TScaleMemory FMemory;
};

} // namespace

TFrameDisplay::TFrameDisplay(QWidget* Parent)
    : TViewFrame(Parent), FbtnExpand(new QToolButton(Header())), FDock(new QWidget(this)),
      FToolbar(new QToolBar(QStringLiteral("Display Tools"), FDock)), FlblAusModel(new QLabel(FToolbar)),
      FbtnPrint(nullptr), FbtnExport(nullptr), FbtnHelp(nullptr), FlblLearnMore(new QLabel(FToolbar)),
      FlblWarningX(new QLabel(FToolbar)), FmnuExport(new QMenu(this))
{
    setFont(ViewFont());

    FbtnExpand->setObjectName(QStringLiteral("btnExpand"));
    FbtnExpand->setToolTip(QStringLiteral("Expand to Fit"));
    FbtnExpand->setIcon(QIcon(ExpandPicture(false)));
    FbtnExpand->setFixedSize(18, 18);
    FbtnExpand->setAutoRaise(true);
    FbtnExpand->hide();
    connect(FbtnExpand, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnExpandClick(); }); });

    FDock->setObjectName(QStringLiteral("DockDisplayFrame"));
    FDock->setFixedHeight(DockHeight);
    auto* dockLayout = new QHBoxLayout(FDock);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    dockLayout->addWidget(FToolbar);
    FToolbar->setObjectName(QStringLiteral("ToolbarDisplayFrame"));
    FToolbar->setMovable(false);
    FToolbar->setFloatable(false);
    FToolbar->setIconSize(QSize(16, 16));
    FToolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    FrameLayout()->addWidget(FDock);

    FlblAusModel->setObjectName(QStringLiteral("lblAusModel"));
    FlblAusModel->setText(QStringLiteral("AusModel "));
    FlblAusModel->setFont(ToolbarLabelFont(7, true, false));
    SetTextColor(FlblAusModel, Qt::red);
    FToolbar->addWidget(FlblAusModel)->setObjectName(QStringLiteral("lblAusModel"));
    FToolbar->findChild<QAction*>(QStringLiteral("lblAusModel"))->setVisible(false);

    FbtnPrint = AddToolButton("btnPrint", QStringLiteral("Print..."), PrintGlyph());
    FbtnPrint->setFixedSize(23, 22);
    connect(FbtnPrint, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnPrintClick(); }); });

    FToolbar->addSeparator()->setObjectName(QStringLiteral("sepExport"));
    FbtnExport = AddToolButton("btnExport", QStringLiteral("Export..."), ExportGlyph());
    FbtnExport->setFixedSize(23, 22);
    QAction* exportToCSV = FmnuExport->addAction(QStringLiteral("Export to CSV..."));
    exportToCSV->setObjectName(QStringLiteral("itmExportToCSV"));
    connect(exportToCSV, &QAction::triggered, this, [this] { RunGuarded([this] { btnExportClick(); }); });
    QAction* copyText = FmnuExport->addAction(QStringLiteral("Copy Text to Clipboard"));
    copyText->setObjectName(QStringLiteral("itmCopyToClipboard"));
    connect(copyText, &QAction::triggered, this, [this] { RunGuarded([this] { btnCopyClick(); }); });
    if (DiagnosticsMode) {
        FbtnExport->setMenu(FmnuExport);
        FbtnExport->setPopupMode(QToolButton::InstantPopup);
        FbtnExport->setFixedWidth(32);
    } else {
        connect(FbtnExport, &QToolButton::clicked, this,
                [this] { RunGuarded([this] { btnExportClick(); }); });
    }

    FToolbar->addSeparator()->setObjectName(QStringLiteral("sepHelp"));
    FbtnHelp = AddToolButton("btnHelp", QStringLiteral("Help"), HelpGlyph());
    FbtnHelp->setFixedSize(23, 20);
    FbtnHelp->setCheckable(true);
    connect(FbtnHelp, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnHelpClick(); }); });

    FToolbar->addSeparator()->setObjectName(QStringLiteral("sepLearnMore"));
    FlblLearnMore->setObjectName(QStringLiteral("lblLearnMore"));
    FlblLearnMore->setText(QStringLiteral("Learn more..."));
    FlblLearnMore->setToolTip(QStringLiteral("Help"));
    FlblLearnMore->setFont(ToolbarLabelFont(8, false, true));
    FlblLearnMore->setCursor(Qt::PointingHandCursor);
    SetTextColor(FlblLearnMore, Qt::blue);
    FlblLearnMore->installEventFilter(this);
    FToolbar->addWidget(FlblLearnMore)->setObjectName(QStringLiteral("lblLearnMore"));

    FToolbar->addSeparator()->setObjectName(QStringLiteral("sepWarningX"));
    FlblWarningX->setObjectName(QStringLiteral("lblWarningX"));
    FlblWarningX->setFont(ToolbarLabelFont(8, false, false));
    SetTextColor(FlblWarningX, Qt::blue);
    FToolbar->addWidget(FlblWarningX)->setObjectName(QStringLiteral("lblWarningX"));

    for (const char* hidden :
         {"sepHelp", "btnHelp", "sepLearnMore", "lblLearnMore", "sepWarningX", "lblWarningX"})
        ToolbarAction(hidden)->setVisible(false);
    UpdatePrintEnabled();
    PlaceHeaderControls();
}

TFrameDisplay::~TFrameDisplay()
{
    if (TPrintQueue* queue = FindPrintInfo())
        queue->SetReady(true);
}

QToolButton* TFrameDisplay::AddToolButton(const char* Name, const QString& Hint, const QIcon& Icon)
{
    auto* button = new QToolButton(FToolbar);
    button->setObjectName(QLatin1String(Name));
    button->setToolTip(Hint);
    button->setIcon(Icon);
    button->setAutoRaise(true);
    FToolbar->addWidget(button)->setObjectName(QLatin1String(Name));
    return button;
}

QAction* TFrameDisplay::ToolbarAction(const char* Name) const
{
    for (QAction* action : FToolbar->actions())
        if (action->objectName() == QLatin1String(Name))
            return action;
    return nullptr;
}

bool TFrameDisplay::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FlblLearnMore && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        RunGuarded([this] { btnHelpClick(); });
        return true;
    }
    return TViewFrame::eventFilter(Watched, Event);
}

void TFrameDisplay::PlaceHeaderControls()
{
    TViewFrame::PlaceHeaderControls();
    if (FbtnExpand)
        FbtnExpand->move(Header()->width() - FbtnExpand->width(), Miniature() ? -1 : 2);
}

int TFrameDisplay::HeaderEndRoom() const
{
    // The caption keeps clear of the button as of the pictures.
    const int room = TViewFrame::HeaderEndRoom();
    return FbtnExpand && !FbtnExpand->isHidden() ? std::max(room, FbtnExpand->width() + 2) : room;
}

void TFrameDisplay::SetMiniature(bool Value)
{
    if (Value == Miniature())
        return;
    ApplyMiniature(Value);
}

void TFrameDisplay::ApplyMiniature(bool Value)
{
    TViewFrame::SetMiniature(Value);
    const int height = Value ? 16 : 22;
    FbtnPrint->setFixedHeight(height);
    FbtnExport->setFixedHeight(height);
    FbtnHelp->setFixedHeight(height);
    PlaceHeaderControls();
}

void TFrameDisplay::Refresh()
{
    TViewFrame::Refresh();
    RefreshScale();

    SetFace(*this, ColorToQColor(clBtnFace));
    FDock->setVisible(FShowDock && !IsShelved());

    SetCaption(PageTitle());
    FHelpHeader = PageTitle();

    ToolbarAction("sepHelp")->setVisible(FShowHelpButton);
    ToolbarAction("btnHelp")->setVisible(FShowHelpButton);
    ToolbarAction("sepLearnMore")->setVisible(FShowHelpLabel);
    ToolbarAction("lblLearnMore")->setVisible(FShowHelpLabel);
    FbtnExpand->setVisible(FShowExpand);
    PlaceHeaderControls();
    ToolbarAction("btnExport")->setVisible(FShowExport);
    ToolbarAction("sepExport")->setVisible(FShowExport);
    FbtnExpand->setIcon(QIcon(ExpandPicture(FExpanded)));

    if (!Caption().isEmpty()) {
        if (TStoreObject* object = StoreObject()) {
            const QString objectCaption = object->Caption().trimmed();
            if (!objectCaption.isEmpty())
                SetCaption(PageTitle() + QStringLiteral(" for ") + objectCaption);
        }
    }

    if (TPrintQueue* queue = FindPrintInfo())
        queue->SetReady(true);
    UpdatePrintEnabled();

    TFarm* farm = Farm();
    ToolbarAction("lblAusModel")->setVisible(farm && farm->UseAusModel());
}

void TFrameDisplay::SetShowDock(bool Value)
{
    FShowDock = Value;
    FDock->setVisible(FShowDock && !IsShelved());
}

void TFrameDisplay::UpdatePrintEnabled()
{
    const TPrintQueue* queue = FindPrintInfo();
    // The toolbar gives a button its action's state whenever the action
    // changes (a view shows or hides it), so the state is the action's.
    ToolbarAction("btnPrint")->setEnabled(FPrintEnabled && queue && queue->CanPreview());
}

TCalendar* TFrameDisplay::Cal() const
{
    if (auto* object = dynamic_cast<TFarmObject*>(SelObject()))
        return object->Cal();
    if (auto* root = dynamic_cast<TFarmData*>(SelObject()))
        return &root->Cal();
    return nullptr;
}

QString TFrameDisplay::GroupCaption(int)
{
    return QStringLiteral("Default");
}

int TFrameDisplay::GroupCount()
{
    return 1;
}

QString TFrameDisplay::SubCaption() const
{
    const TCalendar* calendar = Cal();
    return calendar ? calendar->Display().Caption() : QString();
}

QString TFrameDisplay::CSV()
{
    AbstractError();
}

void TFrameDisplay::GetCSV1(QStringList&)
{
    AbstractError();
}

void TFrameDisplay::CopyToClipboard()
{
    AbstractError();
}

void TFrameDisplay::ExportToFile(QTextStream&)
{
    AbstractError();
}

void TFrameDisplay::AddToPrintQueue(bool) {}

void TFrameDisplay::Print()
{
    FPrintDate = QDateTime::currentDateTime();
}

QString TFrameDisplay::Caption() const
{
    if (IsFloating() && window() != this)
        return window()->windowTitle();
    return Header()->text();
}

void TFrameDisplay::SetCaption(const QString& Value)
{
    if (IsFloating() && window() != this)
        window()->setWindowTitle(Value);
    else
        Header()->setText(Value);
}

TFarm* TFrameDisplay::Farm() const
{
    auto* object = dynamic_cast<TFarmObject*>(SelObject());
    return object ? object->Farm() : nullptr;
}

bool TFrameDisplay::LongTerm() const
{
    const TFarm* farm = Farm();
    return farm && farm->LongTerm();
}

TStoreObject* TFrameDisplay::StoreObject() const
{
    return dynamic_cast<TStoreObject*>(SelObject());
}

void TFrameDisplay::SetMonthCode(int Value)
{
    if (Value == FMonthCode)
        return;
    TidyUp();
    FMonthCode = Value;
    Refresh();
}

QString TFrameDisplay::MonthAsString() const
{
    return FMonthCode == 0 ? QString() : QLatin1Char(' ') + MonthCodeToStr(FMonthCode);
}

void TFrameDisplay::keyPressEvent(QKeyEvent* Event)
{
    const QString text = Event->text();
    const bool command = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool typed = !command && !text.isEmpty() && text.at(0).isPrint();
    const bool erased = !command && (Event->key() == Qt::Key_Delete || Event->key() == Qt::Key_Backspace);
    const bool pasted = Event->matches(QKeySequence::Paste) || Event->matches(QKeySequence::Cut);
    if (Locked() && (typed || erased || pasted)) {
        Event->accept();
        SayScenarioLocked();
        return;
    }
    TViewFrame::keyPressEvent(Event);
}

bool TFrameDisplay::Locked() const
{
    return FLocked || LockedScenarioOf(SelObject());
}

bool TFrameDisplay::RefusedAsLocked() const
{
    return RefusedWhen(Locked());
}

bool TFrameDisplay::FarmChangeRefused()
{
    TFrameDisplay* view = this;
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* around = dynamic_cast<TFrameDisplay*>(widget))
            view = around;
    const TFarm* farm = Farm();
    if (view->FFarmChangeAgreed || !farm)
        return false;
    if (LockedScenarioNames(*farm).isEmpty())
        return false;
    if (!LockedScenariosMayChange(*farm, QStringLiteral("Editing ") + view->PageName()))
        return true;
    view->FFarmChangeAgreed = true;
    return false;
}

void TFrameDisplay::SetSelObject(TUndoObject* Value)
{
    if (Value == SelObject())
        return;
    TViewFrame::SetSelObject(Value);
    FFarmChangeAgreed = false;
}

void TFrameDisplay::SetLocked(bool Value)
{
    if (Value == FLocked)
        return;
    FLocked = Value;
    if (SelObject())
        Refresh();
}

void TFrameDisplay::DoPopOut()
{
    if (!ShowPopout())
        return;
    TidyUp();
    TViewForm* form = FormRegistry().AddForm(FrameClass());
    form->Frame()->SetIsFloating(true);
    form->Frame()->SetSelObject(SelObject());
    form->show();
}

void TFrameDisplay::DoCtrlPopOut()
{
    if (!ShowPopout())
        return;
    TidyUp();
    if (TViewPanel* panel = PanelRegistry().AddPanel(FrameClass())) {
        panel->Frame()->SetSelObject(SelObject());
        panel->show();
    }
}

void TFrameDisplay::btnPrintClick()
{
    TPrintQueue& queue = PrintInfo();
    if (queue.Ready()) {
        // A view with several groups may ask which to print; cancelling
        // leaves the queue as it was.
        if (!ChooseGroupsToPrint())
            return;
        // A print that fails says why and leaves the queue as it was, with
        // nothing of the view in it.
        const TPrintQueueMark before = queue.Mark();
        try {
            AddToPrintQueue(true);
        } catch (...) {
            queue.TakeBackTo(before);
            throw;
        }
        if (FSuppressDblPrinting)
            queue.SetReady(false);
    }
    queue.ShowPreview();
}

QString TFrameDisplay::ExportFileName(const QString& ACaption)
{
    QString name = ACaption;
    for (const QChar c : {QLatin1Char(':'), QLatin1Char('/'), QLatin1Char('>')})
        name.replace(c, QLatin1Char(' '));
    name.remove(QLatin1Char(' '));
    return name + QStringLiteral(".csv");
}

void TFrameDisplay::btnExportClick()
{
    const QString suggested = ExportFileName(Caption());
    QString chosen;
    if (FSaveDialog) {
        chosen = FSaveDialog(this, suggested);
    } else {
        QFileDialog dialog(this, QStringLiteral("Export As..."));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Comma-delimited Text (*.csv)"));
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.selectFile(suggested);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    const QString csv = info.suffix().isEmpty()
                            ? chosen + QStringLiteral(".csv")
                            : chosen.left(chosen.size() - info.suffix().size()) + QStringLiteral("csv");
    ExportTo(csv);
}

void TFrameDisplay::ExportTo(const QString& FileName)
{
    // The view is read whole before the file is begun: a view that fails
    // half way writes nothing.
    QByteArray text;
    {
        QTextStream stream(&text, QIODevice::WriteOnly);
        ExportToFile(stream);
    }
    SaveWholeFile(FileName, text);
}

void TFrameDisplay::btnHelpClick()
{
    if (FOnHelp)
        FOnHelp(this, HelpPage());
}

void TFrameDisplay::btnExpandClick()
{
    if (FOnExpand)
        FOnExpand(this);
}

void TFrameDisplay::EnablePrintExport(bool Print, bool Export)
{
    FPrintEnabled = Print;
    UpdatePrintEnabled();
    ToolbarAction("btnExport")->setEnabled(Export);
}

void TFrameDisplay::ShowWarning(const QString& Text)
{
    ToolbarAction("sepWarningX")->setVisible(!Text.isEmpty());
    ToolbarAction("lblWarningX")->setVisible(!Text.isEmpty());
    FlblWarningX->setText(QStringLiteral("\u2022 ") + Text);
}

void TFrameDisplay::InitCellDefaults(TReportCell& ACell) const
{
    InitBasicCellStyle(ACell);
}

void InitBasicCellStyle(TReportCell& ACell)
{
    ACell.SetGradientFill(false);
    ACell.SetFrameVisible(true);
    ACell.SetFrameColor(clBlack);
    ACell.SetSize(ACell.Preview() ? RuveloPersist().ScreenText() : RuveloPersist().PrintText());
}

void TFrameDisplay::CalcPrintRects(int W, int Hc, TPrintRects& Rects, bool WithHeader, bool WithTopMargin,
                                   bool WithBottomMargin, int Dpi)
{
    int h = Nearest(Dpi * 5.0 / 18.0);
    const int m = Nearest(Dpi / 9.0);
    const int inset = h / 4;
    const int logoHeight = h - 2 * inset;
    const int logoWidth = 5 * logoHeight;
    const int top = WithTopMargin ? m : 0;
    const int bottom = WithBottomMargin ? m : 0;
    if (!WithHeader)
        h = 0;
    const int y1 = top + h;
    const int y2 = y1 + Hc;
    Rects.Bound = {0, 0, W + 2 * m, y2 + bottom};
    Rects.Frame = {m, top, m + W, y2};
    Rects.Header = {m, top, m + W, y1};
    Rects.Logo = {m + inset, top + inset, m + inset + logoWidth, y1 - inset};
    Rects.Caption = {m + inset + logoWidth, top, m + W, y1};
    Rects.Client = {m, y1, m + W, y2};
}

namespace {

// A one-unit outline inside the rectangle, as the print pictures frame.
void FrameRect(QPainter& Canvas, const TPrintRect& R)
{
    if (R.Width() <= 0 || R.Height() <= 0)
        return;
    Canvas.fillRect(R.Left, R.Top, R.Width(), 1, Qt::black);
    Canvas.fillRect(R.Left, R.Bottom - 1, R.Width(), 1, Qt::black);
    Canvas.fillRect(R.Left, R.Top, 1, R.Height(), Qt::black);
    Canvas.fillRect(R.Right - 1, R.Top, 1, R.Height(), Qt::black);
}

} // namespace

void TFrameDisplay::DrawPrintHeader(QPainter& Canvas, int, const TPrintRects& Rects) const
{
    Canvas.save();
    Canvas.setPen(QPen(Qt::black, 0));
    Canvas.setBrush(Qt::white);
    if (FPrintWithHeader)
        DrawPrintLogo(Canvas, Rects.Logo.ToQRect());
    FrameRect(Canvas, Rects.Header);
    FrameRect(Canvas, Rects.Frame);
    const TPrintRect& f = Rects.Frame;
    FrameRect(Canvas, {f.Left - 1, f.Top - 1, f.Right + 1, f.Bottom + 1});
    Canvas.setPen(QPen(Qt::black, 1));
    for (int i = 2; i <= 3; ++i) {
        Canvas.drawLine(f.Right + i, f.Top + i, f.Right + i, f.Bottom + i);
        Canvas.drawLine(f.Right + i, f.Bottom + i, f.Left + i, f.Bottom + i);
    }
    Canvas.restore();
}

void TFrameDisplay::DrawPrintLogo(QPainter& Canvas, const QRect& R)
{
    const QImage logo = RuveloLogo();
    QImage bitmap(logo.size(), QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        painter.drawImage(1, 1, logo);
    }
    Canvas.drawImage(R, bitmap);
}

void TFrameDisplay::RefreshScale()
{
    const int size = RuveloPersist().ScreenText();
    if (size == FLastScale)
        return;
    const int old = FLastScale;
    FLastScale = size;
    const bool visible = isVisible();
    if (visible)
        setUpdatesEnabled(false);
    FrameLayout()->setEnabled(false);
    try {
        ScaleControl(this, old, size);
    } catch (...) {
        FrameLayout()->setEnabled(true);
        if (visible)
            setUpdatesEnabled(true);
        throw;
    }
    FrameLayout()->setEnabled(true);
    ForgetComboMeasures(*this);
    FrameLayout()->invalidate();
    // The header's boxes are the frame's to place, as it does on a resize.
    PlaceHeaderControls();
    if (visible) {
        setUpdatesEnabled(true);
        update();
    }
}

void TFrameDisplay::ScaleControl(QWidget* C, int A, int B)
{
    TControlScaling scaling(*C, A, B);
    if (!dynamic_cast<TButtonBarItem*>(C)) {
        // A size it holds fixed grows, whether a layout places it or not: a
        // control that a view puts into its layout only once it shows
        // something would otherwise keep the size of the starting text.
        if (C->minimumHeight() == C->maximumHeight() && C->maximumHeight() > 0) {
            C->setFixedHeight(scaling.Scaled(smFixedHeight, C->maximumHeight()));
            scaling.Keep(smFixedHeight, C->maximumHeight());
        }
        if (C->minimumWidth() == C->maximumWidth() && C->maximumWidth() > 0) {
            C->setFixedWidth(scaling.Scaled(smFixedWidth, C->maximumWidth()));
            scaling.Keep(smFixedWidth, C->maximumWidth());
        }
        // The layout places it; otherwise it is placed here.
        if (!PlacedByLayout(C) && C->parentWidget()) {
            const QRect old = C->geometry();
            C->setGeometry(scaling.Scaled(smLeft, old.x()), scaling.Scaled(smTop, old.y()),
                           scaling.Scaled(smWidth, old.width()), scaling.Scaled(smHeight, old.height()));
            const QRect now = C->geometry();
            scaling.Keep(smLeft, now.x());
            scaling.Keep(smTop, now.y());
            scaling.Keep(smWidth, now.width());
            scaling.Keep(smHeight, now.height());
        }
    }

    if (auto* field = dynamic_cast<TEditPanel*>(C)) {
        field->SetFont(Grown(field->Font(), B - A));
        field->SetFieldFont(Grown(field->FieldFont(), B - A));
        field->SetReadOnlyFont(Grown(field->ReadOnlyFont(), B - A));
        field->SetFieldWidth(scaling.Scaled(smFieldWidth, field->FieldWidth()));
        scaling.Keep(smFieldWidth, field->FieldWidth());
        // The field places its editor and its button from its own fonts
        // and width: scaled again, they would lie beside the field's own
        // text, in a font grown twice.
        return;
    }
    if (auto* plot = dynamic_cast<TPlotPanel*>(C))
        plot->Plot().ScaleFonts(B - A);
    else if (auto* hist = dynamic_cast<THistPanel*>(C))
        hist->Plot().ScaleFonts(B - A);

    // A date field places its own button.
    if (!dynamic_cast<TTavlDateEdit*>(C)) {
        for (QWidget* child : C->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (auto* view = dynamic_cast<TFrameDisplay*>(child))
                view->RefreshScale();
            else
                ScaleControl(child, A, B);
        }
    }
    // Its own font grows after its children's: a child given a font of its
    // own for its weight alone takes its size from here, and would grow
    // twice, from this font grown and again by itself.
    if (C->testAttribute(Qt::WA_SetFont))
        C->setFont(Grown(C->font(), B - A));
}
