#pragma once

#include "lite/FrameLiteWizard.h"

#include <QString>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The wizards of one object of the scenario's lists (a crop, a
// supplement): page 1 holds the object's details. The add variant starts,
// and stays, on page 1. The edit variant opens on page 0, a list to choose
// the object from, and Next (or a double click) takes the chosen one to
// page 1, whose Prev goes back to the list.
class TFrameLiteChoiceWizard : public TFrameLiteWizard
{
public:
    // Page 1 read again.
    void Refresh() override;
    void NextPage1() override;
    void PrevPage1() override;

    void ListView1Click();
    void ListView1DblClick();

    QWidget* pnlPage0() const { return FpnlPage0; }
    QWidget* pnlPage1() const { return FpnlPage1; }
    QListWidget* ListView1() const { return FListView1; }
    QLabel* lblHelpPage0() const { return FlblHelpPage0; }

protected:
    // What tells one such wizard from another.
    struct TChoiceWords
    {
        // "Crop": in the captions "Add Crop", "Edit Crop (1 of 2)" and the
        // list's "Select a Crop to Edit:".
        QString Noun;
        // Page 1's button in the add variant: "Create Crop".
        QString CreateCaption;
        // The object name of the list's label: "lblSelectCrop".
        const char* SelectName = "";
        // Page 0's help label in either variant, and its page.
        QString AddHelp;
        QString AddHelpPage;
        QString EditHelp;
        QString EditHelpPage;
        // The list takes the right three quarters of page 0, else all of it.
        bool ListAtRight = false;
    };

    // Page 0 is made here; the wizard fills pnlPage1 and calls ShowPage(1).
    TFrameLiteChoiceWizard(QWidget* Parent, TChoiceWords Words);
    ~TFrameLiteChoiceWizard() override;

    // The edit variant, as it is made: it opens on the list.
    void MakeEditVariant();
    void ShowPage(int Page);
    QLabel* lblSelect() const { return FlblSelect; }

    // The object a list item carries; none for a heading.
    virtual TStoreObject* ItemObject(const QListWidgetItem* Item) const = 0;
    // Reads the object chosen into the wizard's working copy.
    virtual void LoadChosen(TStoreObject& Object) = 0;
    // Page 1's fields as the working copy has them.
    virtual void UpdateControls() = 0;
    // Page 1's last button: writes the working copy into the scenario.
    virtual void Save() = 0;

private:
    TChoiceWords FWords;
    QWidget* FpnlPage0;
    QLabel* FlblSelect;
    QListWidget* FListView1;
    QLabel* FlblHelpPage0;
    QWidget* FpnlPage1;
};
