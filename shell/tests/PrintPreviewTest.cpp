// The print preview window, headless: what it shows of the queue and what
// its commands do to it. Pictures and printers are the tests' own.

#include "shell/printing/PrintPreview.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/FarmData.h"
#include "core/stream/FileWrite.h"
#include "core/tests/FileSizeLimit.h"
#include "livestock/Mob.h"
#include "livestock/MobClass.h"
#include "shell/frames/FrameReport.h"
#include "shell/main/Guard.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/PrintItemProperties.h"
#include "shell/printing/PrintQueue.h"
#include "shell/printing/Trace.h"
#include "shell/tests/MessageBoxUser.h"
#include "shell/tests/PrintTestTools.h"
#include "shell/tests/ShellTestTools.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The printer's dialogs, answered from a script (OK when it is empty); a
// page set-up may change the printer as the user would.
class TScriptedPrintDialogs : public IPrintDialogs
{
public:
    // The callback changes the printer whatever the scripted answer is, while ChoosePrinter below
    // applies its callback only on OK.
    bool PageSetup(IPrintDevice& Device, QWidget*) override
    {
        ++PageSetups;
        if (OnPageSetup)
            OnPageSetup(Device);
        return Answer();
    }
    bool ChoosePrinter(IPrintDevice& Device, QWidget*) override
    {
        ++Choices;
        const bool answer = Answer();
        if (answer && OnChoosePrinter)
            OnChoosePrinter(Device);
        return answer;
    }

    // Used up from the front, one for each dialog of either kind; false is Cancel. Once the script
    // is empty the dialogs are answered with OK.
    std::deque<bool> Answers;
    std::function<void(IPrintDevice&)> OnPageSetup;
    // What the user chooses in the print dialog, on OK.
    std::function<void(IPrintDevice&)> OnChoosePrinter;
    // Both counters go up even when the dialog is cancelled, so a test can tell whether a print
    // asked at all.
    int PageSetups = 0;
    int Choices = 0;

private:
    bool Answer()
    {
        if (Answers.empty())
            return true;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

// The program's print queue on a printer of 4800 x 6600 pixels at 600 dots
// per inch, with its preview.
class PrintPreview : public TShellTest
{
protected:
    // The queue takes ownership of the device and Device is just a plain pointer to it, so a test
    // that sets a device of its own must not use Device afterwards. The device is in place before
    // Make builds the window on the queue.
    PrintPreview()
    {
        auto device = std::make_unique<TPageDevice>();
        Device = device.get();
        PrintInfo().SetPrintDevice(std::move(device));
        Make();
    }
    // Runs before the members and the base fixture are torn down, so the window is gone while the
    // dialogs it points to still exist.
    ~PrintPreview() override { Window.reset(); }

    // Drops the old window first, so that two never stand on the same queue. Tests call it again
    // after changing the device or to see what a fresh window remembers; each new window has to be
    // given the scripted dialogs.
    void Make()
    {
        Window.reset();
        Window = std::make_unique<TfrmPrintPreview>(PrintInfo());
        Window->SetDialogs(&Dialogs);
    }
    // Shows the preview as a view's Print does; false when it failed.
    bool Show()
    {
        // An error while showing does not reach the test as an exception: it comes back as false,
        // with its text among the recorded messages.
        return RunGuarded([] { PrintInfo().ShowPreview(); });
    }
    // A new item of one block of the aspect ratio, with a picture file.
    TPrintItem* AddItem(const QString& Heading, float Aspect = 0.5f)
    {
        TPrintQueue& queue = PrintInfo();
        TPrintItem* item = queue.Items().Add();
        item->SetHeading(Heading);
        TPrintBlock* block = item->Add();
        // The ratio is height over width: 0.5 gives a picture 1000 wide and 500 high.
        block->SetAspectRatio(Aspect);
        block->SetHasHeader(false);
        block->SetFileName(queue.NewPictureName());
        QPicture picture;
        {
            // The inner block ends the painter, which has to be finished before the picture is
            // saved.
            QPainter painter(&picture);
            painter.fillRect(0, 0, 1000, static_cast<int>(1000 * Aspect), Qt::lightGray);
        }
        // The block holds a bare file name; the queue's folder is put in front of it to reach the
        // file.
        EXPECT_TRUE(picture.save(QDir(queue.Folder()).filePath(block->FileName())));
        return item;
    }
    QStringList Tree() const
    {
        QStringList captions;
        for (int i = 0; i < Window->TreeView1()->topLevelItemCount(); ++i)
            captions << Window->TreeView1()->topLevelItem(i)->text(0);
        return captions;
    }
    // Read from the queue itself, while Tree reads the window, so comparing the two shows whether
    // the window has followed a change.
    QStringList Queued() const
    {
        QStringList headings;
        for (int i = 0; i < PrintInfo().Items().Count(); ++i)
            headings << PrintInfo().Items().Items(i)->Heading();
        return headings;
    }
    bool Enabled(const char* Button) const { return Window->Button(QLatin1String(Button))->isEnabled(); }
    void Select(const TPrintItem* Item)
    {
        // Clicks the middle of the item's row, as the user would, so that the window's own
        // handling of the click runs. The rows need their places for that, so the preview has to
        // be shown first.
        QTreeWidgetItem* node = Window->NodeOf(Item);
        ASSERT_NE(node, nullptr);
        const QPoint at = Window->TreeView1()->visualItemRect(node).center();
        QTest::mouseClick(Window->TreeView1()->viewport(), Qt::LeftButton, {}, at);
    }
    void Choose(const char* MenuItem)
    {
        // Sent by hand, as the menu is not opened here: the items take their state from the
        // selected item on this signal.
        emit Window->mnuPrintItem()->aboutToShow();
        QAction* action = Window->MenuItem(QLatin1String(MenuItem));
        ASSERT_NE(action, nullptr) << MenuItem;
        action->trigger();
    }

    // Declared before Window, so that it is destroyed after the window that holds a pointer to it.
    TScriptedPrintDialogs Dialogs;
    TPageDevice* Device = nullptr;
    std::unique_ptr<TfrmPrintPreview> Window;
};

TEST_F(PrintPreview, AnEmptyQueueShowsNoPageAndOffersOnlyTheScale)
{
    ASSERT_TRUE(Show());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Window->isModal());
    // Page numbers count from 0 and -1 stands for no page, though the label still reads Page 1 of
    // 1.
    EXPECT_EQ(Window->PageNum(), -1);
    EXPECT_FALSE(Window->Image1()->isVisible());
    EXPECT_EQ(Window->lblPageNum()->text(), QStringLiteral("  Page 1 of 1  "));
    EXPECT_FALSE(Window->btnPrintNow()->isEnabled());
    for (const char* button : {"btnClearAll", "btnProperties", "btnDelete", "btnPrevPage", "btnNextPage"})
        EXPECT_FALSE(Enabled(button)) << button;
    // With nothing queued the scale that fits one page is 100, which differs from the current 80,
    // so btnOnePage is offered.
    EXPECT_EQ(Window->OnePageScale(), 100);
    EXPECT_TRUE(Enabled("btnOnePage"));
    EXPECT_TRUE(Window->btnLater()->isDefault());

    QComboBox* scale = Window->cbxScale();
    // From 20 to 100 in steps of 5 makes (100 - 20) / 5 + 1 = 17 entries; index 1 is therefore
    // 25%.
    ASSERT_EQ(scale->count(), 17);
    EXPECT_EQ(scale->itemText(0), QStringLiteral("20%"));
    EXPECT_EQ(scale->itemText(16), QStringLiteral("100%"));
    EXPECT_EQ(scale->currentText(), QStringLiteral("80%"));
    const struct
    {
        int Index;
        int Percent;
        bool Smaller;
        bool Larger;
        bool OnePage;
    } cases[] = {{16, 100, true, false, false}, {0, 20, false, true, true}, {1, 25, true, true, true}};
    // At either end of the range the button that would lead out of it is disabled, and btnOnePage
    // is disabled only at 100, the scale it would set.
    for (const auto& c : cases) {
        scale->setCurrentIndex(c.Index);
        // Qt emits activated only for a choice the user makes, not for setCurrentIndex, so it is
        // sent by hand.
        emit scale->activated(c.Index);
        EXPECT_EQ(PrintInfo().Percent(), c.Percent);
        EXPECT_EQ(Enabled("btnSmaller"), c.Smaller) << c.Percent;
        EXPECT_EQ(Enabled("btnLarger"), c.Larger) << c.Percent;
        EXPECT_EQ(Enabled("btnOnePage"), c.OnePage) << c.Percent;
    }
    // The last case left the scale at 25, so one step of 5 down gives 20.
    Window->Button(QStringLiteral("btnSmaller"))->click();
    EXPECT_EQ(PrintInfo().Percent(), 20);
    EXPECT_EQ(scale->currentText(), QStringLiteral("20%"));
}

TEST_F(PrintPreview, FittingOnOnePageAtTenOrFifteenPercentLeavesTheScaleBoxEmpty)
{
    // Very tall blocks need a scale below 20, the lowest entry of the box. The fit still goes to
    // 10 or 15, and the box then has no entry to show, so its index is -1; at 100 it is 16, the
    // last one.
    const struct
    {
        float Aspect;
        int Percent;
    } cases[] = {{60.0f, 10}, {40.0f, 15}, {0.5f, 100}};
    for (const auto& c : cases) {
        PrintInfo().Items().Clear();
        // Starts each round away from the fitting scale, so that btnOnePage is enabled and has a
        // change to make.
        PrintInfo().SetPercent(80);
        AddItem(QStringLiteral("Tall"), c.Aspect);
        ASSERT_TRUE(Show());
        EXPECT_EQ(Window->OnePageScale(), c.Percent);
        Window->Button(QStringLiteral("btnOnePage"))->click();
        EXPECT_EQ(PrintInfo().Percent(), c.Percent);
        EXPECT_EQ(PrintInfo().Pages().Count(), 1);
        EXPECT_EQ(Window->cbxScale()->currentIndex(), c.Percent < 20 ? -1 : 16) << c.Percent;
        EXPECT_FALSE(Enabled("btnOnePage"));
        // At 10 and 15 the scale is already under the lowest step, so there is nothing smaller to
        // go to.
        EXPECT_EQ(Enabled("btnSmaller"), c.Percent > 20);
    }
    // The last case ended at 100, hence 95.
    Window->Button(QStringLiteral("btnSmaller"))->click();
    EXPECT_EQ(PrintInfo().Percent(), 95);
}

TEST_F(PrintPreview, PagesAreShownOneAtATimeFromTheSelectedItemsFirst)
{
    // Sized to take a page each. At 80% a block is 0.8 * 4800 = 3840 wide, so a ratio of 1.0 is
    // 3840 high and leaves 2760 of the page's 6600, too little for the next block of 1.5 * 3840 =
    // 5760.
    AddItem(QStringLiteral("One"), 1.0f);
    TPrintItem* two = AddItem(QStringLiteral("Two"), 1.5f);
    TPrintItem* three = AddItem(QStringLiteral("Three"), 1.5f);
    ASSERT_TRUE(Show());
    EXPECT_EQ(Tree(), (QStringList{"One", "Two", "Three"}));
    ASSERT_EQ(PrintInfo().Pages().Count(), 3);
    EXPECT_EQ(Window->PageNum(), 0);
    EXPECT_TRUE(Window->Image1()->isVisible());
    EXPECT_FALSE(Window->Image1()->pixmap().isNull());
    EXPECT_EQ(Window->lblPageNum()->text(), QStringLiteral("  Page 1 of 3  "));
    EXPECT_FALSE(Enabled("btnPrevPage"));
    Window->Button(QStringLiteral("btnNextPage"))->click();
    Window->Button(QStringLiteral("btnNextPage"))->click();
    EXPECT_EQ(Window->lblPageNum()->text(), QStringLiteral("  Page 3 of 3  "));
    EXPECT_FALSE(Enabled("btnNextPage"));
    EXPECT_TRUE(Enabled("btnPrevPage"));

    Select(two);
    EXPECT_EQ(Window->SelItem(), two);
    // Counted from 0: the second item starts on the second page.
    EXPECT_EQ(Window->PageNum(), 1);
    EXPECT_TRUE(Enabled("btnProperties"));
    EXPECT_TRUE(Enabled("btnDelete"));
    // The page follows the selection when a key moves it.
    QTest::keyClick(Window->TreeView1(), Qt::Key_Down);
    EXPECT_EQ(Window->SelItem(), three);
    EXPECT_EQ(Window->PageNum(), 2);

    // A portrait page stands 0.9 of the grey panel high.
    const QWidget* page = Window->pnlPage();
    const QWidget* client = page->parentWidget();
    EXPECT_NEAR(page->height(), 0.9 * client->height(), 1);
    // The width follows from the height by the page's proportions of 4800 to 6600, and the page is
    // centred across the panel. One pixel is allowed for rounding.
    EXPECT_NEAR(page->width(), page->height() * 4800.0 / 6600.0, 1);
    EXPECT_NEAR(page->x(), (client->width() - page->width()) / 2.0, 1);
}

// Sends a move of the mouse with the left button down to a widget.
void DragTo(QWidget* Widget, const QPoint& At)
{
    // For a move the button that caused the event is none; the left button goes in as one held
    // down, which tells a drag from a plain move.
    QMouseEvent move(QEvent::MouseMove, At, Widget->mapToGlobal(At), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Widget, &move);
}

TEST_F(PrintPreview, DroppingAnItemOnAnotherSwapsOnlyTheTwo)
{
    // A ratio of 1.5 gives each item a page of its own, so the page shown after a drop tells where
    // the item went.
    for (const char* heading : {"A", "B", "C", "D"})
        AddItem(QLatin1String(heading), 1.5f);
    ASSERT_TRUE(Show());
    QTreeWidget* tree = Window->TreeView1();
    QWidget* viewport = tree->viewport();
    // Both points are taken once: a swap exchanges the captions but leaves the rows where they
    // are, so onto still means the third row in the last drag.
    const QPoint from = tree->visualItemRect(tree->topLevelItem(0)).center();
    const QPoint onto = tree->visualItemRect(tree->topLevelItem(2)).center();

    // A press and a move of a few pixels is a click, not a drag.
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    DragTo(viewport, from + QPoint(3, 4));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(3, 4));
    EXPECT_EQ(Queued(), (QStringList{"A", "B", "C", "D"}));

    // The pointer stays with the item while its index goes from 0 to 2, so the selection can be
    // checked after the swap.
    TPrintItem* a = PrintInfo().Items().Items(0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    DragTo(viewport, from + QPoint(0, 6));
    DragTo(viewport, onto);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onto);
    // A swap gives C, B, A, D; taking A out and putting it in after C would give B, C, A, D.
    EXPECT_EQ(Queued(), (QStringList{"C", "B", "A", "D"}));
    EXPECT_EQ(Tree(), Queued());
    EXPECT_EQ(Window->SelItem(), a);
    EXPECT_EQ(Window->PageNum(), 2) << "the dropped item's page";
    // StartsOnPage counts from 1 and PageNum from 0, so both mean the third page.
    EXPECT_EQ(a->StartsOnPage(), 3);

    // Dropped where there is no item, nothing moves.
    QTest::mousePress(viewport, Qt::LeftButton, {}, onto);
    // Two pixels above the viewport's lower edge is well below the four rows, so there is no item
    // under the pointer.
    DragTo(viewport, QPoint(onto.x(), viewport->height() - 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(onto.x(), viewport->height() - 2));
    EXPECT_EQ(Queued(), (QStringList{"C", "B", "A", "D"}));
}

TEST_F(PrintPreview, DeletingAndClearingEmptyTheQueueAndLetViewsQueueAgain)
{
    TPrintItem* only = AddItem(QStringLiteral("Only"));
    ASSERT_TRUE(Show());
    Select(only);
    // Set to false first, so that the true read after the delete can only come from emptying the
    // queue.
    PrintInfo().SetReady(false);
    Window->Button(QStringLiteral("btnDelete"))->click();
    EXPECT_EQ(PrintInfo().Items().Count(), 0);
    EXPECT_TRUE(Tree().isEmpty());
    EXPECT_EQ(Window->SelItem(), nullptr);
    EXPECT_FALSE(Enabled("btnProperties"));
    EXPECT_FALSE(Enabled("btnDelete"));
    EXPECT_FALSE(Window->btnPrintNow()->isEnabled());
    EXPECT_FALSE(Window->Image1()->isVisible());
    EXPECT_TRUE(PrintInfo().Ready());

    // The path is noted before the clearing, since the block that holds the file name goes with
    // its item.
    const QString kept =
        QDir(PrintInfo().Folder()).filePath(AddItem(QStringLiteral("One"))->Blocks(0)->FileName());
    AddItem(QStringLiteral("Two"));
    ASSERT_TRUE(Show());
    PrintInfo().SetReady(false);
    Window->Button(QStringLiteral("btnClearAll"))->click();
    EXPECT_TRUE(Tree().isEmpty());
    EXPECT_EQ(PrintInfo().Pages().Count(), 0);
    EXPECT_FALSE(Enabled("btnClearAll"));
    EXPECT_TRUE(PrintInfo().Ready());
    EXPECT_TRUE(QFile::exists(kept)) << "the pictures wait for the next print";
}

TEST_F(PrintPreview, StartOnNewPageTogglesTheSelectedItemsPosition)
{
    AddItem(QStringLiteral("One"));
    TPrintItem* two = AddItem(QStringLiteral("Two"));
    ASSERT_TRUE(Show());
    // At 80% each block of ratio 0.5 is 1920 high, so both items fit on one page of 6600 until the
    // second is told to start a new one.
    EXPECT_EQ(PrintInfo().Pages().Count(), 1);
    Select(two);
    QAction* item = Window->MenuItem(QStringLiteral("itmStartOnNewPage"));
    // The check mark is read only after this signal, which sets it from the selected item's
    // position.
    emit Window->mnuPrintItem()->aboutToShow();
    EXPECT_FALSE(item->isChecked());
    Choose("itmStartOnNewPage");
    EXPECT_EQ(two->Position(), ppNewPage);
    EXPECT_EQ(PrintInfo().Pages().Count(), 2);
    EXPECT_EQ(Window->PageNum(), 1);
    // The node carries its item as a plain pointer in the user role, and must still lead to the
    // same item after the new layout.
    EXPECT_EQ(Window->NodeOf(two)->data(0, Qt::UserRole).value<void*>(), two);
    emit Window->mnuPrintItem()->aboutToShow();
    EXPECT_TRUE(item->isChecked());
    Choose("itmStartOnNewPage");
    EXPECT_EQ(two->Position(), ppDefault);
    EXPECT_EQ(PrintInfo().Pages().Count(), 1);

    // A right click selects the item under it and offers the menu.
    QTreeWidget* tree = Window->TreeView1();
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_EQ(Window->SelItem(), PrintInfo().Items().Items(0));
    EXPECT_TRUE(Window->mnuPrintItem()->isVisible());
    // An open popup takes the application's mouse and keyboard input, so it is closed before the
    // test ends.
    Window->mnuPrintItem()->hide();
}

TEST(PrintItemProperties, ShowAndStoreTheItemsPositionAndHeadings)
{
    // A queue apart from the program's own: the dialog works on an item alone and needs neither
    // preview nor printer.
    TPrintQueue queue(QString{});
    TPrintItem* one = queue.Items().Add();
    one->Add();
    one->SetHeading(QStringLiteral("Numbers for Ewes"));
    one->SetPosition(ppCompact);
    TPrintItem* two = queue.Items().Add();
    two->Add();
    two->Add();
    two->SetPosition(ppNewColumn);

    {
        TfrmPrintItemProperties dialog;
        dialog.SetItem(one);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Properties for Numbers for Ewes"));
        EXPECT_FALSE(dialog.edtCompact()->isEnabled()) << "one block cannot be split";
        // SetItem itself has already put Compact back to the default, before a button is pressed,
        // because an item of one block cannot keep it. Cancelling does not bring Compact back, as
        // the last check of this block shows.
        EXPECT_EQ(one->Position(), ppDefault);
        EXPECT_TRUE(dialog.edtTogether()->isChecked());
        // The title follows the edit at once, while the item keeps its old heading: the Cancel
        // below leaves it as it was.
        dialog.edtHeading()->setText(QStringLiteral("Ewe Numbers"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Properties for Ewe Numbers"));
        dialog.edtNewPage()->setChecked(true);
        dialog.btnCancel()->click();
        EXPECT_TRUE(dialog.Cancelled());
        EXPECT_EQ(one->Heading(), QStringLiteral("Numbers for Ewes"));
        EXPECT_EQ(one->Position(), ppDefault);
    }
    {
        TfrmPrintItemProperties dialog;
        dialog.SetItem(two);
        EXPECT_TRUE(dialog.edtCompact()->isEnabled());
        EXPECT_TRUE(dialog.edtNewColumn()->isChecked());
        dialog.edtNewPage()->setChecked(true);
        dialog.edtHeading()->setText(QStringLiteral("Sales"));
        dialog.edtSubHeading()->setText(QStringLiteral("Jul 14 - Jun 15"));
        // OK stores the position and both headings together; none of the three edits above was
        // made on the item directly.
        dialog.btnOK()->click();
        EXPECT_FALSE(dialog.Cancelled());
        EXPECT_EQ(two->Position(), ppNewPage);
        EXPECT_EQ(two->Heading(), QStringLiteral("Sales"));
        EXPECT_EQ(two->SubHeading(), QStringLiteral("Jul 14 - Jun 15"));
    }
    {
        // Copying stores the headings as edited, whatever comes after.
        TfrmPrintItemProperties dialog;
        dialog.SetItem(two);
        dialog.edtHeading()->setText(QStringLiteral("Sales and Purchases"));
        // Changed as well to show that copying stores the headings alone: after Cancel the item
        // still has the ppNewPage given to it by the dialog before.
        dialog.edtNewColumn()->setChecked(true);
        dialog.btnCopyToClipboard()->click();
        EXPECT_FALSE(dialog.btnCopyToClipboard()->isEnabled());
        dialog.btnCancel()->click();
        EXPECT_EQ(two->Heading(), QStringLiteral("Sales and Purchases"));
        EXPECT_EQ(two->Position(), ppNewPage);
    }
}

TEST_F(PrintPreview, PropertiesOpenAtThePointerAndRefreshTheItemsPlace)
{
    AddItem(QStringLiteral("One"));
    TPrintItem* two = AddItem(QStringLiteral("Two"));
    ASSERT_TRUE(Show());
    Select(two);
    QString title;
    // Queued before the click, which returns only when the modal dialog is closed. The timer fires
    // in the dialog's own event loop, and title is still alive then.
    QTimer::singleShot(0, [&title] {
        auto* dialog = dynamic_cast<TfrmPrintItemProperties*>(QApplication::activeModalWidget());
        // With no such dialog up title stays empty, and the comparison after the click fails.
        if (!dialog)
            return;
        dialog->edtHeading()->setText(QStringLiteral("Second"));
        dialog->edtNewPage()->setChecked(true);
        title = dialog->windowTitle();
        dialog->btnOK()->click();
    });
    Window->Button(QStringLiteral("btnProperties"))->click();
    EXPECT_EQ(title, QStringLiteral("Properties for Second"));
    EXPECT_EQ(Tree(), (QStringList{"One", "Second"}));
    // Both items shared one page; starting the second on a new page makes two, and the preview
    // turns to the page where the selected item now is.
    EXPECT_EQ(PrintInfo().Pages().Count(), 2);
    EXPECT_EQ(Window->PageNum(), 1);
}

TEST_F(PrintPreview, PrintNowAsksForThePrinterOnceAndPrintsEveryPageInOneJob)
{
    AddItem(QStringLiteral("One"), 1.0f);
    // Noted while the item exists: a finished print empties the queue and removes its picture
    // files.
    const QString picture =
        QDir(PrintInfo().Folder()).filePath(AddItem(QStringLiteral("Two"), 1.5f)->Blocks(0)->FileName());
    ASSERT_TRUE(Show());
    ASSERT_EQ(PrintInfo().Pages().Count(), 2);

    // One Cancel, used up by the first click. The second click finds the script empty and so gets
    // OK.
    Dialogs.Answers = {false};
    Window->btnPrintNow()->click();
    EXPECT_EQ(Dialogs.Choices, 1);
    EXPECT_TRUE(Device->Titles.isEmpty()) << "cancelled";
    EXPECT_TRUE(Window->isVisible());

    PrintInfo().SetReady(false);
    Window->btnPrintNow()->click();
    EXPECT_EQ(Dialogs.Choices, 2);
    // One title and one end for two pages: the whole queue goes out as a single job.
    EXPECT_EQ(Device->Titles, QStringList{QStringLiteral("Ruvelo Report")});
    EXPECT_EQ(Device->Pages.size(), 2u);
    EXPECT_EQ(Device->Ended, 1);
    const std::vector<TDrawnText> texts = TextsOf(Device->Pages[1]);
    ASSERT_FALSE(texts.empty());
    // The page number is the last text drawn on the page, so it stands at the back of the list.
    EXPECT_EQ(texts.back().Text, QStringLiteral("Page 2 of 2"));
    // The page is 6600 pixels high, so a place below 6500 is its foot, measured in the printer's
    // own pixels.
    EXPECT_GT(texts.back().Point.y(), 6500) << "each page at the printer's scale";
    EXPECT_EQ(PrintInfo().Items().Count(), 0);
    EXPECT_EQ(PrintInfo().Pages().Count(), 0);
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_TRUE(PrintInfo().Ready());
    EXPECT_FALSE(Window->isVisible());

    AddItem(QStringLiteral("Three"));
    ASSERT_TRUE(Show());
    Window->btnPrintNow()->click();
    EXPECT_EQ(Dialogs.Choices, 2) << "the printer chosen before";
    EXPECT_EQ(Device->Titles.size(), 2);
}

TEST_F(PrintPreview, APrintThatFailsKeepsTheQueueAndSaysWhy)
{
    const QString picture =
        QDir(PrintInfo().Folder()).filePath(AddItem(QStringLiteral("One"))->Blocks(0)->FileName());
    ASSERT_TRUE(Show());
    // The job fails before its first page, so the item, its picture file and the open preview must
    // all be there afterwards for another try.
    Device->FailBegin = true;
    Window->btnPrintNow()->click();
    ASSERT_EQ(UI.Messages().size(), 1u);
    EXPECT_EQ(UI.Messages().front(), QStringLiteral("The printer cannot start the document"));
    EXPECT_EQ(PrintInfo().Items().Count(), 1);
    EXPECT_TRUE(QFile::exists(picture));
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->btnPrintNow()->isEnabled());
}

TEST_F(PrintPreview, PageSetupLaysTheQueueOutOnTheNewPage)
{
    AddItem(QStringLiteral("Tall"), 1.5f);
    ASSERT_TRUE(Show());
    // The scale is 80% of the page's width: 0.8 * 4800 = 3840 upright and, once the page is
    // turned, 0.8 * 6600 = 5280.
    EXPECT_EQ(PrintInfo().Frames().Frames(0)->DestRect().Width(), 3840);
    Dialogs.OnPageSetup = [](IPrintDevice& Device) {
        // The fixture put a TPageDevice into the queue itself, so the cast holds; turning the page
        // is just swapping its sides.
        static_cast<TPageDevice&>(Device).Page = QRect(0, 0, 6600, 4800);
    };
    Window->Button(QStringLiteral("btnPrintSetup"))->click();
    EXPECT_EQ(Dialogs.PageSetups, 1);
    EXPECT_EQ(PrintInfo().Frames().Frames(0)->DestRect().Width(), 5280);
    const QWidget* page = Window->pnlPage();
    // A page wider than it is high is bounded by the panel's width, so the 0.9 applies across and
    // not down as for a portrait page.
    EXPECT_NEAR(page->width(), 0.9 * page->parentWidget()->width(), 1) << "a landscape page";
    EXPECT_EQ(PrintInfo().Pages().Pages(0)->Metafile().boundingRect(), QRect(0, 0, 6600, 4800));
}

TEST_F(PrintPreview, KeepsItsPlaceAndItsQueuesWidthUnderPreview)
{
    ASSERT_TRUE(Show());
    Window->setGeometry(40, 50, 700, 500);
    Window->findChild<QSplitter*>()->setSizes({260, 440});
    // Lets the new size and the splitter's widths take effect before the preview is closed.
    QApplication::processEvents();
    Window->btnLater()->click();
    EXPECT_FALSE(Window->isVisible());
    // A new window object, so that the size and the queue's width found below can only come from
    // what the old one stored.
    Make();
    ASSERT_TRUE(Show());
    QApplication::processEvents();
    EXPECT_EQ(Window->geometry().size(), QSize(700, 500));
    EXPECT_EQ(Window->findChild<QWidget*>(QStringLiteral("pnlLeft"))->width(), 260);
}

TEST_F(PrintPreview, AnErrorWhileShowingShowsThePrintTrace)
{
    AddItem(QStringLiteral("One"));
    // Lets the layout begin and fail at a page, so the trace holds the steps that came before the
    // failure.
    Device->FailPage = true;
    EXPECT_FALSE(Show());
    ASSERT_EQ(UI.Messages().size(), 1u);
    const QString message = UI.Messages().front();
    EXPECT_EQ(message, TraceLog().AsString());
    // Each step in the trace is led by a carriage return, so the text begins with one.
    EXPECT_TRUE(message.startsWith(QStringLiteral("\rPreview Form Show\rPreview 0\rCalculatePreviewSize")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("ready to paste into an email ***")));
}

TEST_F(PrintPreview, APdfGoesToTheFileThePrintDialogChose)
{
    TPrinterDevice printer;
    printer.SetForcePdf(true);
    const QString chosen = Root.path() + QStringLiteral("/chosen.pdf");
    // Set on the QPrinter beneath the device and not through SetOutputFileName, so the device has
    // to respect a file name it was not told of itself.
    printer.Printer().setOutputFileName(chosen);
    QPainter* canvas = printer.BeginDocument(QStringLiteral("Ruvelo Report"));
    ASSERT_NE(canvas, nullptr);
    canvas->drawText(100, 100, QStringLiteral("Page"));
    // The file is looked for only after this call, which finishes the document.
    printer.EndDocument();
    EXPECT_TRUE(QFile::exists(chosen));
}

// Without a printer a print is a PDF file: the print dialog that chose it
// asked before replacing it, and a later print to the same file asks too.
// No opens the print dialog to choose another; Yes replaces the file.
TEST_F(PrintPreview, APrintNeverReplacesAFileWithoutAsking)
{
    const QString pdf = Root.path() + QStringLiteral("/Ruvelo Report.pdf");
    const QString other = Root.path() + QStringLiteral("/other.pdf");
    auto printer = std::make_unique<TPrinterDevice>();
    printer->SetForcePdf(true);
    printer->SetOutputFileName(pdf);
    PrintInfo().SetPrintDevice(std::move(printer));
    Make();
    // A file that cannot be opened reads as empty, so the comparisons below fail rather than stop
    // inside the lambda.
    const auto contents = [](const QString& File) {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Writes plain text over a finished PDF, so that the effect of a later print can be read from
    // the file: the same text means not replaced, a start of %PDF means replaced.
    const auto mark = [](const QString& File) {
        QFile file(File);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("printed before");
    };
    // Collects the questions of the whole test, as the entries are not cleared on the way, so its
    // size grows from one print to the next.
    const auto questions = [this] {
        QStringList asked;
        for (const TRecordingUserInterface::TEntry& entry : UI.Entries)
            if (entry.Question)
                asked << entry.Text;
        return asked;
    };

    AddItem(QStringLiteral("One"));
    ASSERT_TRUE(Show());
    Window->btnPrintNow()->click();
    ASSERT_EQ(Dialogs.Choices, 1) << "the first print asks for the printer";
    EXPECT_TRUE(questions().isEmpty()) << "the print dialog asked about its file";
    ASSERT_TRUE(contents(pdf).startsWith("%PDF"));
    mark(pdf);

    // Not replaced: the print dialog, cancelled, prints nothing.
    AddItem(QStringLiteral("Two"));
    ASSERT_TRUE(Show());
    UI.Answers = {mbNo};
    Dialogs.Answers = {false};
    Window->btnPrintNow()->click();
    ASSERT_EQ(questions().size(), 1);
    EXPECT_TRUE(questions().front().contains(QDir::toNativeSeparators(pdf)))
        << questions().front().toStdString();
    EXPECT_EQ(UI.Entries.back().Buttons, QStringLiteral("Yes/No"));
    EXPECT_EQ(UI.Entries.back().Default, mbNo) << "Enter replaces nothing";
    EXPECT_EQ(Dialogs.Choices, 2);
    EXPECT_EQ(contents(pdf), "printed before");
    EXPECT_EQ(PrintInfo().Items().Count(), 1) << "the queue stays for another try";
    EXPECT_TRUE(Window->isVisible());

    // Not replaced: printed where the print dialog now chooses.
    UI.Answers = {mbNo};
    // The script of the print dialogs is empty again, so the dialog is accepted and the callback
    // points the device at a file that does not exist yet. No second question is needed for it.
    Dialogs.OnChoosePrinter = [&other](IPrintDevice& Device) {
        static_cast<TPrinterDevice&>(Device).SetOutputFileName(other);
    };
    Window->btnPrintNow()->click();
    EXPECT_EQ(Dialogs.Choices, 3);
    EXPECT_EQ(contents(pdf), "printed before");
    EXPECT_TRUE(contents(other).startsWith("%PDF"));
    EXPECT_EQ(PrintInfo().Items().Count(), 0);

    // Replaced, when the user says so; and on printing.
    mark(other);
    // The first round replaces the marked text, the second the PDF the first has just made, so a
    // Yes given for one print does not count for the next.
    for (const QString& item : {QStringLiteral("Three"), QStringLiteral("Four")}) {
        AddItem(item);
        ASSERT_TRUE(Show());
        UI.Answers = {mbYes};
        Window->btnPrintNow()->click();
        EXPECT_EQ(Dialogs.Choices, 3) << "the file chosen before, asked about";
        EXPECT_TRUE(contents(other).startsWith("%PDF"));
        EXPECT_EQ(PrintInfo().Items().Count(), 0);
    }
    // The two refusals and the two replacements asked one question each; the very first print
    // asked none, as the print dialog had just been shown.
    EXPECT_EQ(questions().size(), 4);
    EXPECT_TRUE(UI.Messages().empty());
}

// A PDF that cannot be written says why and names the file; the file that
// was there stays as it was, and so does the queue, for another try.
TEST_F(PrintPreview, APdfThatCannotBeWrittenSaysWhyAndKeepsTheFileAndTheQueue)
{
    const QString pdf = Root.path() + QStringLiteral("/Ruvelo Report.pdf");
    // The folder is never made, so a file in it cannot be opened for writing.
    const QString nowhere = Root.path() + QStringLiteral("/missing/Ruvelo Report.pdf");
    auto printer = std::make_unique<TPrinterDevice>();
    printer->SetForcePdf(true);
    // Taken before the device is moved into the queue; the object itself stays the same, so the
    // reference holds while the queue keeps this device.
    TPrinterDevice& device = *printer;
    PrintInfo().SetPrintDevice(std::move(printer));
    Make();
    const auto contents = [&pdf] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("printed before");
    }
    AddItem(QStringLiteral("One"));
    enum TFault
    {
        None,
        FullDisk,
        // Every file cut short as on a disk that fills up while the PDF is
        // made.
        CutShort,
    };
    const struct
    {
        QString File;
        TFault Fault;
        QString Message;
    } cases[] = {
        {pdf, FullDisk, QStringLiteral("Cannot save \"%1\": the disk is full").arg(pdf)},
        {nowhere, None,
         QStringLiteral("Cannot save \"%1\": the folder \"%2\" does not exist")
             .arg(nowhere, QDir::toNativeSeparators(Root.path() + QStringLiteral("/missing")))},
        {pdf, CutShort,
         QStringLiteral("Cannot save \"%1\": the document could not be made in full").arg(pdf)},
    };
    // The cases share one queued item, which is there for the next round only because the failure
    // before it left the queue alone.
    for (const auto& c : cases) {
        device.SetOutputFileName(c.File);
        ASSERT_TRUE(Show());
        UI.Entries.clear();
        // The file is there: the user says to replace it.
        UI.Answers = {mbYes};
        if (c.Fault == CutShort) {
            // In force for this block alone, so the click has to be inside it; files can be
            // written in full again once the block ends.
            const TFileSizeLimit limit(500);
            Window->btnPrintNow()->click();
        } else {
            // For the missing folder the fault is set on pdf, a file this print does not write.
            // Failed() then stays 0 and the message comes from the folder alone.
            const TWriteFaultScope full(c.Fault == FullDisk ? c.File : pdf);
            Window->btnPrintNow()->click();
            EXPECT_EQ(full.Failed(), c.Fault == FullDisk ? 1 : 0);
        }
        EXPECT_EQ(UI.Messages(), std::vector<QString>{c.Message});
        // In two of the cases this very file was the target and the user had agreed to replace it;
        // the failed print must still leave the old contents.
        EXPECT_EQ(contents(), "printed before");
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        EXPECT_EQ(Queued(), QStringList{QStringLiteral("One")}) << "the queue stays for another try";
        EXPECT_TRUE(Window->isVisible());
    }

    // Printed again where it was to go, when the user says so.
    device.SetOutputFileName(pdf);
    UI.Entries.clear();
    UI.Answers = {mbYes};
    Window->btnPrintNow()->click();
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_TRUE(contents().startsWith("%PDF"));
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(device.OutputFile(QLatin1String(TPrintQueue::JobTitle)), pdf);
}

// A print that failed (here on a full disk) sends the next Print Now back
// to the print dialog, whether straight away or after Print Later and the
// preview shown again, since the preview lives as long as the program: the
// print then goes where the dialog now chooses, every page of it.
TEST_F(PrintPreview, AFailedPrintAsksWhereToPrintTheNextTime)
{
    const QString pdf = Root.path() + QStringLiteral("/Ruvelo Report.pdf");
    auto printer = std::make_unique<TPrinterDevice>();
    printer->SetForcePdf(true);
    TPrinterDevice& device = *printer;
    PrintInfo().SetPrintDevice(std::move(printer));
    Make();
    // Counts the page objects in the raw PDF. The line break after /Page keeps the /Pages node out
    // of the count, and -1 marks a file that cannot be opened.
    const auto pagesIn = [](const QString& File) {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count("/Type /Page\n") : qsizetype(-1);
    };
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after Print Later" : "straight away");
        AddItem(QStringLiteral("One"), 1.0f);
        AddItem(QStringLiteral("Two"), 1.5f);
        device.SetOutputFileName(pdf);
        // Cleared before the second round, because the callback set in the first would send this
        // print elsewhere and refers to a string that ended with that round.
        Dialogs.OnChoosePrinter = {};
        ASSERT_TRUE(Show());
        ASSERT_EQ(PrintInfo().Pages().Count(), 2);
        UI.Entries.clear();
        {
            // The fault covers the first attempt only; the second, after this block, finds the
            // disk writable, so what it does depends on the choice of file alone.
            const TWriteFaultScope full(pdf);
            Window->btnPrintNow()->click();
            EXPECT_EQ(full.Failed(), 1);
        }
        EXPECT_EQ(UI.Messages(),
                  std::vector<QString>{QStringLiteral("Cannot save \"%1\": the disk is full").arg(pdf)});
        EXPECT_EQ(Queued(), (QStringList{"One", "Two"})) << "the queue stays for another try";
        if (reopened) {
            Window->btnLater()->click();
            ASSERT_FALSE(Window->isVisible());
            ASSERT_TRUE(Show());
        }

        // Taken after the failed print, so that the one dialog more belongs to the next Print Now
        // and not to the attempt that failed.
        const int asked = Dialogs.Choices;
        // A different file in each round, so the pages counted come from this round's print and
        // there is no existing file to ask about.
        const QString elsewhere =
            Root.path() + (reopened ? QStringLiteral("/reopened.pdf") : QStringLiteral("/elsewhere.pdf"));
        Dialogs.OnChoosePrinter = [&elsewhere](IPrintDevice& Device) {
            static_cast<TPrinterDevice&>(Device).SetOutputFileName(elsewhere);
        };
        UI.Entries.clear();
        Window->btnPrintNow()->click();
        EXPECT_EQ(Dialogs.Choices, asked + 1) << "the print dialog again";
        EXPECT_TRUE(UI.Messages().empty());
        EXPECT_EQ(pagesIn(elsewhere), 2) << "every page";
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_TRUE(Queued().isEmpty());
        EXPECT_FALSE(Window->isVisible());
    }
}

// A print that fails says why above the preview, which stays on top of
// every window: the message belongs to the preview even while another
// window is the active one (the print dialog, closing, gave the activation
// back to the main window), so that it is not hidden beneath the preview
// while it blocks every window. Once it is answered, the preview's buttons
// answer again, and the queue is there for another try.
TEST_F(PrintPreview, APrintThatFailsSaysWhyAboveThePreview)
{
    const QString pdf = Root.path() + QStringLiteral("/Ruvelo Report.pdf");
    auto printer = std::make_unique<TPrinterDevice>();
    printer->SetForcePdf(true);
    printer->SetOutputFileName(pdf);
    PrintInfo().SetPrintDevice(std::move(printer));
    Make();
    AddItem(QStringLiteral("One"));
    // Stands in for the program's main window, so that a window other than the preview can be the
    // active one when the message comes up.
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Ruvelo"));
    mainWindow.resize(400, 300);
    mainWindow.show();
    ASSERT_TRUE(WaitForExposed(&mainWindow));
    ASSERT_TRUE(Show());
    ASSERT_TRUE(WaitForExposed(Window.get()));
    ASSERT_TRUE(Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The message must belong to the preview in both rounds; a box that simply took the active
    // window as its owner would pass only the second.
    for (const bool mainActive : {true, false}) {
        SCOPED_TRACE(mainActive ? "the main window active" : "the preview active");
        QWidget* active = mainActive ? &mainWindow : static_cast<QWidget*>(Window.get());
        active->activateWindow();
        ASSERT_TRUE(WaitForActive(active));
        // In place before the click, as the message is a real modal box and the click returns only
        // once the box has been answered. A new user each round starts with empty lists.
        TMessageBoxUser user;
        {
            const TWriteFaultScope full(pdf);
            QTest::mouseClick(Window->btnPrintNow(), Qt::LeftButton);
        }
        ASSERT_EQ(user.Messages,
                  std::vector<QString>{QStringLiteral("Cannot save \"%1\": the disk is full").arg(pdf)});
        EXPECT_EQ(user.Owners, std::vector<const QWidget*>{Window.get()}) << "above the preview";
        // The box is closed again, so it no longer blocks the other windows.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(Queued(), QStringList{QStringLiteral("One")}) << "the queue stays for another try";
        EXPECT_TRUE(Window->isVisible());
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }

    // The preview answers its buttons again.
    TMessageBoxUser user;
    QTest::mouseClick(Window->btnPrintNow(), Qt::LeftButton);
    EXPECT_TRUE(user.Messages.empty());
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(Window->isVisible());
}

// A report of the sample farm: with Names, each mob's name month by month,
// one group per enterprise; else each mob's sex, age and breed.
class TSampleReport : public TFrameReport
{
public:
    // Sorts the mobs into groups first, since the grid's groups, row counts and captions are taken
    // from them, and then gives the grid a callback that works out a cell's text when it is asked
    // for.
    TSampleReport(TFarm& AFarm, bool Names) : FNames(Names)
    {
        TPlan* plan = AFarm.Plans().Plans(0);
        for (int e = 0; e < plan->Enterprises().Count(); ++e) {
            std::vector<TMob*> mobs;
            for (int m = 0; m < plan->Enterprises().Enterprises(e)->Mobs().Count(); ++m)
                mobs.push_back(plan->Enterprises().Enterprises(e)->Mobs().Mobs(m));
            FGroups.push_back(mobs);
        }
        // One group without a caption: the first two mobs of the first enterprise and the first of
        // the second, so the farm must have at least these.
        if (!Names)
            FGroups = {{FGroups[0][0], FGroups[0][1], FGroups[1][0]}};
        TFairReport* grid = FairReport();
        grid->SetGroupCount(static_cast<int>(FGroups.size()));
        // The mob and twelve months, or the mob and three details.
        const int columns = Names ? 13 : 4;
        grid->ColHeader().SetRowCount(1);
        grid->ColHeader().SetColCount(columns);
        grid->Data().SetColCount(columns);
        for (int g = 0; g < grid->GroupCount(); ++g) {
            grid->Groups(g).Data().SetRowCount(static_cast<int>(FGroups[static_cast<std::size_t>(g)].size()));
            grid->Groups(g).SetCaption(Names ? plan->Enterprises().Enterprises(g)->Name() : QString());
        }
        // The callback keeps this by reference, so the farm has to outlive the report.
        const TMonthList& months = AFarm.Cal()->Display().Months();
        grid->SetOnGetCell([this, &months](TFairReport*, TReportCell& ACell) {
            if (ACell.BandType() == btColHeader) {
                InitHeader1Cell(ACell, rfClassic, meNone);
                static const QStringList details{"Mob", "Sex", "Start Age", "Breed"};
                // Column 0 is the mob, so the months are one off: column 1 shows month 0.
                ACell.SetText(ACell.Col() == 0 ? QStringLiteral("Mob")
                              : FNames         ? months.Months(ACell.Col() - 1)->ShortCaption()
                                               : details.value(ACell.Col()));
                return;
            }
            InitDataCell(ACell, rfClassic, meNone);
            const TMob* mob =
                FGroups.at(static_cast<std::size_t>(ACell.Group())).at(static_cast<std::size_t>(ACell.Row()));
            // The mob goes by the name in force in the first month displayed. The month columns
            // use MostRecent as well, so a month without a name of its own repeats the earlier
            // one.
            if (ACell.Col() == 0)
                ACell.SetText(mob->Names().MostRecent(months.First()->Code()));
            else if (FNames)
                ACell.SetText(mob->Names().MostRecent(months.Months(ACell.Col() - 1)->Code()));
            else if (ACell.Col() == 1)
                ACell.SetText(mob->MobClass().Sex().Name());
            else if (ACell.Col() == 2)
                ACell.SetText(QString::number(mob->StartAge()));
            else
                ACell.SetText(mob->MobClass().BreedAsString());
        });
        // Heads the queued items: with a group's caption and the farm it gives Mob Names Sheep for
        // Hill Farm.
        SetPageName(Names ? QStringLiteral("Mob Names") : QStringLiteral("Mob Details"));
    }

private:
    bool FNames;
    // By group and row, in the order of the grid, which is how the callback finds a cell's mob.
    // The pointers belong to the farm.
    std::vector<std::vector<TMob*>> FGroups;
};

// Two report views of the sample farm queued, the preview on the first
// page of the system's printer (a PDF file here), then printed. The
// picture is kept as docs/print-preview.png.
TEST_F(PrintPreview, PictureOfTwoReportViewsOfTheSampleFarm)
{
    TFarm* farm = FarmData().AddFarm();
    FillSampleFarm(*farm);
    farm->SetFileName(QStringLiteral("Hill Farm.rvl"));
    const QString pdf = Root.path() + QStringLiteral("/Ruvelo Report.pdf");
    auto printer = std::make_unique<TPrinterDevice>();
    printer->SetForcePdf(true);
    printer->SetOutputFileName(pdf);
    PrintInfo().SetPrintDevice(std::move(printer));
    Make();

    TSampleReport names(*farm, true);
    TSampleReport details(*farm, false);
    for (TSampleReport* report : {&names, &details}) {
        report->resize(700, 400);
        report->SetSelObject(farm);
        report->Refresh();
        report->AddToPrintQueue(true);
    }
    // Three items from two reports: the names are queued once for each enterprise's group, the
    // details as a single group.
    EXPECT_EQ(Queued(), (QStringList{"Mob Names Sheep for Hill Farm", "Mob Names Beef for Hill Farm",
                                     "Mob Details for Hill Farm"}));
    ASSERT_TRUE(Show());
    Window->resize(1100, 800);
    QApplication::processEvents();
    Select(PrintInfo().Items().Items(0));
    EXPECT_EQ(Window->PageNum(), 0);
    EXPECT_EQ(PrintInfo().Pages().Count(), 1);
    const QImage picture = Grab(*Window);
    Keep(picture, QStringLiteral("print-preview"));

    // The page shows the blocks' grey and black on white.
    const QLabel* image = Window->Image1();
    const QImage page = image->pixmap().toImage();
    // Counts the pixels darker than 160 on the scale of 0 to 255. More than one in a hundred must
    // be that dark, so a blank page fails.
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    EXPECT_GT(ink, page.width() * page.height() / 100);

    Window->btnPrintNow()->click();
    // The text after << is worked out only when the check fails, and then there is a first message
    // to read.
    EXPECT_TRUE(UI.Messages().empty()) << UI.Messages().front().toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(PrintInfo().Items().Count(), 0);
    if (const QString keep = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR"); !keep.isEmpty()) {
        // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
        QFile::remove(QDir(keep).filePath(QStringLiteral("print-preview.pdf")));
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("print-preview.pdf")));
    }
}

} // namespace
