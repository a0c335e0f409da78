/*
 * Builds the two pages of a choose-then-edit wizard and moves between them: a list on page 0, the
 * chosen object's details on page 1. A click on the list hands the item's object to LoadChosen,
 * and Next or a double click goes on to page 1, where the same button calls Save. ShowPage sets
 * captions, visibility and buttons together, so page changes go through it. The derived class
 * supplies the objects, the working copy, the fields and the writing.
 */
#include "lite/FrameLiteChoiceWizard.h"

#include "shell/main/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// No page is shown here: ShowPage(1) calls the pure virtual UpdateControls, which has no body to
// run until the derived constructor has begun.
TFrameLiteChoiceWizard::TFrameLiteChoiceWizard(QWidget* Parent, TChoiceWords Words)
    : TFrameLiteWizard(Parent), FWords(std::move(Words)), FpnlPage0(new QWidget(pnlPages())),
      FlblSelect(new QLabel(FpnlPage0)), FListView1(new QListWidget(FpnlPage0)),
      FlblHelpPage0(NewHelpLabel(FpnlPage0, FWords.AddHelp, FWords.AddHelpPage)),
      FpnlPage1(new QWidget(pnlPages()))
{
    FpnlPage0->setObjectName(QStringLiteral("pnlPage0"));
    FlblSelect->setObjectName(QLatin1String(FWords.SelectName));
    FListView1->setObjectName(QStringLiteral("ListView1"));
    FlblHelpPage0->setObjectName(QStringLiteral("lblHelpPage0"));
    FpnlPage1->setObjectName(QStringLiteral("pnlPage1"));

    // Page 0: the header strip over the list.
    auto* page0 = new QVBoxLayout(FpnlPage0);
    page0->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(10, 4, 10, 4);
    strip->addWidget(FlblSelect);
    strip->addStretch(1);
    strip->addWidget(FlblHelpPage0);
    page0->addLayout(strip);
    if (FWords.ListAtRight) {
        auto* list = new QHBoxLayout;
        list->addStretch(1);
        list->addWidget(FListView1, 3);
        page0->addLayout(list, 1);
    } else {
        page0->addWidget(FListView1, 1);
        FListView1->setViewMode(QListView::ListMode);
    }
    FListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageLayout()->addWidget(FpnlPage0);
    PageLayout()->addWidget(FpnlPage1);

    connect(FListView1, &QListWidget::itemClicked, this,
            [this] { RunGuarded([this] { ListView1Click(); }); });
    connect(FListView1, &QListWidget::itemDoubleClicked, this,
            [this] { RunGuarded([this] { ListView1DblClick(); }); });
}

TFrameLiteChoiceWizard::~TFrameLiteChoiceWizard()
{
    // The list lives on until the base widget deletes its children, so its clicks are cut off now;
    // the virtual methods they lead to have lost their derived class.
    FListView1->disconnect(this);
}

void TFrameLiteChoiceWizard::Refresh()
{
    TFrameLiteWizard::Refresh();
    UpdateControls();
}

void TFrameLiteChoiceWizard::MakeEditVariant()
{
    SetEditVariant();
    FlblSelect->setText(QStringLiteral("Select a ") + FWords.Noun + QStringLiteral(" to Edit:"));
    SetHelpLabel(FlblHelpPage0, FWords.EditHelp, FWords.EditHelpPage);
    ShowPage(0);
}

void TFrameLiteChoiceWizard::ListView1Click()
{
    TStoreObject* chosen = ItemObject(FListView1->currentItem());
    // Next depends on the choice only on page 0; on page 1 the derived class decides whether the
    // button may save.
    if (Page() == 0)
        btnNext1()->setEnabled(chosen != nullptr);
    if (chosen)
        LoadChosen(*chosen);
}

void TFrameLiteChoiceWizard::ListView1DblClick()
{
    // Loads the object first, because NextPage1 leaves the list only when SubObject() returns
    // something.
    ListView1Click();
    if (ItemObject(FListView1->currentItem()))
        NextPage1();
}

void TFrameLiteChoiceWizard::ShowPage(int Page)
{
    SetPage(Page);
    ShowPageTop();
    FpnlPage0->setVisible(Page == 0);
    FpnlPage1->setVisible(Page == 1);
    btnPrev1()->setEnabled(Page == 1 && IsEdit());
    if (Page == 0) {
        SetCaption(QStringLiteral("Edit ") + FWords.Noun + QStringLiteral(" (1 of 2)"));
        btnNext1()->setText(QStringLiteral("Next >>"));
        btnNext1()->setDefault(true);
        btnNext1()->setEnabled(ItemObject(FListView1->currentItem()) != nullptr);
        return;
    }
    SetCaption((IsEdit() ? QStringLiteral("Edit ") : QStringLiteral("Add ")) + FWords.Noun);
    btnNext1()->setDefault(!IsEdit());
    // The edit variant's button text is left to UpdateControls, which can word it by whether
    // anything was changed.
    if (!IsEdit())
        btnNext1()->setText(FWords.CreateCaption);
    UpdateControls();
}

void TFrameLiteChoiceWizard::NextPage1()
{
    if (Page() == 0) {
        if (SubObject())
            ShowPage(1);
    } else {
        Save();
    }
}

void TFrameLiteChoiceWizard::PrevPage1()
{
    if (Page() == 1 && IsEdit())
        ShowPage(0);
}
