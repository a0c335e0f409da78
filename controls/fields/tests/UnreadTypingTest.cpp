#include "controls/fields/UnreadTyping.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/widgets/tests/WidgetTestTools.h"
#include "core/calendar/DateText.h"
#include "core/tests/RecordingUserInterface.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A view's three kinds of field over a model of one value each, written as
// a view writes it (the date at its change, the number and the text when
// validated), and shown again from the model by Refresh, as the window's
// refresh after a change does.
class UnreadTyping : public ::testing::Test
{
protected:
    QWidget Window;
    TTavlDateEdit* Date = new TTavlDateEdit(&Window);
    TNumPanel* Number = new TNumPanel(&Window);
    TStringPanel* Text = new TStringPanel(&Window);
    QLineEdit* Other = new QLineEdit(&Window);
    TRecordingUserInterface UI;

    TDateTime ModelDate = 0;
    float ModelNumber = 0;
    QString ModelText;
    // Writes of each field's handler.
    int DateWrites = 0;
    int NumberWrites = 0;
    int TextWrites = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Window);
        for (QWidget* field : std::initializer_list<QWidget*>{Date, Number, Text, Other})
            layout->addWidget(field);
        Date->SetFormat(QStringLiteral("dd mmm yy"));
        Number->SetKind(qkHeadCount);
        Reset();
        Date->SetOnChange([this](QObject*) {
            if (Date->Date() != ModelDate) {
                ModelDate = Date->Date();
                ++DateWrites;
            }
        });
        Number->SetOnValidate([this](QObject*) {
            ModelNumber = Number->Value();
            ++NumberWrites;
        });
        Text->SetOnValidate([this](QObject*) {
            ModelText = Text->Text();
            ++TextWrites;
        });
        ASSERT_TRUE(ShowActive(Window));
    }

    // The model as the view opened on it.
    void Reset()
    {
        ModelDate = EncodeDate(2012, 11, 1);
        ModelNumber = 40;
        ModelText = QStringLiteral("Ewes");
        Refresh();
    }

    void Refresh()
    {
        Date->SetDate(ModelDate);
        Number->SetValue(ModelNumber);
        Text->SetText(ModelText);
    }

    struct TField
    {
        const char* Name;
        QLineEdit* Edit;
        // The first keys, the rest, and what the model then holds, shown.
        QString First;
        QString Rest;
        QString Read;
        std::function<QString()> Model;
        // Another value put in the model, and how the field shows it.
        std::function<void()> ChangeModel;
        QString Changed;
        int* Writes;
    };

    std::vector<TField> Fields()
    {
        return {
            {"date", Date, QStringLiteral("16 Dec"), QStringLiteral(" 12"), QStringLiteral("16 Dec 12"),
             [this] { return FormatDateTime(QStringLiteral("dd mmm yy"), ModelDate); },
             [this] { ModelDate = EncodeDate(2013, 2, 5); }, QStringLiteral("05 Feb 13"), &DateWrites},
            {"number", Number->Editor(), QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("125"),
             [this] { return QString::number(ModelNumber); }, [this] { ModelNumber = 7; },
             QStringLiteral("7"), &NumberWrites},
            {"text", Text->Editor(), QStringLiteral("Ewe"), QStringLiteral(" Lambs"),
             QStringLiteral("Ewe Lambs"), [this] { return ModelText; },
             [this] { ModelText = QStringLiteral("Hoggets"); }, QStringLiteral("Hoggets"), &TextWrites},
        };
    }
};

// Half a value typed, a refresh, the rest typed and the field left: the
// model holds what was typed, written once, and the field shows it.
TEST_F(UnreadTyping, ARefreshLeavesTheFieldBeingTypedIntoAsItIs)
{
    for (const TField& field : Fields()) {
        for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(field.Name) + (leave == Qt::Key_Tab ? " left with Tab" : " with Enter"));
            Reset();
            *field.Writes = 0;
            field.Edit->setFocus();
            ASSERT_TRUE(field.Edit->hasFocus());
            field.Edit->selectAll();
            QTest::keyClicks(field.Edit, field.First);
            Refresh();
            EXPECT_EQ(field.Edit->text(), field.First) << "the refresh leaves the typing";
            EXPECT_TRUE(HoldsUnreadTyping(*field.Edit));
            QTest::keyClicks(field.Edit, field.Rest);
            QTest::keyClick(field.Edit, leave);
            EXPECT_EQ(field.Model(), field.Read);
            EXPECT_EQ(*field.Writes, 1) << "read once";
            EXPECT_FALSE(HoldsUnreadTyping(*field.Edit)) << "read";
            Refresh();
            EXPECT_EQ(field.Edit->text(), field.Read);
            Other->setFocus();
            EXPECT_EQ(*field.Writes, 1) << "nothing more to read on leaving";
            EXPECT_TRUE(UI.Entries.empty());
        }
    }
}

// A value changed elsewhere (an undo, another field's edit) shows in a
// field that is not being typed into: one left, one just clicked into, one
// whose typing was read with Enter and that keeps the focus.
TEST_F(UnreadTyping, AValueChangedElsewhereShowsWhereNothingIsBeingTyped)
{
    for (const TField& field : Fields()) {
        SCOPED_TRACE(field.Name);
        Other->setFocus();
        field.ChangeModel();
        Refresh();
        EXPECT_EQ(field.Edit->text(), field.Changed) << "left";

        Reset();
        field.Edit->setFocus();
        field.ChangeModel();
        Refresh();
        EXPECT_EQ(field.Edit->text(), field.Changed) << "focused, nothing typed";
        field.Edit->selectAll();
        QTest::keyClicks(field.Edit, field.First + field.Rest);
        QTest::keyClick(field.Edit, Qt::Key_Return);
        field.ChangeModel();
        Refresh();
        EXPECT_EQ(field.Edit->text(), field.Changed) << "typed, read with Enter";
    }
}

// What a refused text puts back is the value the last refresh showed, not
// the one before the typing began.
TEST_F(UnreadTyping, ARefusedTextPutsBackWhatTheModelHoldsNow)
{
    Number->SetFocus();
    Number->Editor()->selectAll();
    QTest::keyClicks(Number->Editor(), QStringLiteral("1-2"));
    ModelNumber = 55;
    Refresh();
    EXPECT_EQ(Number->Text(), QStringLiteral("1-2"));
    QTest::keyClick(Number->Editor(), Qt::Key_Tab);
    EXPECT_EQ(Number->Text(), QStringLiteral("55"));
    EXPECT_EQ(UI.Entries.size(), 1U);

    UI.Entries.clear();
    Date->setFocus();
    Date->selectAll();
    QTest::keyClicks(Date, QStringLiteral("31 Feb"));
    ModelDate = EncodeDate(2013, 3, 9);
    Refresh();
    EXPECT_EQ(Date->text(), QStringLiteral("31 Feb"));
    QTest::keyClick(Date, Qt::Key_Tab);
    EXPECT_EQ(Date->text(), QStringLiteral("09 Mar 13"));
    EXPECT_EQ(Date->Date(), EncodeDate(2013, 3, 9));
    EXPECT_EQ(UI.Entries.size(), 1U);
}

// A setting a refresh gives a number field (its decimals, its range) waits
// for the typing too, and is applied when it is read.
TEST_F(UnreadTyping, ANumberFieldsSettingsWaitForTheTyping)
{
    Number->SetFocus();
    Number->Editor()->selectAll();
    QTest::keyClicks(Number->Editor(), QStringLiteral("12"));
    Number->SetDecimals(1);
    Number->SetRangeMax(1000);
    EXPECT_EQ(Number->Text(), QStringLiteral("12"));
    QTest::keyClicks(Number->Editor(), QStringLiteral("5"));
    QTest::keyClick(Number->Editor(), Qt::Key_Tab);
    EXPECT_EQ(ModelNumber, 125.0f);
    EXPECT_EQ(Number->Text(), QStringLiteral("125.0"));
}

// Forgotten, the typing gives way to the next value shown: an editor given
// another object does not carry it there.
TEST_F(UnreadTyping, TypingForgottenGivesWayToTheNextValue)
{
    for (const TField& field : Fields()) {
        SCOPED_TRACE(field.Name);
        Reset();
        field.Edit->setFocus();
        field.Edit->selectAll();
        QTest::keyClicks(field.Edit, field.First);
        ForgetUnreadTyping(Window);
        field.ChangeModel();
        Refresh();
        EXPECT_EQ(field.Edit->text(), field.Changed);
        Other->setFocus();
        EXPECT_EQ(field.Model(), field.Changed) << "nothing typed is read";
    }
}

} // namespace
