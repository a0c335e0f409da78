/*
 * Checks what the base view gives to the views built on it: captions, export, printing, rescaling
 * and its callbacks. A typical test builds a recording frame, gives it a page name or a selected
 * object, calls Refresh and then reads back the header, the toolbar or the list of recorded calls.
 * Export is tested through a subclass that can fail half-way, once by direct call and once through
 * the button. PrintInfo, RuveloPersist and FarmData are shared state reached through free
 * functions, so a preview callback or text size set there affects the frames at their next Refresh
 * or RefreshScale. The rectangle and scaling rules are static and are tested with plain numbers.
 */
#include "controls/fields/EditPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/stream/Errors.h"
#include "core/stream/FileWrite.h"
#include "shell/frames/FrameProperties.h"
#include "shell/frames/ViewForms.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/RecordingFrame.h"
#include "shell/tests/ShellTestTools.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A view whose export writes two lines, or fails half-way when asked.
class TExportingFrame : public TRecordingFrame
{
public:
    using TRecordingFrame::TRecordingFrame;
    // The header line goes out before the failure, so a failed export has already produced output.
    // That is what lets a test tell an export that replaces the file at the end from one that
    // overwrites it as it goes.
    void ExportToFile(QTextStream& F) override
    {
        F << "Month,Cover\n";
        if (Fail)
            throw std::runtime_error("the view could not be read");
        F << "Jul,2100\n";
    }
    // Read at the time of the export, so one frame can fail first and succeed later.
    bool Fail = false;
};

// Fixture for the view tests, with helpers to read and write whole files.
class DisplayFrame : public TShellTest
{
protected:
    // Tests install preview callbacks that capture their own locals by reference, and the callback
    // must not outlive them. The body of this destructor runs before the base fixture's, so
    // whatever that one tears down is still there.
    ~DisplayFrame() override { PrintInfo().SetShowPreview({}); }

    // A file that cannot be opened reads as an empty string, the same as an empty file. Tests that
    // care about absence ask QFile::exists instead.
    static QString ReadAll(const QString& Path)
    {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The ASSERT returns from this helper alone, so the calling test goes on after a failure here.
    // Opening with WriteOnly truncates, so earlier content is gone.
    static void WriteAll(const QString& Path, const QByteArray& Bytes)
    {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }
};

// The name is trimmed before it is joined, so "  Hill  " gives "Cover for Hill", and a name of
// blanks counts as no name. An empty title stays empty even with a named farm, rather than turning
// into " for Hill". The help header is the bare title in each case.
TEST_F(DisplayFrame, CaptionNamesTheObjectOnlyWhenItsCaptionIsNotBlank)
{
    const struct
    {
        const char* Title;
        const char* FarmName; // nullptr: no object
        const char* Expected;
    } cases[] = {
        {"Cover", "Hill", "Cover for Hill"},
        {"Cover", "  Hill  ", "Cover for Hill"},
        {"Cover", "   ", "Cover"},
        {"Cover", nullptr, "Cover"},
        {"", "Hill", ""},
    };
    for (const auto& c : cases) {
        TRecordingFrame frame;
        frame.SetPageName(QLatin1String(c.Title));
        TFarm* farm = nullptr;
        // A null name leaves farm null, which selects no object at all; that differs from a farm
        // whose name is blank, though both give the bare title.
        if (c.FarmName) {
            farm = FarmData().AddFarm();
            farm->SetName(QLatin1String(c.FarmName));
        }
        frame.SetSelObject(farm);
        frame.Refresh();
        EXPECT_EQ(frame.Caption(), QLatin1String(c.Expected))
            << c.Title << " / " << (c.FarmName ? c.FarmName : "-");
        EXPECT_EQ(frame.HelpHeader(), QLatin1String(c.Title));
        // The farm of this case goes before the next one is added, so the cases do not build on
        // each other.
        FarmData().CloseAll();
    }
}

// While floating, the caption goes to the window that holds the view and the view's own header
// label stays empty, so the title is not shown twice.
TEST_F(DisplayFrame, AFloatingViewsCaptionIsItsWindowsTitle)
{
    QWidget window;
    auto* frame = new TRecordingFrame(&window);
    frame->SetIsFloating(true);
    frame->SetPageName(QStringLiteral("Stock Rec."));
    frame->Refresh();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stock Rec."));
    EXPECT_TRUE(frame->Header()->text().isEmpty());
}

// Spaces, colons, slashes and the greater-than sign are dropped, while a full stop stays: "A: b/c
// > d" becomes Abcd and "Stock Rec. for Hill" becomes StockRec.forHill, each with .csv added. The
// second half checks that the real dialog is offered the same name.
TEST_F(DisplayFrame, ExportSuggestsTheCaptionsWordsRunTogether)
{
    EXPECT_EQ(TFrameDisplay::ExportFileName(QStringLiteral("A: b/c > d")), QStringLiteral("Abcd.csv"));
    EXPECT_EQ(TFrameDisplay::ExportFileName(QStringLiteral("Stock Rec. for Hill")),
              QStringLiteral("StockRec.forHill.csv"));

    TExportingFrame frame;
    frame.SetCaption(QStringLiteral("A: b/c > d"));
    QString suggested;
    QString title;
    // Queued before the click because btnExportClick blocks in the dialog's own event loop; the
    // timer fires inside that loop, when the dialog is the active modal widget. Without the reject
    // the test would wait there for a user.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Inside the lambda this returns from the lambda only. The two strings then stay empty and
        // the checks after the click fail as well.
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->reject();
    });
    frame.btnExportClick();
    EXPECT_EQ(suggested, QStringLiteral("Abcd.csv"));
    EXPECT_EQ(title, QStringLiteral("Export As..."));
}

// The extension is replaced, not appended: choosing cover.txt writes cover.csv and leaves no
// cover.txt.
TEST_F(DisplayFrame, ExportWritesTheViewAsCsvUnderTheChosenName)
{
    TExportingFrame frame;
    const QString chosen = FarmFolder() + QStringLiteral("/cover.txt");
    // A save function set here takes the place of the file dialog. It returns the chosen path, and
    // an empty string stands for a cancelled dialog.
    frame.SetSaveDialog([&](TFrameDisplay*, const QString&) { return chosen; });
    frame.btnExportClick();
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(ReadAll(FarmFolder() + QStringLiteral("/cover.csv")),
              QStringLiteral("Month,Cover\nJul,2100\n"));

    frame.SetSaveDialog([](TFrameDisplay*, const QString&) { return QString(); });
    frame.btnExportClick(); // cancelled: nothing happens
}

// Calls ExportTo directly, so the exceptions reach the test instead of being turned into a
// message. An error in the view's own export passes through with its type, and an error of the
// file arrives as EInOutError naming the path.
TEST_F(DisplayFrame, AFailedExportKeepsTheOldFileAndNamesIt)
{
    TExportingFrame frame;
    const QString path = FarmFolder() + QStringLiteral("/cover.csv");
    WriteAll(path, "old export\n");
    frame.Fail = true;
    EXPECT_THROW(frame.ExportTo(path), std::runtime_error);
    EXPECT_EQ(ReadAll(path), QStringLiteral("old export\n")) << "replaced only by a whole new file";

    frame.Fail = false;
    const QString nowhere = FarmFolder() + QStringLiteral("/no/such/folder/cover.csv");
    // A plain try block rather than EXPECT_THROW, because the text of the exception is checked
    // too.
    try {
        frame.ExportTo(nowhere);
        ADD_FAILURE() << "the export could not have been written";
    } catch (const EInOutError& error) {
        EXPECT_TRUE(error.Message().contains(nowhere)) << error.Message().toStdString();
    }
}

// The Export button, the file failing: the message says why and names the
// file, which stays as it was; the next Export writes it.
TEST_F(DisplayFrame, AnExportThatCannotBeWrittenSaysWhyAndKeepsTheOldFile)
{
    TExportingFrame frame;
    frame.Refresh();
    frame.show();
    // The click further down is a real mouse event on the button, so the frame has to be on screen
    // first.
    ASSERT_TRUE(WaitForExposed(&frame));
    auto* exporter = frame.findChild<QToolButton*>(QStringLiteral("btnExport"));
    ASSERT_NE(exporter, nullptr);
    ASSERT_TRUE(exporter->isVisible() && exporter->isEnabled());
    const QString path = FarmFolder() + QStringLiteral("/cover.csv");
    const QString nowhere = FarmFolder() + QStringLiteral("/no/such/folder/cover.csv");
    // Each case gives the path to save to, whether a write fault is put on it, and the whole
    // message expected. The second case needs no simulated fault, since its folder does not exist.
    const struct
    {
        QString File;
        bool Full;
        QString Message;
    } cases[] = {
        {path, true, QStringLiteral("Cannot save \"%1\": the disk is full").arg(path)},
        {nowhere, false,
         QStringLiteral("Cannot save \"%1\": the folder \"%2\" does not exist")
             .arg(nowhere, QDir::toNativeSeparators(FarmFolder() + QStringLiteral("/no/such/folder")))},
    };
    WriteAll(path, "old export\n");
    for (const auto& c : cases) {
        // The lambda refers to the case by reference and is good only while the loop runs. It is
        // replaced after the loop, before the next click.
        frame.SetSaveDialog([&c](TFrameDisplay*, const QString&) { return c.File; });
        UI.Entries.clear();
        {
            // The scope makes writing the named file fail until the brace closes. In the case
            // without a full disk it names other.csv, which this export does not write, so the
            // failure seen is the real one of the missing folder.
            const TWriteFaultScope full(c.Full ? c.File : FarmFolder() + QStringLiteral("/other.csv"));
            QTest::mouseClick(exporter, Qt::LeftButton);
        }
        // Compares the whole list, so a second message for the same failure would also fail the
        // test.
        EXPECT_EQ(UI.Messages(), std::vector<QString>{c.Message});
        EXPECT_EQ(ReadAll(path), QStringLiteral("old export\n"));
        // A failed export must not create the missing folders on its way.
        EXPECT_FALSE(QFileInfo::exists(FarmFolder() + QStringLiteral("/no")));
    }
    // No fault is in force now, so the same button and the same frame write the file that was kept
    // through both failures.
    frame.SetSaveDialog([&path](TFrameDisplay*, const QString&) { return path; });
    UI.Entries.clear();
    QTest::mouseClick(exporter, Qt::LeftButton);
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_EQ(ReadAll(path), QStringLiteral("Month,Cover\nJul,2100\n"));
}

// The second click opens the preview again but adds nothing to the queue. The count of queued
// prints runs 1 after two clicks, 2 after a refresh and a click, and 4 after two clicks with the
// suppression off.
TEST_F(DisplayFrame, TwoPrintClicksQueueTheViewOnce)
{
    TRecordingFrame frame;
    auto* print = frame.findChild<QToolButton*>(QStringLiteral("btnPrint"));
    ASSERT_NE(print, nullptr);
    frame.Refresh();
    EXPECT_FALSE(print->isEnabled()) << "nothing can print before the print preview is there";

    int previews = 0;
    PrintInfo().SetShowPreview([&previews] { ++previews; });
    // The preview callback was installed after the first Refresh, and the button takes notice of
    // it in this one.
    frame.Refresh();
    ASSERT_TRUE(print->isEnabled());
    print->click();
    print->click();
    EXPECT_EQ(frame.Queued, QList<bool>{true});
    // Previews count clicks, not queued prints, so two clicks give 2 here against one entry in
    // Queued.
    EXPECT_EQ(previews, 2);
    frame.Refresh();
    print->click();
    EXPECT_EQ(frame.Queued.size(), 2) << "a refresh lets the view queue again";

    frame.SetSuppressDblPrinting(false);
    frame.Refresh();
    print->click();
    print->click();
    EXPECT_EQ(frame.Queued.size(), 4);
    // Takes effect on the button at once, without a Refresh, even though a preview is installed.
    frame.EnablePrintExport(false, true);
    EXPECT_FALSE(print->isEnabled());
}

// A view hides its Print and Export while it floats and shows them again
// after the refresh that set their state.
TEST_F(DisplayFrame, PrintAndExportKeepTheirStateWhenTheViewShowsThemAgain)
{
    // The two passes disable Print for different reasons. In the first it is allowed but there is
    // no preview; in the second there is a preview but it is turned off. Export is turned off in
    // both.
    for (const bool preview : {false, true}) {
        if (preview)
            PrintInfo().SetShowPreview([] {});
        TRecordingFrame frame;
        auto* print = frame.findChild<QToolButton*>(QStringLiteral("btnPrint"));
        auto* exporter = frame.findChild<QToolButton*>(QStringLiteral("btnExport"));
        ASSERT_NE(print, nullptr);
        ASSERT_NE(exporter, nullptr);
        frame.Refresh();
        frame.EnablePrintExport(!preview, false);
        // The toolbar action and the button in it share one object name, and the type passed to
        // findChild picks between them. Hiding and showing goes through the action, and it must
        // not bring the button back enabled.
        for (const bool shown : {false, true})
            for (const char* name : {"btnPrint", "btnExport"})
                frame.Toolbar()->findChild<QAction*>(QLatin1String(name))->setVisible(shown);
        EXPECT_FALSE(print->isEnabled()) << (preview ? "print turned off" : "no print preview");
        EXPECT_FALSE(exporter->isEnabled()) << (preview ? "print turned off" : "no print preview");
    }
}

// The ready flag belongs to the print queue, not to the view. A view that goes away while the flag
// is false has to set it again, as no refresh of that view can follow.
TEST_F(DisplayFrame, DestroyingAViewLetsTheNextOneQueue)
{
    PrintInfo().SetReady(false);
    {
        TRecordingFrame frame;
    }
    EXPECT_TRUE(PrintInfo().Ready());
}

// Going from text size 8 to 10 multiplies geometry by 1.25, and halves round to the even number: a
// left of 10 gives 12.5 and becomes 12, while a field width of 70 gives 87.5 and becomes 88. Fonts
// set on a control grow with it.
TEST_F(DisplayFrame, RescalingGrowsGeometryAndOwnFontsWithTheTextSize)
{
    TRecordingFrame frame;
    auto* content = new QWidget(&frame);
    content->setGeometry(10, 60, 200, 100);
    auto* own = new QLabel(QStringLiteral("Cover"), content);
    own->setGeometry(8, 40, 80, 16);
    own->setFont(ArialFont(8));
    // This label has no font set on it. Scaling it as well as its parent would enlarge it twice.
    auto* inherited = new QLabel(QStringLiteral("kg DM/ha"), content);
    auto* field = new TEditPanel(content);
    field->SetFieldWidth(70);
    // Works on a copy of the font, so the new size counts only once it is passed back with
    // SetFieldFont.
    TControlFont fieldFont = field->FieldFont();
    fieldFont.Font.setPointSize(8);
    field->SetFieldFont(fieldFont);
    auto* inner = new TRecordingFrame(content);
    // Taken before the rescale, since the height expected later is 1.25 times this one.
    const int headerHeight = frame.Header()->maximumHeight();

    RuveloPersist().SetScreenText(10);
    frame.RefreshScale();
    EXPECT_EQ(frame.LastScale(), 10);
    EXPECT_EQ(content->geometry(), QRect(12, 75, 250, 125)) << "12.5 goes to the even 12";
    EXPECT_EQ(own->geometry(), QRect(10, 50, 100, 20));
    EXPECT_EQ(own->font().pointSize(), 10);
    EXPECT_EQ(inherited->font().pointSize(), frame.font().pointSize())
        << "a borrowed font follows its parent";
    EXPECT_EQ(frame.font().pointSize(), 11);
    EXPECT_EQ(field->FieldWidth(), 88);
    EXPECT_EQ(field->FieldFont().Font.pointSize(), 10);
    EXPECT_EQ(frame.Header()->maximumHeight(), Nearest(headerHeight * 1.25));
    EXPECT_EQ(inner->LastScale(), 10) << "a view inside rescales itself";

    // A second RefreshScale at the same text size must leave everything alone; a repeated factor
    // would turn the label's width of 100 into 125.
    const QRect before = own->geometry();
    frame.RefreshScale();
    EXPECT_EQ(own->geometry(), before) << "nothing happens while the size stays";
}

TEST_F(DisplayFrame, AFieldValueFontWithoutItsOwnSizeComesBackAsItStarted)
{
    TRecordingFrame frame;
    // Made before it has a parent, as a view's panel may be, its value
    // fonts name nothing of their own.
    auto* field = new TEditPanel;
    field->setParent(&frame);
    // The value is drawn on the field's own font, which fills in what the
    // value font does not name.
    const auto drawnSize = [field] { return field->ReadOnlyFont().Font.resolve(field->font()).pointSize(); };
    // The precondition of the test: the value font does not carry a point size of its own. If it
    // did, the test would exercise the ordinary case instead.
    ASSERT_FALSE(field->ReadOnlyFont().Font.resolveMask() & QFont::SizeResolved);
    // Sizes are compared with those at the start, so the test does not depend on the default text
    // size or font.
    const int start = RuveloPersist().ScreenText();
    const int startSize = drawnSize();

    RuveloPersist().SetScreenText(start + 2);
    frame.RefreshScale();
    EXPECT_EQ(drawnSize(), startSize + 2);
    // Goes back down by the same step. A size fixed into the value font on the way up must not
    // leave the value larger or smaller than it began.
    RuveloPersist().SetScreenText(start);
    frame.RefreshScale();
    EXPECT_EQ(drawnSize(), startSize) << "the value draws as in a field opened at this size";
}

// The item keeps 40 by 20 where the factor 10/8 would give 50 by 25, while its font does go from 8
// to 10 points.
TEST_F(DisplayFrame, AButtonBarItemKeepsItsGeometryButNotItsFont)
{
    TButtonBar bar;
    TButtonBarItem* item = bar.Add();
    item->setGeometry(0, 0, 40, 20);
    item->setFont(ArialFont(8));
    TFrameDisplay::ScaleControl(item, 8, 10);
    EXPECT_EQ(item->geometry(), QRect(0, 0, 40, 20));
    EXPECT_EQ(item->font().pointSize(), 10);
}

// The field itself grows by 1.25, from 100 by 20 to 125 by 25, but its button keeps a width of 17
// and has to be moved to the new right end.
TEST_F(DisplayFrame, ADateFieldPlacesItsOwnButton)
{
    QWidget holder;
    auto* field = new TTavlDateEdit(&holder);
    field->setGeometry(0, 0, 100, 20);
    // Qt holds back resize events for hidden widgets, so the holder is shown and the pending
    // events are processed before the button's place is read.
    holder.show();
    TFrameDisplay::ScaleControl(field, 8, 10);
    QApplication::processEvents();
    EXPECT_EQ(field->geometry(), QRect(0, 0, 125, 25));
    const QRect button = field->Button()->geometry();
    EXPECT_EQ(button.width(), 17) << "not scaled";
    // QRect::right is the last column inside the rectangle, hence the minus one. The gap at the
    // right must equal the gap at the top: a top of 2 in a width of 125 asks for a right of 122.
    EXPECT_EQ(button.right(), field->width() - 1 - button.top())
        << "at the field's right end, inside its frame";
}

// Widths and heights are in printer dots, and the right and bottom edges are exclusive. Across: 67
// of margin, 3500 of content and 67 again make 3634. Down: the frame starts at 67, the header of
// 167 ends at 234, the content of 1000 ends at 1234, and the lower margin makes 1301.
TEST_F(DisplayFrame, PrintRectsAt600DotsPerInch)
{
    TPrintRects r;
    TFrameDisplay::CalcPrintRects(3500, 1000, r, true, true, true, 600);
    EXPECT_EQ(r.Header.Height(), 167);
    EXPECT_EQ(r.Frame.Left, 67);
    // The logo is inset by 41 on its left, top and bottom, so its height is 167 - 82 = 85, and its
    // width is five times that, 425. It starts at 67 + 41 = 108 and ends at 533, where the caption
    // begins.
    EXPECT_EQ(r.Logo.Left - r.Frame.Left, 41);
    EXPECT_EQ(r.Logo.Height(), 85);
    EXPECT_EQ(r.Logo.Width(), 425);
    EXPECT_EQ(r.BoundWidth(), 3634);
    EXPECT_EQ(r.Bound, (TPrintRect{0, 0, 3634, 67 + 167 + 1000 + 67}));
    EXPECT_EQ(r.Frame, (TPrintRect{67, 67, 3567, 1234}));
    EXPECT_EQ(r.Logo, (TPrintRect{108, 108, 533, 193}));
    EXPECT_EQ(r.Caption, (TPrintRect{533, 67, 3567, 234}));
    EXPECT_EQ(r.Client, (TPrintRect{67, 234, 3567, 1234}));

    // The same r is used again, so header and caption must be reset to no height and not keep the
    // values of the first call.
    TFrameDisplay::CalcPrintRects(3500, 1000, r, false, true, true, 600);
    EXPECT_EQ(r.Header.Height(), 0);
    EXPECT_EQ(r.Client.Top, 67) << "the content starts at the top margin";
    EXPECT_EQ(r.Caption.Height(), 0);

    // With the last two flags off as well the margins go, and the bounds are exactly as high as
    // the content.
    TFrameDisplay::CalcPrintRects(3500, 1000, r, false, false, false, 600);
    EXPECT_EQ(r.Frame.Top, 0);
    EXPECT_EQ(r.Bound.Bottom, 1000);
}

// Draws at 72 dots per inch onto a white image and samples single pixels: the frame's left and
// right edges, the lower edge of the header band, the shadow to the right of the frame, and one
// point of the content, which must stay white.
TEST_F(DisplayFrame, PrintHeaderFramesTheGroupWithAShadow)
{
    TRecordingFrame frame;
    TPrintRects r;
    TFrameDisplay::CalcPrintRects(300, 100, r, true, true, true, 72);
    // Four pixels more than the bounds each way, so that the samples beside the frame lie inside
    // the image.
    QImage image(r.BoundWidth() + 4, r.BoundHeight() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter canvas(&image);
        frame.DrawPrintHeader(canvas, 72, r);
    }
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(r.Frame.Left, r.Frame.Top + 50), black);
    EXPECT_EQ(image.pixel(r.Frame.Right - 1, r.Client.Top + 50), black);
    EXPECT_EQ(image.pixel(r.Frame.Left + 100, r.Header.Bottom - 1), black) << "the header band's lower edge";
    EXPECT_EQ(image.pixel(r.Frame.Right + 2, r.Client.Top + 50), black) << "the shadow";
    EXPECT_EQ(image.pixel(r.Frame.Right + 3, r.Client.Top + 50), black);
    EXPECT_EQ(image.pixel(r.Frame.Left + 100, r.Client.Top + 50), qRgb(255, 255, 255));
}

// A view without an object has neither calendar nor sub-caption. With a farm it uses that farm's
// calendar and takes the sub-caption from its display range; with the root object it uses the
// root's calendar and has no farm.
TEST_F(DisplayFrame, TheCalendarIsTheFarmsOrTheRootsOrNone)
{
    TRecordingFrame frame;
    EXPECT_EQ(frame.Cal(), nullptr);
    EXPECT_TRUE(frame.SubCaption().isEmpty());
    TFarm* farm = FarmData().AddFarm();
    farm->Clear();
    frame.SetSelObject(farm);
    EXPECT_EQ(frame.Cal(), farm->Cal());
    EXPECT_EQ(frame.Farm(), farm);
    EXPECT_EQ(frame.SubCaption(), farm->Cal()->Display().Caption());
    EXPECT_FALSE(frame.SubCaption().isEmpty());
    frame.SetSelObject(&FarmData());
    EXPECT_EQ(frame.Cal(), &FarmData().Cal());
    EXPECT_EQ(frame.Farm(), nullptr);
}

// A month code is the year times 100 plus the month, so 202307 shows as " Jul 23", with a leading
// space. A new month tidies up and then refreshes, in that order; setting the same month again
// does nothing.
TEST_F(DisplayFrame, MonthAndLockRefreshOnlyWhenTheyChange)
{
    TRecordingFrame frame;
    EXPECT_TRUE(frame.MonthAsString().isEmpty());
    frame.SetMonthCode(202307);
    EXPECT_EQ(frame.MonthAsString(), QStringLiteral(" Jul 23"));
    EXPECT_EQ(frame.Calls, (QStringList{QStringLiteral("TidyUp"), QStringLiteral("Refresh")}));
    frame.Calls.clear();
    frame.SetMonthCode(202307);
    // The lock really changes here, and without an object no refresh follows. It also makes the
    // unlocking below a change, which then refreshes but does not tidy up.
    frame.SetLocked(true);
    EXPECT_TRUE(frame.Calls.isEmpty()) << "locking refreshes only a view that shows an object";
    frame.SetSelObject(FarmData().AddFarm());
    frame.Calls.clear();
    frame.SetLocked(false);
    EXPECT_EQ(frame.Calls, QStringList{QStringLiteral("Refresh")});
}

// The base class can be created, so its export hooks are not pure virtual but throw
// std::logic_error when a view has not overridden them. The group functions do have a default: one
// group, captioned "Default".
TEST_F(DisplayFrame, TheExportHooksOfTheBaseAreAbstract)
{
    TFrameDisplay frame;
    QStringList lines;
    QString text;
    QTextStream stream(&text);
    EXPECT_THROW(frame.CSV(), std::logic_error);
    EXPECT_THROW(frame.GetCSV1(lines), std::logic_error);
    EXPECT_THROW(frame.CopyToClipboard(), std::logic_error);
    EXPECT_THROW(frame.ExportToFile(stream), std::logic_error);
    EXPECT_EQ(frame.GroupCount(), 1);
    EXPECT_EQ(frame.GroupCaption(0), QStringLiteral("Default"));
}

// Covers three signals to the user: a click on the help label passes on the page name, a warning
// gets a bullet in front and an empty one hides it, and Expand calls its callback.
TEST_F(DisplayFrame, HelpWarningAndExpand)
{
    TRecordingFrame frame;
    QString page;
    frame.SetHelpPage(QStringLiteral("cover"));
    frame.SetOnHelp([&page](QObject*, const QString& Page) { page = Page; });
    auto* learnMore = frame.findChild<QLabel*>(QStringLiteral("lblLearnMore"));
    ASSERT_NE(learnMore, nullptr);
    QTest::mouseClick(learnMore, Qt::LeftButton);
    EXPECT_EQ(page, QStringLiteral("cover"));

    auto* warning = frame.findChild<QLabel*>(QStringLiteral("lblWarningX"));
    frame.ShowWarning(QStringLiteral("Run does not cover the year"));
    EXPECT_EQ(warning->text(), QStringLiteral("\u2022 Run does not cover the year"));
    // A widget in a QToolBar is shown and hidden through its action, so visibility is read from
    // the action and the text from the label.
    auto* shown = frame.Toolbar()->findChild<QAction*>(QStringLiteral("lblWarningX"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    frame.ShowWarning(QString());
    EXPECT_FALSE(shown->isVisible());

    int expands = 0;
    frame.SetOnExpand([&expands](QObject*) { ++expands; });
    frame.SetShowExpand(true);
    frame.Refresh();
    auto* expand = frame.findChild<QToolButton*>(QStringLiteral("btnExpand"));
    ASSERT_NE(expand, nullptr);
    // The frame itself is not shown, so isVisible would be false; isVisibleTo asks whether the
    // button would appear if the frame did.
    EXPECT_TRUE(expand->isVisibleTo(&frame));
    expand->click();
    EXPECT_EQ(expands, 1);
}

// A floating page fits its window around a card of 320 by 233: two pixels more in width, and in
// height the title bar, the dock and two pixels. A docked page keeps the card's size and centres
// it across only: (500 - 320) / 2 = 90 from the left, with the top fixed at 27.
TEST_F(DisplayFrame, APropertyPageIsACentredCard)
{
    TViewForm* form = FormRegistry().AddForm(ClassOfFrame<TFrameProperties>());
    // The cast is valid because the form was created for this frame class. Form and page are not
    // touched after the registry is cleared.
    auto* page = static_cast<TFrameProperties*>(form->Frame());
    const int captionButton = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_EQ(form->size(), QSize(322, captionButton + 233 + page->Dock()->height() + 2));
    EXPECT_EQ(page->PageName(), QStringLiteral("Properties"));
    EXPECT_FALSE(page->Sizeable());
    FormRegistry().Clear();

    TFrameProperties docked;
    docked.resize(500, 400);
    docked.Refresh();
    EXPECT_TRUE(docked.Dock()->isHidden());
    EXPECT_EQ(docked.PanelBack()->geometry(), QRect(90, 20 + 7, 320, 233));
}

} // namespace
