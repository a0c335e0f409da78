#pragma once

#include "shell/frames/ViewFrame.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class TUndoObject;

// A floating window that holds one view: a tool's window of its own that
// stays above the program's main window (not above the dialogs the program
// shows later, nor above other programs), its caption the view's caption.
class TViewForm : public QWidget
{
public:
    using TFormEvent = std::function<void(TViewForm* Sender)>;

    TViewForm();
    ~TViewForm() override;

    TViewFrame* Frame() const { return FFrame; }
    void SetFrame(TViewFrame* Value) { FFrame = Value; }
    // The parent of the view.
    QWidget* Panel() const { return FPanel; }
    void SetOnActivate(TFormEvent Handler) { FOnActivate = std::move(Handler); }
    void SetOnClose(TFormEvent Handler) { FOnClose = std::move(Handler); }

protected:
    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    QWidget* FPanel;
    TViewFrame* FFrame = nullptr;
    TFormEvent FOnActivate;
    TFormEvent FOnClose;
};

// The floating view windows. A window frees itself and its view when it is
// closed.
class TFormRegistry
{
public:
    TFormRegistry() = default;
    ~TFormRegistry();
    TFormRegistry(const TFormRegistry&) = delete;
    TFormRegistry& operator=(const TFormRegistry&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TViewForm* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    // The window the floating windows stay above: the main window, which
    // sets it (nullptr for none).
    void SetOwnerWindow(QWidget* Value) { FOwnerWindow = Value; }

    // A new window, centred and not yet shown, holding a new view of the
    // class sized to the view's DefaultWidth and DefaultHeight. The caller
    // gives the view its object, then shows the window.
    TViewForm* AddForm(TViewFrameClass FrameClass);
    // Closes the windows whose view shows AObject or an object below it.
    void CloseFormsFor(const TUndoObject* AObject);
    // Closes the windows whose view's object no longer exists, without
    // reading the object.
    void CloseVanished(const std::function<bool(const TUndoObject*)>& Exists);
    // Closes every window.
    void Clear();
    // Commits the edit each view still holds (TidyUp), as before a save.
    void TidyUp();
    // Refreshes every view.
    void Refresh();

private:
    // Every edit in a floating view is undone as one step, begun when its
    // window is activated.
    void FormActivate(TViewForm* Form);
    void FormClose(TViewForm* Form);
    void Close(TViewForm* Form);

    std::vector<TViewForm*> FList;
    QPointer<QWidget> FOwnerWindow;
    // Closed windows waiting for the event loop to free them.
    std::vector<QPointer<TViewForm>> FClosed;
};
