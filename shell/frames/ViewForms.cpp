#include "shell/frames/ViewForms.h"

#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "core/undo/UndoObject.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

TViewForm::TViewForm() : QWidget(nullptr, Qt::Tool), FPanel(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel);
    auto* panelLayout = new QVBoxLayout(FPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    QFont font = FPanel->font();
    font.setPointSize(12);
    font.setUnderline(true);
    FPanel->setFont(font);
    QPalette palette = FPanel->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    FPanel->setPalette(palette);
}

TViewForm::~TViewForm() = default;

bool TViewForm::event(QEvent* Event)
{
    const bool handled = QWidget::event(Event);
    if (Event->type() == QEvent::WindowActivate || Event->type() == QEvent::WindowDeactivate) {
        // Switching windows lets the next Print click queue the view again.
        if (TPrintQueue* queue = FindPrintInfo())
            queue->SetReady(true);
        if (Event->type() == QEvent::WindowActivate && FOnActivate)
            FOnActivate(this);
    }
    return handled;
}

void TViewForm::closeEvent(QCloseEvent* Event)
{
    Event->accept();
    if (FOnClose)
        FOnClose(this);
}

TFormRegistry::~TFormRegistry()
{
    Clear();
    for (const QPointer<TViewForm>& form : FClosed)
        delete form.data();
}

TViewForm* TFormRegistry::AddForm(TViewFrameClass FrameClass)
{
    auto* form = new TViewForm();
    form->SetOnClose([this](TViewForm* Sender) { FormClose(Sender); });
    form->SetOnActivate([this](TViewForm* Sender) { FormActivate(Sender); });
    TViewFrame* frame = FrameClass.Create(form->Panel());
    // The window's panel has a look of its own; the view reads as it does
    // docked, in its own font (ViewFont) and the program's colours, its
    // disabled texts greyed as the view greys them.
    QPalette palette = frame->palette();
    const QPalette program = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, program.color(group, QPalette::WindowText));
    frame->setPalette(palette);
    form->Panel()->layout()->addWidget(frame);
    form->SetFrame(frame);
    frame->SetIsFloating(true);
    form->resize(frame->DefaultWidth(), frame->DefaultHeight());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), form->size());
        place.moveCenter(screen->availableGeometry().center());
        form->move(place.topLeft());
    }
    // Above the main window as the window system keeps a tool's window
    // above the one it belongs to (an ordinary window it keeps anywhere): a
    // dialog the program shows later comes above it, where a window on top
    // of every other would hide the dialog's buttons.
    if (FOwnerWindow && FOwnerWindow->windowHandle()) {
        form->winId();
        form->windowHandle()->setTransientParent(FOwnerWindow->windowHandle());
    }
    FList.push_back(form);
    return form;
}

void TFormRegistry::FormActivate(TViewForm* Form)
{
    UndoLog.Add(QStringLiteral("Edit ") + Form->windowTitle());
    // Without a snapshot the first edit would not be stamped, and the step
    // could not undo it.
    FarmData().SaveSnapshot();
}

void TFormRegistry::FormClose(TViewForm* Form)
{
    if (Form->Frame())
        Form->Frame()->TidyUp();
    const auto found = std::find(FList.begin(), FList.end(), Form);
    if (found == FList.end())
        return;
    FList.erase(found);
    std::erase_if(FClosed, [](const QPointer<TViewForm>& Closed) { return Closed.isNull(); });
    // The window may be closing from inside its own event handling: the
    // event loop frees it, or the registry when the program ends first.
    FClosed.emplace_back(Form);
    Form->deleteLater();
}

void TFormRegistry::Close(TViewForm* Form)
{
    Form->close();
    // A window that was not asked (it was already closing) leaves anyway.
    if (std::find(FList.begin(), FList.end(), Form) != FList.end())
        FormClose(Form);
}

void TFormRegistry::CloseFormsFor(const TUndoObject* AObject)
{
    std::size_t i = 0;
    while (i < FList.size()) {
        TViewForm* form = FList[i];
        const TUndoObject* shown = form->Frame() ? form->Frame()->SelObject() : nullptr;
        if (shown && AObject && (shown == AObject || shown->IsDescendantOf(AObject)))
            Close(form);
        else
            ++i;
    }
}

void TFormRegistry::CloseVanished(const std::function<bool(const TUndoObject*)>& Exists)
{
    std::size_t i = 0;
    while (i < FList.size()) {
        TViewForm* form = FList[i];
        const TUndoObject* shown = form->Frame() ? form->Frame()->SelObject() : nullptr;
        if (shown && !Exists(shown)) {
            // The view must not tidy up into an object that is gone.
            form->Frame()->ClearSelObject();
            Close(form);
        } else {
            ++i;
        }
    }
}

void TFormRegistry::Clear()
{
    while (!FList.empty())
        Close(FList.front());
}

void TFormRegistry::TidyUp()
{
    for (TViewForm* form : std::vector<TViewForm*>(FList))
        if (form->Frame())
            form->Frame()->TidyUp();
}

void TFormRegistry::Refresh()
{
    for (TViewForm* form : std::vector<TViewForm*>(FList))
        if (form->Frame())
            form->Frame()->Refresh();
}
