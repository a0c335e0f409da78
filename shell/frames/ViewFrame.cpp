/*
 * Builds the header strip that views share, swaps the model object a view shows, and turns clicks
 * on the two header pictures into closing or copying the view. The labels have no click signal, so
 * the frame watches their events, and the header's own, in eventFilter. Changes of width,
 * compactness or picture visibility lead to PlaceHeaderControls, which moves the pictures and
 * hands the caption its clear margin. A change of object runs TidyUp, then the assignment, then
 * Refresh; a pop-out also commits through TidyUp before the copy receives the same object.
 */
#include "shell/frames/ViewFrame.h"

#include "controls/ReportTypes.h"
#include "controls/widgets/Faces.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewHeader.h"
#include "shell/frames/ViewPanels.h"
#include "shell/main/Pictures.h"
#include "shell/main/ProgramGlobals.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int HeaderHeight = 20;
constexpr int MiniatureHeaderHeight = 14;

} // namespace

QFont ViewFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

TViewFrame::TViewFrame(QWidget* Parent)
    : QWidget(Parent), FLayout(new QVBoxLayout(this)), FHeader(new TViewHeader(this)),
      FCloseBox(new QLabel(FHeader)), FPopout(new QLabel(FHeader))
{
    // A view writes in its own font wherever it is shown; set before any
    // control of it copies its font.
    setFont(ViewFont());
    // A command or field out of use reads grey on the view's face, as the
    // desktop shows it: the style's own disabled text is nearly the face
    // and vanishes. The view's bars, cards and fields take it alike, and a
    // page or card painted in a colour of its own greys them for its face.
    SetFace(*this, palette().color(QPalette::Window));
    resize(600, 511);
    setAutoFillBackground(true);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);

    FHeader->setObjectName(QStringLiteral("pnlHeader"));
    FHeader->setAutoFillBackground(true);
    SetFace(*FHeader, QColor::fromRgb(ViewHeaderColor));
    QPalette palette = FHeader->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    FHeader->setPalette(palette);
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setBold(true);
    FHeader->setFont(font);
    FLayout->addWidget(FHeader);

    FCloseBox->setObjectName(QStringLiteral("imgClose"));
    FCloseBox->setPixmap(CloseBoxPicture());
    FCloseBox->setFixedSize(17, 17);
    FCloseBox->hide();
    FCloseBox->installEventFilter(this);
    FPopout->setObjectName(QStringLiteral("imgPopout"));
    FPopout->setPixmap(PopoutPicture());
    FPopout->setFixedSize(17, 17);
    FPopout->installEventFilter(this);
    FHeader->installEventFilter(this);
    // Runs last, as it reads the header's font and places the finished pictures. During
    // construction the virtual PlaceHeaderControls resolves to this class's version, so a derived
    // view's override first takes effect on a later call.
    ApplyHeaderSize();
}

TViewFrame::~TViewFrame() = default;

void TViewFrame::SetMiniature(bool Value)
{
    if (Value == FMiniature)
        return;
    FMiniature = Value;
    ApplyHeaderSize();
}

void TViewFrame::ApplyHeaderSize()
{
    FHeader->setFixedHeight(FMiniature ? MiniatureHeaderHeight : HeaderHeight);
    QFont font = FHeader->font();
    font.setPointSize(FMiniature ? 8 : 10);
    FHeader->setFont(font);
    PlaceHeaderControls();
}

void TViewFrame::SetSelObject(TUndoObject* Value)
{
    if (Value == FSelObject)
        return;
    // FSelObject must still be the old object here, since the pending edit belongs to it and not
    // to Value.
    TidyUp();
    FSelObject = Value;
    Refresh();
}

void TViewFrame::SetIsFloating(bool Value)
{
    FIsFloating = Value;
    FHeader->setVisible(!Value);
}

bool TViewFrame::ShowCloseBox() const
{
    // isHidden tells the picture's own setting; isVisible would also be false while a parent is
    // not shown, as when a view is set up before its window appears.
    return !FCloseBox->isHidden();
}

void TViewFrame::SetShowCloseBox(bool Value)
{
    FCloseBox->setVisible(Value);
    PlaceHeaderControls();
}

bool TViewFrame::ShowPopout() const
{
    return !FPopout->isHidden();
}

void TViewFrame::SetShowPopout(bool Value)
{
    FPopout->setVisible(Value);
    PlaceHeaderControls();
}

void TViewFrame::PlaceHeaderControls()
{
    // A 17 pixel picture in the 20 pixel strip leaves 2 above and 1 below; in the 14 pixel strip
    // it overhangs by 1 above and 2 below.
    const int top = FMiniature ? -1 : 2;
    FPopout->move(0, top);
    FCloseBox->move(FHeader->width() - FCloseBox->width(), top);
    // The caption stays centred on the strip, clear of both pictures.
    FHeader->SetEndRoom(HeaderEndRoom());
}

int TViewFrame::HeaderEndRoom() const
{
    // The wider shown picture sets the room for both ends: 17 + 2 = 19 with either one shown, 0
    // with both hidden.
    int room = 0;
    for (const QLabel* picture : {FPopout, FCloseBox})
        if (!picture->isHidden())
            room = std::max(room, picture->width() + 2);
    return room;
}

bool TViewFrame::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FHeader && Event->type() == QEvent::Resize) {
        PlaceHeaderControls();
    } else if (Event->type() == QEvent::MouseButtonRelease && (Watched == FCloseBox || Watched == FPopout)) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        // A pressed label receives the release even when the pointer has left it, so dragging off
        // the picture cancels the click.
        if (mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(Watched)->rect().contains(mouse->position().toPoint())) {
            if (Watched == FCloseBox)
                CloseBoxClick();
            else
                PopoutMouseUp(mouse->modifiers());
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TViewFrame::CloseBoxClick()
{
    if (FOnCloseBox)
        FOnCloseBox(this);
}

void TViewFrame::PopoutMouseUp(Qt::KeyboardModifiers Shift)
{
    TidyUp();
    if (Shift.testFlag(Qt::ControlModifier)) {
        // Without a column AddPanel answers nullptr, and the click does nothing beyond the TidyUp.
        if (TViewPanel* panel = PanelRegistry().AddPanel(FrameClass())) {
            panel->Frame()->SetSelObject(FSelObject);
            panel->show();
        }
    } else {
        TViewForm* form = FormRegistry().AddForm(FrameClass());
        form->Frame()->SetSelObject(FSelObject);
        form->show();
    }
}
