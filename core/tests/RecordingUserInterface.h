#pragma once

#include "core/app/UserInterface.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

// A user interface for tests: installs itself while it lives, records every
// message and question with the buttons it offered, answers questions from a
// script (Cancel, or No where there is no Cancel, when the script is empty)
// and counts the busy cursor.
class TRecordingUserInterface : public IUserInterface
{
public:
    struct TEntry
    {
        QString Text;
        TMessageKind Kind = mkInformation;
        bool Question = false;
        // A question's buttons, "OK/Cancel", "Yes/No/Cancel" or "Yes/No",
        // and for Yes and No the one Enter presses.
        QString Buttons;
        TMessageButton Default = mbOK;
    };

    TRecordingUserInterface() : FPrevious(&UserInterface()) { SetUserInterface(this); }
    ~TRecordingUserInterface() override { SetUserInterface(FPrevious); }
    TRecordingUserInterface(const TRecordingUserInterface&) = delete;
    TRecordingUserInterface& operator=(const TRecordingUserInterface&) = delete;

    std::vector<TEntry> Entries;
    std::deque<TMessageButton> Answers;
    int BusyDepth = 0;
    int BusyCount = 0;
    // When above 0, every character is this many pixels wide, whatever the
    // font.
    int CharWidth = 0;
    // Called after a message is recorded, for tests of re-entrance.
    std::function<void(const QString&)> OnMessage;

    // The texts of the messages shown, without the questions.
    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const TEntry& entry : Entries) {
            if (!entry.Question)
                texts.push_back(entry.Text);
        }
        return texts;
    }

    void ShowMessage(const QString& Text) override { Record(Text, mkInformation, false); }
    void ShowMessageBox(const QString& Text, TMessageKind Kind) override { Record(Text, Kind, false); }
    TMessageButton AskOkCancel(const QString& Text, TMessageKind Kind) override
    {
        return Ask(Text, Kind, QStringLiteral("OK/Cancel"), mbOK, mbCancel);
    }
    TMessageButton AskYesNoCancel(const QString& Text, TMessageKind Kind) override
    {
        return Ask(Text, Kind, QStringLiteral("Yes/No/Cancel"), mbYes, mbCancel);
    }
    TMessageButton AskYesNo(const QString& Text, TMessageKind Kind, TMessageButton Default) override
    {
        return Ask(Text, Kind, QStringLiteral("Yes/No"), Default, mbNo);
    }
    void BeginBusy() override
    {
        ++BusyDepth;
        ++BusyCount;
    }
    void EndBusy() override { --BusyDepth; }
    int TextWidth(const QString& Text, const TTextFont& Font) override
    {
        return CharWidth > 0 ? static_cast<int>(Text.size()) * CharWidth
                             : IUserInterface::TextWidth(Text, Font);
    }

private:
    void Record(const QString& Text, TMessageKind Kind, bool Question, const QString& Buttons = QString(),
                TMessageButton Default = mbOK)
    {
        Entries.push_back({Text, Kind, Question, Buttons, Default});
        if (OnMessage)
            OnMessage(Text);
    }
    TMessageButton Ask(const QString& Text, TMessageKind Kind, const QString& Buttons, TMessageButton Default,
                       TMessageButton Unanswered)
    {
        Record(Text, Kind, true, Buttons, Default);
        if (Answers.empty())
            return Unanswered;
        const TMessageButton answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    IUserInterface* FPrevious;
};
