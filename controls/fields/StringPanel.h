#pragma once

#include "controls/fields/EditPanel.h"

class QLineEdit;
class TFieldEdit;

enum TEditCharCase
{
    ecNormal,
    ecUpperCase,
    ecLowerCase
};

// Capitalises every lower-case letter that starts the text or follows a
// character other than a letter or digit: "o'neill block" becomes "O'Neill
// Block", "2yr old" becomes "2yr Old". Letters with accents or macrons are
// letters too, so "pākihi" becomes "Pākihi", not "PāKihi".
QString AutoCapitalise(const QString& Text);

// A labelled text field.
class TStringPanel : public TEditPanel
{
public:
    explicit TStringPanel(QWidget* Parent = nullptr);
    ~TStringPanel() override;

    // Capitalises words as they are typed, keeping the caret.
    bool AutoCapital() const { return FAutoCapital; }
    void SetAutoCapital(bool Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    // 0 is no limit.
    int MaxLength() const;
    void SetMaxLength(int Value);

    QString Text() const override;
    // A change of the edit, as typing is: OnChange fires and Changed is set, so a later
    // exit validates. A field being typed into keeps its typing (UnreadTyping.h).
    void SetText(const QString& Value) override;
    bool Focused() const override;
    void SetFocus() override;
    void Validate() override;

    QLineEdit* Editor() const;

protected:
    void PlaceEditor() override;

private:
    void EditChange() override;

    bool FAutoCapital = false;
    TEditCharCase FCharCase = ecNormal;
    TFieldEdit* FEdit;
};
