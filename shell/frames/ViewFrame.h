#pragma once

#include "shell/frames/ViewHeader.h"

#include <QFont>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;
class TUndoObject;
class TViewFrame;

// A view class, as the registries and the pop-out make views by class and
// the main window asks whether its view is of a class.
struct TViewFrameClass
{
    TViewFrame* (*Create)(QWidget* Parent) = nullptr;
    bool (*IsInstance)(const TViewFrame* Frame) = nullptr;

    explicit operator bool() const { return Create != nullptr; }
};

template<class T> TViewFrameClass ClassOfFrame()
{
    return {[](QWidget* Parent) -> TViewFrame* { return new T(Parent); },
            [](const TViewFrame* Frame) { return dynamic_cast<const T*>(Frame) != nullptr; }};
}

// The header colour of a view (the inactive caption of the desktop).
inline constexpr QRgb ViewHeaderColor = qRgb(191, 205, 219);

// The font a view writes its texts in, wherever it is shown, and the main
// window's: Arial 9 points, every property of it set, so that a view takes
// nothing of the font of a panel that holds it (a floating window's is
// blue, underlined and larger).
QFont ViewFont();

// The base of every view: it shows one model object, its SelObject, which it
// never owns, and rebuilds itself from it in Refresh. A view lives in the
// main window's view area, in a floating window (TFormRegistry) or in a
// docked side panel (TPanelRegistry).
//
// Below the header strip (caption, pop-out picture at the left, close box
// at the right) a view lays its controls out in FrameLayout.
class TViewFrame : public QWidget
{
public:
    using TCloseBoxEvent = std::function<void(TViewFrame* Sender)>;

    explicit TViewFrame(QWidget* Parent = nullptr);
    ~TViewFrame() override;

    // The class of this view, for a copy of it; every view class answers
    // its own.
    virtual TViewFrameClass FrameClass() const { return ClassOfFrame<TViewFrame>(); }

    // The size of a floating window made for this view.
    virtual int DefaultHeight() const { return 500; }
    virtual int DefaultWidth() const { return 500; }
    virtual bool Sizeable() const { return true; }

    bool Miniature() const { return FMiniature; }
    // A compact header, for the docked side panels.
    virtual void SetMiniature(bool Value);
    TUndoObject* SelObject() const { return FSelObject; }
    // Nothing for the object shown; else the pending edit of the old object
    // is committed (TidyUp) before the new one is shown (Refresh).
    virtual void SetSelObject(TUndoObject* Value);
    // Drops the object without TidyUp or Refresh, for when it may be gone.
    void ClearSelObject() { FSelObject = nullptr; }
    // Rebuilds the view from SelObject.
    virtual void Refresh() {}
    // Commits the edit that still has the focus; called before the object
    // or month changes, before a floating window closes, before a pop-out
    // and before the main window replaces or leaves the view.
    virtual void TidyUp() {}

    bool IsFloating() const { return FIsFloating; }
    // A floating view has no header: its window's caption takes its place.
    void SetIsFloating(bool Value);
    bool IsShelved() const { return FIsShelved; }
    void SetIsShelved(bool Value) { FIsShelved = Value; }
    bool ShowCloseBox() const;
    void SetShowCloseBox(bool Value);
    bool ShowPopout() const;
    void SetShowPopout(bool Value);
    void SetOnCloseBox(TCloseBoxEvent Handler) { FOnCloseBox = std::move(Handler); }

    // The header strip, whose text is the view's caption.
    QLabel* Header() const { return FHeader; }
    QLabel* CloseBox() const { return FCloseBox; }
    QLabel* Popout() const { return FPopout; }
    // The frame's controls from top to bottom, the header first.
    QVBoxLayout* FrameLayout() const { return FLayout; }

    // The close box was clicked: raises OnCloseBox.
    void CloseBoxClick();
    // The pop-out picture was clicked with Shift held: a copy of the view in
    // a docked panel when it holds Ctrl, else in a floating window.
    void PopoutMouseUp(Qt::KeyboardModifiers Shift);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Keeps the header's pictures at its ends.
    virtual void PlaceHeaderControls();
    // The pixels the caption keeps clear at each end of the header, for
    // what lies there.
    virtual int HeaderEndRoom() const;
    // Applies Miniature to the header.
    void ApplyHeaderSize();

private:
    QVBoxLayout* FLayout;
    TViewHeader* FHeader;
    QLabel* FCloseBox;
    QLabel* FPopout;
    TUndoObject* FSelObject = nullptr;
    bool FIsFloating = false;
    bool FIsShelved = false;
    bool FMiniature = false;
    TCloseBoxEvent FOnCloseBox;
};
