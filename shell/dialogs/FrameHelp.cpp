/*
 * Builds a help pane from a toolbar, a text browser and a footer, and turns page names into files
 * of the help folder. A page set from outside runs from SetHelpPage through ShowPage to Navigate,
 * while a link clicked in a page goes to the browser directly or to the desktop. The browser's
 * signals come back to CommandStateChange, which enables the buttons. Styles are answered while a
 * page loads, from FStyleVariant, so a new text size shows only once the page is loaded again. The
 * footer's texts are read once, on construction, and each resize decides which of them fit.
 */
#include "shell/dialogs/FrameHelp.h"

#include "controls/widgets/Faces.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "shell/main/Guard.h"
#include "shell/main/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QRgb PaneColor = qRgb(255, 255, 170);
constexpr int BarHeight = 21;

// The help desk's details as the footer shows them: only what the settings
// file beside the program gives, since a name, number or hours of our own
// would be a help desk that may not exist.
QString HelpDeskName()
{
    return RuveloPersist().AsCommonString(QStringLiteral("HelpDeskName")).trimmed();
}

// The label is put only before a number that is there: an unset number stays an empty text, by
// which LayoutFooter knows to hide its panel.
QString HelpDeskPhone()
{
    const QString number = RuveloPersist().AsCommonString(QStringLiteral("HelpDeskPhone")).trimmed();
    return number.isEmpty() ? QString() : QStringLiteral("Phone ") + number;
}

QString HelpDeskHours()
{
    return RuveloPersist().AsCommonString(QStringLiteral("HelpDeskHours")).trimmed();
}

// The name that pages ask for. The comparison in loadResource ignores letter case, so a page that
// writes it in capitals gets the variant too.
const QString StyleSheetName = QStringLiteral("rvxhlp.css");

// The pages of exchange rates, which live on the web.
QUrl ExchangeRateAddress(const QString& Page)
{
    if (Page == QLatin1String("BRLUSD"))
        return QUrl(QStringLiteral("https://www.xe.com/currencyconverter/convert/?From=BRL&To=USD"));
    if (Page == QLatin1String("NZDUSD"))
        return QUrl(QStringLiteral("https://www.xe.com/currencyconverter/convert/?From=NZD&To=USD"));
    // The empty address is not valid, and ShowPage takes that as the sign of an ordinary page to
    // show in the pane.
    return QUrl();
}

QString VariantName(int Variant)
{
    return QStringLiteral("rvxhlp%1.css").arg(Variant);
}

// The pane's browser: the style sheet of the pages is answered with the
// variant of the text size, and links out of the help folder go to the
// desktop.
class THelpBrowser : public QTextBrowser
{
public:
    // The variant comes as a function, not a number, so that each load asks for the current one
    // and the browser need not be told when UpdateTextSize changes it.
    THelpBrowser(QWidget* Parent, std::function<int()> Variant)
        : QTextBrowser(Parent), FVariant(std::move(Variant))
    {}

    QVariant loadResource(int Type, const QUrl& Name) override
    {
        if (Type == QTextDocument::StyleSheetResource) {
            // A style sheet's name is relative to the page that asks. The variant is then looked
            // for beside the sheet so found: a page in a sub-folder asking for "../rvxhlp.css" is
            // given the variant from the folder above it.
            const QUrl url = source().resolved(Name);
            const QFileInfo sheet(url.toLocalFile());
            const int variant = FVariant();
            if (url.isLocalFile() && variant > 0 &&
                sheet.fileName().compare(StyleSheetName, Qt::CaseInsensitive) == 0) {
                // With variant 3 this opens "rvxhlp3.css". A variant that cannot be opened is no
                // error: control falls through to the base class, which loads the sheet the page
                // named, as it does for variant 0 and for every other resource.
                QFile file(sheet.dir().filePath(VariantName(variant)));
                if (file.open(QIODevice::ReadOnly))
                    return file.readAll();
            }
        }
        return QTextBrowser::loadResource(Type, Name);
    }

private:
    std::function<int()> FVariant;
};

// A flat toolbar button of the width given, which gives way down to its
// text's width when the pane is narrow.
class TFlatButton : public QToolButton
{
public:
    TFlatButton(QWidget* Parent, int Width) : QToolButton(Parent), FWidth(Width) {}
    QSize sizeHint() const override { return QSize(FWidth, QToolButton::sizeHint().height()); }

private:
    int FWidth;
};

QToolButton* AddFlatButton(QWidget* Bar, const char* Name, const QString& Caption, int Width)
{
    auto* button = new TFlatButton(Bar, Width);
    button->setObjectName(QLatin1String(Name));
    button->setText(Caption);
    button->setAutoRaise(true);
    // The bar's layout keeps a margin of 1 above and below, which leaves 21 - 2 = 19 pixels for a
    // button.
    button->setFixedHeight(BarHeight - 2);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A click leaves the keyboard focus where it was, so a reader can go on scrolling the page
    // with the keys.
    button->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    button->setFont(font);
    // Black while enabled; a disabled button greys as the pane's face asks.
    QPalette palette = button->palette();
    // The disabled group is left out on purpose. Setting the colour for all groups would paint
    // Back and Forward black even while they have nowhere to go.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
    Bar->layout()->addWidget(button);
    return button;
}

// The label takes the font the footer has at this moment, so the footer's font must be set before
// its panels are added. LayoutFooter relies on it when it measures all three texts with the
// footer's metrics.
QLabel* AddFooterPanel(QWidget* Footer, const char* Name, const QString& Text)
{
    auto* panel = new QLabel(Text, Footer);
    panel->setObjectName(QLatin1String(Name));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(Footer->font());
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, Qt::darkBlue);
    panel->setPalette(palette);
    Footer->layout()->addWidget(panel);
    return panel;
}

QWidget* MakeBar(QWidget* Parent, const char* Name)
{
    auto* bar = new QFrame(Parent);
    bar->setObjectName(QLatin1String(Name));
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setFixedHeight(BarHeight);
    // AddFlatButton and AddFooterPanel add to this layout through the bar, and the constructor
    // casts it back to QHBoxLayout, so its type must not change without them.
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    return bar;
}

} // namespace

TFrameHelp::TFrameHelp(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FrameHelp"));
    // No child exists yet, though resizeEvent uses several. This is sound because Qt holds back
    // the resize event of a widget that has not been shown until it is.
    resize(514, 304);
    setAutoFillBackground(true);
    SetFace(*this, QColor::fromRgb(PaneColor));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FpnlToolBar = MakeBar(this, "pnlToolBar");
    FbtnBack = AddFlatButton(FpnlToolBar, "btnBack", QStringLiteral("Back"), 75);
    FbtnForward = AddFlatButton(FpnlToolBar, "btnForward", QStringLiteral("Forward"), 75);
    FbtnIndex = AddFlatButton(FpnlToolBar, "btnIndex", QStringLiteral("Help Index"), 91);
    FbtnEdit = AddFlatButton(FpnlToolBar, "btnEdit", QStringLiteral("Edit"), 48);
    // The close box keeps to the toolbar's right end.
    static_cast<QHBoxLayout*>(FpnlToolBar->layout())->addStretch(1);
    FbtnClose = AddFlatButton(FpnlToolBar, "btnClose", QString(), 22);
    // Unlike the other buttons, the close box has no caption and must not be squeezed or
    // stretched, so its width is fixed outright.
    FbtnClose->setFixedWidth(22);
    FbtnClose->setIcon(CloseBoxPicture());
    FbtnClose->setToolTip(QStringLiteral("Close"));
    FbtnBack->setEnabled(false);
    FbtnForward->setEnabled(false);
    layout->addWidget(FpnlToolBar);

    auto* browser = new THelpBrowser(this, [this] { return FStyleVariant; });
    FWebBrowser1 = browser;
    FWebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The browser must not follow links by itself: a click then only raises anchorClicked, and the
    // handler below chooses between the pane and the desktop.
    FWebBrowser1->setOpenLinks(false);
    layout->addWidget(FWebBrowser1, 1);

    FpnlFooter = MakeBar(this, "pnlFooter");
    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPixelSize(12);
    footerFont.setBold(true);
    FpnlFooter->setFont(footerFont);
    FpnlHelp1 = AddFooterPanel(FpnlFooter, "pnlHelp1", HelpDeskName());
    FpnlHelp2 = AddFooterPanel(FpnlFooter, "pnlHelp2", HelpDeskPhone());
    // The phone number's panel takes the spare width, which keeps the name at the left end and the
    // hours at the right.
    static_cast<QHBoxLayout*>(FpnlFooter->layout())->setStretchFactor(FpnlHelp2, 1);
    FpnlHelp3 = AddFooterPanel(FpnlFooter, "pnlHelp3", HelpDeskHours());
    layout->addWidget(FpnlFooter);

    // Makes a slot that runs one of the click methods under RunGuarded. The inner function holds
    // the pane and the method pointer by value, since it is called long after this constructor has
    // returned.
    const auto guarded = [this](void (TFrameHelp::*Handler)()) {
        return [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); };
    };
    connect(FbtnBack, &QToolButton::clicked, this, guarded(&TFrameHelp::btnBackClick));
    connect(FbtnForward, &QToolButton::clicked, this, guarded(&TFrameHelp::btnForwardClick));
    connect(FbtnIndex, &QToolButton::clicked, this, guarded(&TFrameHelp::btnIndexClick));
    connect(FbtnEdit, &QToolButton::clicked, this, guarded(&TFrameHelp::btnEditClick));
    connect(FbtnClose, &QToolButton::clicked, this, guarded(&TFrameHelp::btnCloseClick));
    // Three signals lead to one method because the buttons depend on different things: Back and
    // Forward on the history, Help Index on the page now shown.
    connect(FWebBrowser1, &QTextBrowser::backwardAvailable, this, [this] { CommandStateChange(); });
    connect(FWebBrowser1, &QTextBrowser::forwardAvailable, this, [this] { CommandStateChange(); });
    connect(FWebBrowser1, &QTextBrowser::sourceChanged, this, [this] { CommandStateChange(); });
    connect(FWebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& Link) {
        RunGuarded([this, Link] {
            // A relative link such as "stock.htm" takes the folder of the page shown and so
            // becomes a local file. An address with another scheme, such as https, goes to the
            // desktop and leaves the pane's page and history alone.
            const QUrl target = FWebBrowser1->source().resolved(Link);
            if (target.isLocalFile() || target.scheme().isEmpty())
                FWebBrowser1->setSource(target);
            else
                FDesktop->OpenUrl(target);
        });
    });
    // An explicit hide keeps the pane closed when its parent window is shown; otherwise Qt would
    // show it along with the other children.
    hide();
    FrameResize();
}

TFrameHelp::~TFrameHelp() = default;

QString TFrameHelp::HelpDir()
{
    QString folder = RuveloPersist().AsString(QStringLiteral("HelpDir"));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The name is compared with the last one set, not with what the browser shows, so after a link has
// led elsewhere, setting the same name does not lead back. It is stored before the page is looked
// for, so a missing page is not reported again when its name is set twice.
void TFrameHelp::SetHelpPage(const QString& Value)
{
    if (Value == FHelpPage)
        return;
    FHelpPage = Value;
    ShowPage(Value);
}

void TFrameHelp::ShowPage(const QString& APage)
{
    // With the help folder "help/", no sub-folder and the page "stock", this is "help/stock.htm".
    // FDir goes in as it stands, so it must bring its own trailing separator.
    const QString path = HelpDir() + FDir + APage + QStringLiteral(".htm");
    if (QFileInfo::exists(path)) {
        // This is asked only once the page's file is found: a rates page without a file in the
        // help folder is treated as missing. When the rates open on the web, the pane keeps the
        // page it had.
        if (const QUrl rates = ExchangeRateAddress(APage); rates.isValid())
            FDesktop->OpenUrl(rates);
        else
            Navigate(path);
        return;
    }
    if (RuveloPersist().AsBool(QStringLiteral("EditHelp")))
        UserInterface().ShowMessage(QStringLiteral("not found: ") + path);
    // When the index is missing too, nothing is loaded and the pane stays on its present page.
    const QString index = HelpDir() + FDir + FIndexPage + QStringLiteral(".htm");
    if (QFileInfo::exists(index))
        Navigate(index);
}

void TFrameHelp::Navigate(const QString& Path)
{
    const QUrl url = QUrl::fromLocalFile(Path);
    // The browser loads its page again only when asked to.
    if (FWebBrowser1->source() == url)
        FWebBrowser1->reload();
    else
        FWebBrowser1->setSource(url);
}

void TFrameHelp::UpdateTextSize()
{
    // Text size 8 gives variant 1, 10 gives 3 and 12 gives 5; sizes outside that range take the
    // nearest end. Since 0 cannot come out, the plain style sheet is not chosen again once a
    // variant has been taken.
    const int variant = std::clamp(RuveloPersist().ScreenText() - 7, 1, 5);
    // Without its variant the style stays as it was.
    if (QFileInfo::exists(HelpDir() + VariantName(variant)))
        FStyleVariant = variant;
    // Asks about the pane's own state. A pane that is open inside a window not on screen does not
    // count as hidden, and keeps its page.
    if (isHidden()) {
        FHelpPage.clear();
        return;
    }
    // The page being read is shown again in the new style: one reached by a
    // link stays, and its place in Back and Forward with it.
    if (!FHelpPage.isEmpty() && !FWebBrowser1->source().isEmpty())
        FWebBrowser1->reload();
}

void TFrameHelp::SetPaneWidth(int Width)
{
    setFixedWidth(Width);
    // Painting is not left to the event loop: if the caller takes several steps without returning
    // to it, only the last width would be seen.
    repaint();
    if (FOnPaneWidth)
        FOnPaneWidth(Width);
}

void TFrameHelp::btnBackClick()
{
    FWebBrowser1->backward();
}

void TFrameHelp::btnForwardClick()
{
    FWebBrowser1->forward();
}

void TFrameHelp::btnIndexClick()
{
    Navigate(HelpDir() + FDir + FIndexPage + QStringLiteral(".htm"));
}

void TFrameHelp::btnEditClick()
{
    const QString file = HelpDir() + FWebBrowser1->source().fileName();
    // Before a page is loaded the source has no file name and the path is the help folder itself.
    // Asking for a file, not just for existence, keeps the folder from being opened.
    if (QFileInfo(file).isFile())
        FDesktop->OpenUrl(QUrl::fromLocalFile(file));
}

void TFrameHelp::btnCloseClick()
{
    if (FOnCloseClick)
        FOnCloseClick();
}

void TFrameHelp::CommandStateChange()
{
    FbtnBack->setEnabled(FWebBrowser1->isBackwardAvailable());
    FbtnForward->setEnabled(FWebBrowser1->isForwardAvailable());
    // Judged by the address shown, not by how it was reached, so Help Index is also disabled when
    // a link or Back leads to the index.
    FbtnIndex->setEnabled(!FWebBrowser1->source().fileName().contains(QLatin1String("index")));
}

void TFrameHelp::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    FrameResize();
}

void TFrameHelp::FrameResize()
{
    // The setting is read at each resize, so no separate call is needed to bring the Edit button
    // in or out.
    FbtnEdit->setVisible(RuveloPersist().AsBool(QStringLiteral("EditHelp")));
    LayoutFooter();
}

void TFrameHelp::LayoutFooter()
{
    // The texts are measured, not the labels, so the result does not depend on which labels are
    // hidden now. An empty text has width 0 and takes no room from the others.
    const QFontMetrics metrics(FpnlFooter->font());
    const int name = metrics.horizontalAdvance(FpnlHelp1->text());
    const int number = metrics.horizontalAdvance(FpnlHelp2->text());
    const int hours = metrics.horizontalAdvance(FpnlHelp3->text());
    // The footer spans the pane; without a detail set it has nothing to
    // show.
    const int room = width() - 30;
    FpnlFooter->setVisible(
        !(FpnlHelp1->text().isEmpty() && FpnlHelp2->text().isEmpty() && FpnlHelp3->text().isEmpty()));
    // With texts 120, 140 and 160 pixels wide, the name needs a room of 260 and the hours 420. As
    // 30 pixels are kept back, that is a pane of 290 and 450. The phone number is shown at any
    // width.
    FpnlHelp1->setVisible(!FpnlHelp1->text().isEmpty() && room >= name + number);
    FpnlHelp2->setVisible(!FpnlHelp2->text().isEmpty());
    FpnlHelp3->setVisible(!FpnlHelp3->text().isEmpty() && room >= name + number + hours);
}
