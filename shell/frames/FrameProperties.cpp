#include "shell/frames/FrameProperties.h"

#include "controls/ReportTypes.h"
#include "controls/fields/EditPanel.h"
#include "controls/widgets/Faces.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {} // namespace

TFrameProperties::TFrameProperties(QWidget* Parent)
    : TFrameDisplay(Parent), FPanelBack(new QWidget(this)), FPanelFront(new QWidget(FPanelBack))
{
    FPanelBack->setObjectName(QStringLiteral("PanelBack"));
    FPanelFront->setObjectName(QStringLiteral("PanelFront"));
    FPanelBack->resize(CardWidth, CardHeight);
    // The border of the card and its face.
    FillFace(*FPanelBack, Qt::black);
    FillFace(*FPanelFront, ColorToQColor(clBtnFace));
    // The card's labels and check boxes read in the size of its fields'
    // captions, and grow with them.
    FPanelFront->setFont(FieldCaptionFont());
    auto* layout = new QVBoxLayout(FPanelBack);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(FPanelFront);
    FrameLayout()->addStretch(1);
    SetPageName(QStringLiteral("Properties"));
}

int TFrameProperties::DefaultHeight() const
{
    const int captionButton = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return captionButton + FPanelBack->height() + Dock()->height() + 2;
}

int TFrameProperties::DefaultWidth() const
{
    return FPanelBack->width() + 2;
}

QSize TFrameProperties::CardExtent() const
{
    return {FPanelBack->width(), FPanelBack->y() + FPanelBack->height() + 1};
}

void TFrameProperties::Refresh()
{
    TFrameDisplay::Refresh();
    SetFace(*this, QColor(131, 149, 177));
    Dock()->hide();
    FrameResize();
}

void TFrameProperties::RefreshScale()
{
    TFrameDisplay::RefreshScale();
    FrameResize();
}

void TFrameProperties::resizeEvent(QResizeEvent* Event)
{
    TFrameDisplay::resizeEvent(Event);
    FrameResize();
}

void TFrameProperties::FrameResize()
{
    PlaceHeaderControls();
    // Centred while the card fits; else against the left edge, so that the
    // captions stay in sight and only the right-hand side is cut.
    const int left = std::max(0, (width() - FPanelBack->width()) / 2);
    const int dockHeight = Dock()->height();
    // A page set inside another never shows its toolbar: no room for it.
    const bool toolbarRoom = Dock()->isVisibleTo(this) || (FKeepsToolbarRoom && ShowDock());
    const int top = IsFloating() ? dockHeight - 2 : Header()->height() + (toolbarRoom ? dockHeight + 5 : 7);
    FPanelBack->move(left, top);
}
