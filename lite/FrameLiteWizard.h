#pragma once

#include "shell/frames/FrameDisplay.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TPlan;
class TStoreObject;

// The base of the Lite edition's wizards: a 400 x 400 frame whose pages lie
// above a bottom bar with Cancel at the left and "<< Prev" and "Next >>" at
// the right. The Lite main frame hosts one at a time in place of its home
// grid: it opens the undo step and takes the snapshot before it shows the
// wizard, so a wizard adds no step of its own, and a wizard writes the model
// only when it finishes on its last page. Cancel, and finishing, close the
// wizard through the frame's close-box event; the host hides it then.
//
// A wizard puts its pages into PageLayout and shows one at a time. The
// SelObject is the farm; the edit variants are given the object to edit as
// their SubObject after it.
//
// It is 400 x 400 at the usual text size and grows with the text: its
// pages, its buttons and the size it asks its host for. A page it has no
// room for scrolls above the buttons, which stay in sight.
class TFrameLiteWizard : public TFrameDisplay
{
public:
    using TSelectObjectEvent = std::function<void(TStoreObject* Sender)>;
    static constexpr int WizardSize = 400;

    explicit TFrameLiteWizard(QWidget* Parent = nullptr);
    ~TFrameLiteWizard() override;

    // The screen text size applied; a wizard reads the model when it is
    // shown.
    void Refresh() override;
    void TidyUp() override;
    // The pages, the buttons and the fixed size follow the text size.
    void RefreshScale() override;

    // One page back; nothing in the base.
    virtual void PrevPage1();
    // One page on, or finish on the last page; nothing in the base.
    virtual void NextPage1();
    virtual int RequiredWidth() const { return WizardSize; }
    virtual int RequiredHeight() const { return WizardSize; }
    // The object the wizard made or edits; none in the base.
    virtual TStoreObject* SubObject() const { return nullptr; }
    // The farm's objects the wizard holds (its object, and those its working
    // copy names), which a command that frees objects may take away: the
    // view closes a wizard that holds one that went. Null entries hold
    // nothing.
    virtual std::vector<const TUndoObject*> HeldObjects() const;
    // The object to edit, for the edit variants; each wizard says what it
    // does with one.
    virtual void SetSubObject(TStoreObject* Value) = 0;

    // What the user entered differs from what the wizard showed as it
    // opened (an edit variant: from the object it edits): none of it is in
    // the farm until the wizard finishes. False in the base.
    virtual bool HoldsChange() const { return false; }
    // Told whenever HoldsChange comes to answer otherwise, which the wizard
    // looks at after each key and click the user makes, wherever it lands
    // (a list dropped down, a calendar).
    void SetOnChange(std::function<void()> Handler);

    // An edit variant edits the object it is given as its SubObject; the
    // others make one.
    bool IsEdit() const { return FEdit; }
    // The page shown, numbered as each paged wizard numbers its pages.
    int Page() const { return FPage; }

    // The scenario the wizard works on: the farm's Actual when it has more
    // than one scenario and one is the Actual, else its first; none without
    // a farm or a scenario.
    TPlan* Plan() const;
    // That scenario is locked: the wizard's last button writes nothing and
    // says so.
    bool Locked() const override;

    // Puts the cursor in the first field of the page shown that takes it,
    // as the wizard opens.
    void FocusFirstField();

    // Cancel, and how a wizard closes itself once it has finished: raises
    // the close-box event with the wizard as its sender.
    void btnCloseClick();
    // A "Learn about ..." label was clicked: asks for the help page its
    // hint names.
    void lblHelpClick(QWidget* Sender);

    // Raised by a wizard with the object it chose or made.
    void SetOnSelectObject(TSelectObjectEvent Handler) { FOnSelectObject = std::move(Handler); }
    const TSelectObjectEvent& OnSelectObject() const { return FOnSelectObject; }

    QWidget* pnlBottom() const { return FpnlBottom; }
    QPushButton* btnCancel1() const { return FbtnCancel1; }
    QPushButton* btnPrev1() const { return FbtnPrev1; }
    QPushButton* btnNext1() const { return FbtnNext1; }
    // Where the wizard's pages go, above the bottom bar.
    QWidget* pnlPages() const { return FpnlPages; }
    QVBoxLayout* PageLayout() const { return FPageLayout; }
    // The pages scroll in it where the wizard is smaller than the page.
    QScrollArea* PagesScroll() const { return FPagesScroll; }

    // A blue, underlined "Learn about ..." label that asks for the help page
    // Hint when clicked.
    QLabel* NewHelpLabel(QWidget* Parent, const QString& Text, const QString& Hint);
    // Gives a help label another text and page.
    static void SetHelpLabel(QLabel* Label, const QString& Text, const QString& Hint);
    // The help page of a help label.
    static QString HelpHint(const QWidget* Label);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Tab and Shift+Tab go round the page's controls and the buttons below
    // it, and never on to the view's lists behind the wizard, which show
    // no focus where nothing in them is chosen.
    bool focusNextPrevChild(bool Next) override;
    void resizeEvent(QResizeEvent* Event) override;
    // Enter presses the default button, Next, when it is enabled.
    void keyPressEvent(QKeyEvent* Event) override;
    // Cancel at the left, Prev and Next at the right, 20 pixels apart at
    // the usual text size; nearer where the wizard is narrower.
    virtual void FrameResize();
    // A page turned: it shows from its top.
    void ShowPageTop();
    // Once, by an edit variant as it is made.
    void SetEditVariant() { FEdit = true; }
    void SetPage(int Value) { FPage = Value; }

private:
    // Compares what the wizard holds with what HoldsChange said last, once
    // the key or click that may have changed it has been handled.
    void NoteInput();
    // Prev or Next clicked: the page turns, and where the user was in a
    // field of the page that went (Enter in a field turns it), the cursor
    // goes to the first field of the page shown.
    void TurnPage(bool Next);

    bool FEdit = false;
    int FPage = 1;
    TSelectObjectEvent FOnSelectObject;
    std::function<void()> FOnChange;
    bool FToldChange = false;
    // Watches the application's keys and clicks while someone is told.
    std::unique_ptr<QObject> FInputWatch;
    QScrollArea* FPagesScroll;
    QWidget* FpnlPages;
    QVBoxLayout* FPageLayout;
    QWidget* FpnlBottom;
    QPushButton* FbtnCancel1;
    QPushButton* FbtnPrev1;
    QPushButton* FbtnNext1;
};
