#pragma once

#include "controls/fields/EditPanel.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "events/acquire/Purchase.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "shell/events/FrameTransactionProperties.h"
#include "views/stock/tests/EventsTesting.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The fixture's farm with the editors in a window of their own beside a
// field that takes the focus from them: 500 ewes at 60 kg, mated in April
// 2012, so that they carry lambs until late September and suckle them
// until December; 40 rams of the same enterprise; the cows.
class TEditorTest : public TEventsTest
{
protected:
    TEditorTest()
    {
        TFrameTransactionProperties::SetSavedViewOption(tvEwes);
        TPurchase& opening = Ewes->Events().Initial();
        opening.SetBaseNumber(500);
        opening.Adult().SetLiveWt(60);
        FMating = Ewes->Matings().AddMating();
        FMating->SetMateDate(EncodeDate(2012, 4, 16));
        Rams = AddMob(spSheep, QStringLiteral("Rams"), sxRam);
        Rams->Events().Initial().SetBaseNumber(40);
        Cows->Events().Initial().SetBaseNumber(100);
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Other);
    }
    ~TEditorTest() override { TFrameTransactionProperties::SetSavedViewOption(tvEwes); }

    // An editor of the class in the window, showing the event.
    template<class T> T* Edit(TMobEvent* Event)
    {
        auto* editor = new T(&Window);
        Window.layout()->addWidget(editor);
        if (!Window.isVisible()) {
            Window.show();
            Window.activateWindow();
            EXPECT_TRUE(WaitForActive(&Window));
        }
        editor->SetSelObject(Event);
        return editor;
    }
    // Text typed into a field and committed, as on leaving it.
    static void Type(TNumPanel* Field, const QString& Text)
    {
        Field->Editor()->setText(Text);
        Field->Validate();
    }
    static void Type(TStringPanel* Field, const QString& Text)
    {
        Field->Editor()->setText(Text);
        Field->Validate();
    }
    static void Choose(TListPanel* Field, const QString& Item)
    {
        Field->SetItemIndex(Field->Items().indexOf(Item));
        Field->Validate();
    }

    TMating* FirstMating() const { return FMating; }

    TMob* Rams = nullptr;
    TMating* FMating = nullptr;
    QWidget Window;
    QLineEdit* Other = new QLineEdit(&Window);
};
