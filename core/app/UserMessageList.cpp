/*
 * Holds texts in the order they were added until ShowAll passes them to the installed user
 * interface.
 */
#include "core/app/UserMessageList.h"

#include "core/app/UserInterface.h"

TUserMessageList UserMessages;

void TUserMessageList::Add(const QString& Text)
{
    FList.emplace_back(Text);
}

void TUserMessageList::AddOnce(const QString& Text)
{
    for (const TUserMessage& message : FList)
        if (message.Content() == Text)
            return;
    Add(Text);
}

void TUserMessageList::Clear()
{
    FList.clear();
}

void TUserMessageList::ShowAll()
{
    std::vector<TUserMessage> shown;
    // Swapped out first: an Add made while a box is open would otherwise grow the vector under the
    // loop.
    shown.swap(FList);
    for (const TUserMessage& message : shown)
        UserInterface().ShowMessageBox(message.Content(), mkInformation);
}
